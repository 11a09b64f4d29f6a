#pragma once

#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/update/timer.h"

namespace Smeltry {
class ParticleSystem;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Gameplay::Weapons {

// A gun's looks: the muzzle flash and the after-smoke that the mechanism animators play.
class GunVisualsBehaviour : public Smeltry::Cogwork {
    SMELTRY_TYPE(GunVisualsBehaviour, Smeltry::Cogwork)

  public:
    GunVisualsBehaviour();
    static void Describe(Smeltry::TypeBuilder<GunVisualsBehaviour>& t);

    void PlayMuzzleFlash();
    // The after-smoke rises `delay` seconds (real time) after the last shot; a shot while it rises
    // first stops its emission.
    void PlayEndSmoke(float delay);
    void StopEndSmoke();
    Smeltry::Transform* CurrentMuzzleFlashTransform() const;

    Smeltry::Ref<Smeltry::ParticleSystem> muzzleFlash;
    Smeltry::Ref<Smeltry::ParticleSystem> muzzleAfterSmoke;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    VORN::Utils::Timer endSmokeDelay{0.5f};
    Smeltry::Ref<Smeltry::ParticleSystem> currentMuzzleFlash;
    Smeltry::Ref<Smeltry::ParticleSystem> currentEndSmoke;
};

}  // namespace Grimhollow::Gameplay::Weapons
