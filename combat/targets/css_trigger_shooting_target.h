#pragma once

#include <glm/vec3.hpp>

#include "combat/weapons/i_bullet_hit_receiver.h"
#include "core/config/vellum_dropdowns.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/particle_system.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::CoolShots {
class CoolShotService;
}
namespace Grimhollow::Gameplay::UI::Gameplay {
class CssText;
}

namespace Grimhollow::Gameplay::Targets {

// A cardboard standee: the first bullet knocks its head off and makes a cool shot of the moment;
// it takes no notice of any bullet after that.
class CssTriggerShootingTarget : public Smeltry::Cogwork, public Weapons::IBulletHitReceiver {
    SMELTRY_TYPE(CssTriggerShootingTarget, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<CssTriggerShootingTarget>& t);

    void HandleBulletHit(Weapons::Bullet* bullet, const Smeltry::RaycastHit& hit) override;
    bool HasBeenHit() const { return hasBeenHit; }

    Smeltry::Ref<Smeltry::ParticleSystem> hitVfx;
    Smeltry::Ref<Smeltry::Trellin> headObject;
    Utils::VellumDropdowns::WiseEvent breakSfx;
    Smeltry::Ref<UI::Gameplay::CssText> cssText;
    bool hasBeenHit = false;
    // Where the cool shot is centred, from the text, in the text's own axes.
    glm::vec3 cssTextoffset{0.0f};

  private:
    Smeltry::Ref<CoolShots::CoolShotService> coolShotService;
};

}  // namespace Grimhollow::Gameplay::Targets
