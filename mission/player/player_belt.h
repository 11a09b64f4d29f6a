#pragma once

#include <map>
#include <string>

#include <glm/vec3.hpp>

#include "engine/math/animation_curve.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"
#include "foundation/utils/ranged_value.h"

namespace Smeltry {
class SpriteRenderer;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Config {
class MagazineConfig;
}

namespace Grimhollow::Gameplay::Weapons {
class MagazineReloader;
}

namespace Grimhollow::Gameplay {

class GameplayPlayerRig;
class ILoadoutService;

// The player's waist: the holster of the secondary gun and one magazine reloader per gun. It
// follows the body every frame from the head, the standing point and the dominant hand, easing a
// fixed fraction of the way per rendered frame (so it settles faster at higher frame rates).
class PlayerBelt : public Smeltry::Cogwork, public Sockwell::IDependencyInjectionCompleteHandler {
    SMELTRY_TYPE(PlayerBelt, Smeltry::Cogwork)

  public:
    static constexpr const char* kReloaderExistsMessage = "A reloader already exists for this gun";
    static constexpr float kFollowFraction = 0.49f;

    static void Describe(Smeltry::TypeBuilder<PlayerBelt>& t);

    // Throws InvalidOperationException when the gun already has one.
    Weapons::MagazineReloader* CreateReloader(const std::string& gunName, int gunId,
                                              const Config::MagazineConfig& magazineConfig,
                                              Smeltry::Transform* gunTransform);
    void DestroyReloader(int gunId);
    Weapons::MagazineReloader* GetReloader(int gunId) const;
    void EnableHolster();
    void DisableHolster();
    // Puts the holster on the belt's centre line, twice as far out, for the range's quickdraw.
    void SetQuickdrawMode(bool enabled);
    Smeltry::Transform* SecondaryWeaponSlot() const { return secondaryWeaponSlot.Get(); }
    int TotalVisibleReloaders() const { return totalVisibleReloaders; }

    void HandleDependencyInjectionComplete() override;

    Smeltry::Ref<GameplayPlayerRig> gameplayPlayerRig;
    Smeltry::Ref<Weapons::MagazineReloader> magazineReloaderTemplate;
    Smeltry::Ref<Smeltry::SpriteRenderer> backgroundSprite;
    Smeltry::Ref<Smeltry::Transform> secondaryWeaponSlot;
    Smeltry::AnimationCurve beltRotationCurve;
    Smeltry::AnimationCurve headTiltHeightOffset;
    Smeltry::AnimationCurve handDistStrengthCurve;
    Tarsk::Utils::RangedValue handDistRange{0.25f, 0.65f};
    float beltFollowHeadStrength = 0.7f;
    Smeltry::AnimationCurve beltHeightWaistProportionRange;
    Smeltry::AnimationCurve beltHeightOffsetRange;
    float beltHeightSittingModeBoost = 0.1f;
    Smeltry::AnimationCurve secondaryWeaponHeightRange;

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    void PlaceHolster();
    void FollowBody();
    void HandleReloaderVisibilityChanged(bool visible);

    Smeltry::Ref<ILoadoutService> loadoutService;
    std::map<int, Smeltry::Ref<Weapons::MagazineReloader>> magazineReloaders;
    int totalVisibleReloaders = 0;
    float beltHeightOffsetOptionValue = 0.0f;
    glm::vec3 secondaryWeaponSlotOriginalLocalPosition{0.0f};
    bool isQuickdrawMode = false;
    float beltHeightBoost = 0.0f;
};

}  // namespace Grimhollow::Gameplay
