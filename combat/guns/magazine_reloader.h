#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/update/timer.h"
#include "foundation/utils/ranged_value.h"

namespace Smeltry {
class CapsuleCollider;
class Text;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Config {
class MagazineConfig;
}

namespace Grimhollow::Gameplay::Weapons {

class Gun;
class Magazine;
class MagazineStack;

// One gun's place on the belt: it owns the reserve and the magazine instances, pops the next
// magazine up after an ejection, shows the reserve and hands the magazine to the gun. Its enabled
// flag is its shown state; its per-frame pose work runs only while shown.
class MagazineReloader : public Smeltry::Cogwork {
    SMELTRY_TYPE(MagazineReloader, Smeltry::Cogwork)

  public:
    static constexpr const char* kNameFormat = "Reloader({0}:gunId-{1})";
    static constexpr const char* kAmmoTextFormat = "{0} / {1}";
    static constexpr const char* kInfiniteAmmoText = "∞";
    static constexpr float kShowDuration = 0.35f;

    MagazineReloader();
    ~MagazineReloader() override;
    static void Describe(Smeltry::TypeBuilder<MagazineReloader>& t);

    void Init(const std::string& gunName, int gunId, const Config::MagazineConfig& magazineConfig,
              Smeltry::Transform* gunTransform);
    // Unless locked or already shown: offers the next magazine showing `ammoCount` rounds (-1: as
    // it is) and pops it in; it can be taken once the pop-in is over.
    void Show(int ammoCount);
    void Hide();
    // Hands the next magazine to `gun` when it may be taken, the reserve has rounds and the gun is
    // this reloader's and can take it; answers whether the gun accepted it. A refused hand-over
    // leaves the reserve as it was.
    bool TryReloadTo(Gun* gun);
    Magazine* TakeMagazine();
    void AddAmmo(int amount);
    void TryApplyExtraMagazines();
    void EnableLastBulletPerk();
    void EnableInfiniteAmmoPerk();
    bool HasAmmoLeft() const;
    bool HasInfiniteAmmo() const;
    int TotalAmmoLeft() const;
    int MaxAmmo() const;
    void ChangeReloadColliderSize(float multiplier);
    void Dispose();

    bool IsShown() const { return Enabled(); }
    bool CanBeReloaded() const { return canBeReloaded; }
    bool IsLocked() const { return isLocked; }
    void SetIsLocked(bool value) { isLocked = value; }
    int GunId() const { return gunId; }
    Smeltry::Transform* NextMagazineParent() const { return nextMagazineParent.Get(); }
    Magazine* TargetMagazine() const { return targetMagazine.Get(); }
    MagazineStack* Stack() const { return stack.get(); }
    // The reserve in rounds, as the belt's stand-in counted it.
    int ReserveAmmo() const { return TotalAmmoLeft(); }

    Smeltry::Event<bool> OnVisibilityChanged;

    Smeltry::Ref<Smeltry::Transform> nextMagazineParent;
    Smeltry::Ref<Smeltry::Text> ammoText;
    Smeltry::Ref<Smeltry::CapsuleCollider> reloadCollider;
    Tarsk::Utils::RangedValue xInputRange{0.0f, 1.0f};
    Tarsk::Utils::RangedValue xAxis{0.0f, 0.0f};
    Tarsk::Utils::RangedValue zRotation{0.0f, 0.0f};

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    void SetSlotActive(bool active);

    bool isLocked = false;
    VORN::Utils::Timer showTimer{kShowDuration};
    glm::vec3 fromLocalPosition{0.0f, -0.4f, -0.2f};
    glm::vec3 fromLocalAngle{-360.0f, 0.0f, 0.0f};
    int gunId = 0;
    std::unique_ptr<MagazineStack> stack;
    Smeltry::Ref<Magazine> targetMagazine;
    Smeltry::Ref<Smeltry::Transform> gunTransform;
    bool canBeReloaded = false;
};

}  // namespace Grimhollow::Gameplay::Weapons
