#pragma once

#include "combat/enemies/zombie_part.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/particle_system.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay::Animation {
struct AnimationEvent;
}

namespace Grimhollow::Gameplay::Enemies {

class ZombieRig;

// The boss's two bodies: the second replaces the first at the moment of its transformation.
class BossVisual final : public Smeltry::Cogwork, public ZombiePart {
    SMELTRY_TYPE(BossVisual, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<BossVisual>& t);

    Smeltry::Ref<Smeltry::Trellin> stage01Scenlet;
    Smeltry::Ref<Smeltry::Trellin> stage02Scenlet;
    Smeltry::Ref<Smeltry::ParticleSystem> changeVFX;

  protected:
    void Awake() override;

  private:
    void HandleTransform(const Animation::AnimationEvent& event);
};

}  // namespace Grimhollow::Gameplay::Enemies
