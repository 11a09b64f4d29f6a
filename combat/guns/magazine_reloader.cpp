#include "combat/guns/magazine_reloader.h"

#include <algorithm>

#include <fmt/format.h>

#include "combat/guns/gun.h"
#include "core/config/magazine_config.h"
#include "engine/reflect/type_registry.h"
#include "engine/object/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Weapons {

void MagazineReloader::Describe(Smeltry::TypeBuilder<MagazineReloader>&) {}

void MagazineReloader::Init(const std::string& gunName, int id, const Config::MagazineConfig& magazineConfig,
                            Smeltry::Transform* gunTransform) {
    GetTrellin()->SetName(fmt::format("Reloader({0}:gunId-{1})", gunName, id));
    gunId = id;
    const Gun* gun = gunTransform != nullptr ? gunTransform->GetTrellin()->GetComponent<Gun>() : nullptr;
    magazineCapacity = gun != nullptr ? gun->MagazineCapacity() : 0;
    extraMagazines = magazineConfig.ExtraMagazines();
    infiniteAmmo = magazineConfig.InfiniteAmmo();
    maxAmmo = magazineConfig.TotalMagazines() * magazineCapacity;
    reserveAmmo = maxAmmo;
    isShown = false;
    GetTrellin()->SetActive(false);
}

void MagazineReloader::Show(int rounds) {
    if (isLocked || isShown) return;
    shownRounds = rounds < 0 ? magazineCapacity : rounds;
    isShown = true;
    GetTrellin()->SetActive(true);
    OnVisibilityChanged.Invoke(true);
}

void MagazineReloader::Hide() {
    if (!isShown) return;
    isShown = false;
    GetTrellin()->SetActive(false);
    OnVisibilityChanged.Invoke(false);
}

bool MagazineReloader::TryReloadTo(Gun* gun) {
    if (gun == nullptr || !isShown || !gun->CanBeReloaded() || !HasAmmoLeft() || gun->GunId() != gunId)
        return false;
    const int rounds = infiniteAmmo ? magazineCapacity : std::min(magazineCapacity, reserveAmmo);
    if (!gun->TryLoadMagazine(rounds)) return false;
    if (!infiniteAmmo) reserveAmmo -= rounds;
    return true;
}

bool MagazineReloader::TryApplyExtraMagazines() {
    if (extraMagazines <= 0 || infiniteAmmo) return false;
    const int extra = magazineCapacity * extraMagazines;
    maxAmmo += extra;
    reserveAmmo += extra;
    return true;
}

void MagazineReloader::Dispose() {
    Smeltry::Object::Destroy(GetTrellin());
}

}  // namespace Grimhollow::Gameplay::Weapons
