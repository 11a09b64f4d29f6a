#pragma once

#include <glm/vec3.hpp>

#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"

namespace Smeltry {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Gameplay {
class AbstractHoldable;
class ILoadoutService;
}  // namespace Grimhollow::Gameplay

namespace Grimhollow::Gameplay::Weapons {

class Gun;
class GunStabilizer;

// Kicks the gun model back and up on every shot and lets it settle on the player's clock. A held
// fore-grip and the RockSteady perk (on guns that allow it) scale the visible kick and speed its
// recovery; the stored kick grows the same either way.
class GunRecoil : public Smeltry::Cogwork, public Sockwell::IDependencyInjectionCompleteHandler {
    SMELTRY_TYPE(GunRecoil, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<GunRecoil>& t);

    void HandleDependencyInjectionComplete() override;
    float Recoil() const { return recoil; }

    Smeltry::Ref<Gun> gun;
    Smeltry::Ref<Smeltry::Transform> recoilParent;

  protected:
    void Start() override;
    void Update() override;

  private:
    void HandleFired();

    Smeltry::Ref<ILoadoutService> loadoutService;
    float recoil = 0.0f;
    glm::vec3 targetAngle{0.0f};
    glm::vec3 targetPosition{0.0f};
    float recoilTimer = 1.0f;
    bool hasStabilizer = false;
    bool canBeStabilizedBySteadyPerk = false;
    Smeltry::Ref<GunStabilizer> stabilizer;
    bool subscribed = false;
};

}  // namespace Grimhollow::Gameplay::Weapons
