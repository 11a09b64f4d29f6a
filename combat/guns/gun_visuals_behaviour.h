#pragma once

#include <vector>

#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"
#include "foundation/update/timer.h"

namespace Smeltry {
class ParticleSystem;
class SkinnedMeshRenderer;
class Transform;
class Trellin;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Gameplay {
class ILoadoutService;
}

namespace Grimhollow::Gameplay::Weapons {

// A gun's looks: the saved skin, the perk attachments (the laser sight with Apprentice, the muzzle
// attachment with RockSteady), and the muzzle flash and after-smoke that the mechanism animators
// play, from the attachment when it is on.
class GunVisualsBehaviour : public Smeltry::Cogwork, public Sockwell::IDependencyInjectionCompleteHandler {
    SMELTRY_TYPE(GunVisualsBehaviour, Smeltry::Cogwork)

  public:
    GunVisualsBehaviour();
    static void Describe(Smeltry::TypeBuilder<GunVisualsBehaviour>& t);

    // Reads the gun's entry of the gun library (an id it lacks fails) and shows the saved skin.
    void HandleDependencyInjectionComplete() override;
    // The skin at that index of the gun's skin set (an index it lacks keeps the materials), then
    // the attachments of the current loadout's perks.
    void SetVisual(int skinIndex);
    void PlayMuzzleFlash();
    // The after-smoke rises `delay` seconds (real time) after the last shot; a shot while it rises
    // first stops its emission.
    void PlayEndSmoke(float delay);
    void StopEndSmoke();
    Smeltry::Transform* CurrentMuzzleFlashTransform() const;

    int gunId = 0;
    std::vector<Smeltry::Ref<Smeltry::SkinnedMeshRenderer>> skinnedMeshRenderers;
    Smeltry::Ref<Smeltry::Trellin> laserSightAttachment;
    Smeltry::Ref<Smeltry::Trellin> muzzle;
    Smeltry::Ref<Smeltry::Trellin> muzzleAttachment;
    Smeltry::Ref<Smeltry::ParticleSystem> muzzleFlash;
    Smeltry::Ref<Smeltry::ParticleSystem> attachmentMuzzleFlash;
    Smeltry::Ref<Smeltry::ParticleSystem> muzzleAfterSmoke;
    Smeltry::Ref<Smeltry::ParticleSystem> attachmentAfterSmoke;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    Smeltry::Ref<ILoadoutService> loadoutService;
    bool hasGunInfo = false;
    VORN::Utils::Timer endSmokeDelay{0.5f};
    Smeltry::Ref<Smeltry::ParticleSystem> currentMuzzleFlash;
    Smeltry::Ref<Smeltry::ParticleSystem> currentEndSmoke;
};

}  // namespace Grimhollow::Gameplay::Weapons
