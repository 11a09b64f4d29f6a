/*
 * Decides from the gun's state and its configured capacity whether a lull calls for ejecting,
 * loading or nothing.
 */
#include "app/scripted_gun_reload.h"

#include "combat/guns/gun.h"
#include "combat/guns/magazine.h"
#include "combat/guns/magazine_reloader.h"
#include "core/config/gun_config.h"
#include "core/config/magazine_config.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay {
namespace {

// What the gun holds when full: the magazine, cylinder or tube its configuration makes.
int FullLoadOf(const Weapons::Gun& gun) {
    const Config::GunConfig* config = gun.GunConfig();
    const Smeltry::Trellin* prefab =
        config != nullptr ? config->MagazineConfig().MagazinePrefab().Get() : nullptr;
    const Weapons::Magazine* magazine =
        prefab != nullptr ? prefab->GetComponent<Weapons::Magazine>() : nullptr;
    return magazine != nullptr ? magazine->Capacity() : 0;
}

}  // namespace

LullReload LullReloadOf(const Weapons::Gun& gun) {
    // Asked first, since an open gun may have no magazine and would otherwise be answered with
    // None.
    if (gun.IsReloading()) return LullReload::Reload;
    const Weapons::MagazineReloader* reloader = gun.Reloader();
    if (!gun.HasMagazine() || gun.LockedMagazineEjection || reloader == nullptr || !reloader->HasAmmoLeft())
        return LullReload::None;
    const int full = FullLoadOf(gun);
    // With a capacity of 7, 3 rounds left give 6 <= 7 and eject, while 4 give 8 and do not. An
    // unknown capacity comes back as 0 and must not eject.
    return full > 0 && 2 * gun.RemainingAmmo() <= full ? LullReload::Eject : LullReload::None;
}

}  // namespace Grimhollow::Gameplay
