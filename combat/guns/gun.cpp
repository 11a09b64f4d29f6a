#include "combat/guns/gun.h"

#include "combat/guns/ghost_item.h"
#include "combat/guns/magazine_reloader.h"
#include "combat/guns/magazine_scanner.h"
#include "core/config/gun_config.h"
#include "engine/reflect/type_registry.h"
#include "engine/runtime/trellin.h"
#include "mission/player/abstract_holdable.h"
#include "mission/player/player_belt.h"

namespace Grimhollow::Gameplay::Weapons {

void Gun::Describe(Smeltry::TypeBuilder<Gun>& t) {
    t.Field("gunHoldable", &Gun::gunHoldable);
    t.Field("ghostGun", &Gun::ghostGun);
    t.Field("magazineScanner", &Gun::magazineScanner);
    t.Field("gunObject", &Gun::gunObject);
    t.Field("magazineCapacity", &Gun::magazineCapacity);
    t.Field("bulletId", &Gun::bulletId);
}

void Gun::Init(PlayerBelt* belt, const Config::GunConfig* config) {
    gunId = config != nullptr ? config->GunId() : 0;
    coolShotAbility = config != nullptr ? config->CoolShotAbility() : Config::CoolShotAbility::None;
    if (belt != nullptr && config != nullptr) {
        reloader =
            belt->CreateReloader(GetTrellin()->Name(), gunId, config->MagazineConfig(), GetTransform());
    }
}

void Gun::Activate() {
    isActivated = true;
    OnActivated.Invoke(this);
}

void Gun::Deactivate() {
    isActivated = false;
    OnDeactivated.Invoke(this);
}

bool Gun::TryLoadMagazine(int rounds) {
    if (!CanBeReloaded()) return false;
    hasMagazine = true;
    remainingAmmo = rounds;
    return true;
}

bool Gun::RequestEjectMagazine() {
    if (!hasMagazine || ejectionLocked) return false;
    hasMagazine = false;
    remainingAmmo = 0;
    MagazineReloader* belt = reloader.Get();
    if (isActivated && belt != nullptr && belt->HasAmmoLeft()) belt->Show(-1);
    return true;
}

bool Gun::TryFire() {
    if (lockedFiring || !hasMagazine || remainingAmmo <= 0) return false;
    --remainingAmmo;
    OnAmmoFired.Invoke(Ammo{bulletId, 0});
    return true;
}

}  // namespace Grimhollow::Gameplay::Weapons
