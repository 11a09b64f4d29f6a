#pragma once

#include "combat/enemies/zombie_part.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay::Animation {
struct AnimationEvent;
}

namespace Grimhollow::Gameplay::Enemies {

class ZombieRig;

// Keeps the zombie's knocked-down flag in step with the animations that lay it down and lift it.
class ZombieDownedStateReceiver final : public Smeltry::Cogwork, public ZombiePart {
    SMELTRY_TYPE(ZombieDownedStateReceiver, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ZombieDownedStateReceiver>& t);

  protected:
    void Awake() override;

  private:
    void HandleSetDownTrue(const Animation::AnimationEvent& event);
    void HandleSetDownFalse(const Animation::AnimationEvent& event);

    Smeltry::Ref<ZombieRig> zombieRig;
};

}  // namespace Grimhollow::Gameplay::Enemies
