#pragma once

#include <string>

#include "engine/event/event.h"
#include "engine/reflect/type_macro.h"
#include "engine/runtime/cogwork.h"
#include "engine/runtime/ref.h"

namespace Smeltry {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Config {
class MagazineConfig;
}

namespace Grimhollow::Gameplay::Weapons {

class Gun;

// The belt-mounted magazines of one gun: offers the next magazine while shown and counts the
// reserve in rounds. Stands in for the weapons room's reloader, without the magazine objects.
class MagazineReloader : public Smeltry::Cogwork {
    SMELTRY_TYPE(MagazineReloader, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<MagazineReloader>& t);

    // Names the object "Reloader({gunName}:gunId-{gunId})", fills the reserve and hides itself.
    void Init(const std::string& gunName, int gunId, const Config::MagazineConfig& magazineConfig,
              Smeltry::Transform* gunTransform);
    // Unless locked or already shown: shows the next magazine with `rounds` in it (-1: a full one).
    void Show(int rounds);
    void Hide();
    bool IsShown() const { return isShown; }
    bool HasAmmoLeft() const { return infiniteAmmo || reserveAmmo > 0; }
    // Hands a magazine to `gun` when shown, the gun takes one, there is reserve and the gun is this
    // reloader's; answers whether the gun accepted it.
    bool TryReloadTo(Gun* gun);
    // Adds the configured extra magazines to the maximum and the reserve; false when there are none.
    bool TryApplyExtraMagazines();
    void EnableLastBulletPerk() { lastBulletPerk = true; }
    void EnableInfiniteAmmoPerk() { infiniteAmmo = true; }
    void SetLocked(bool value) { isLocked = value; }
    // Destroys the reloader's object.
    void Dispose();

    int GunId() const { return gunId; }
    int ReserveAmmo() const { return reserveAmmo; }
    int MaxAmmo() const { return maxAmmo; }
    int ShownRounds() const { return shownRounds; }
    bool HasLastBulletPerk() const { return lastBulletPerk; }
    bool HasInfiniteAmmo() const { return infiniteAmmo; }

    // Scales the reload collider's radius and height by `multiplier`.
    void ChangeReloadColliderSize(float multiplier) { reloadColliderScale *= multiplier; }
    float ReloadColliderScale() const { return reloadColliderScale; }
    bool IsLocked() const { return isLocked; }

    Smeltry::Event<bool> OnVisibilityChanged;

  private:
    int gunId = 0;
    int magazineCapacity = 0;
    int extraMagazines = 0;
    int maxAmmo = 0;
    int reserveAmmo = 0;
    int shownRounds = 0;
    bool infiniteAmmo = false;
    bool lastBulletPerk = false;
    bool isShown = false;
    bool isLocked = false;
    float reloadColliderScale = 1.0f;
};

}  // namespace Grimhollow::Gameplay::Weapons
