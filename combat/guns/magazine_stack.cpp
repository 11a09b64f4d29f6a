/*
 * Keeps the count of rounds behind a gun's magazines and fills pooled magazines from it. A
 * magazine is first reserved, which can be repeated without moving the pool on, and then taken,
 * which shifts rounds out of the reserve and ends the reservation. A maxAmmo of -1 turns the
 * counting off.
 */
#include "combat/guns/magazine_stack.h"

#include <algorithm>

#include "combat/guns/magazine.h"
#include "combat/guns/magazine_pool.h"
#include "core/config/magazine_config.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Weapons {

MagazineStack::MagazineStack(const Config::MagazineConfig& config, Smeltry::Transform* parent)
    : totalMagazines(config.TotalMagazines()), extraMagazines(config.ExtraMagazines()) {
    Smeltry::Trellin* prefab = config.MagazinePrefab().Get();
    Magazine* original = prefab != nullptr ? prefab->GetComponent<Magazine>() : nullptr;
    pool = std::make_unique<MagazinePool>(original, parent, config.MagazinePoolSize());
    // Without a usable prefab the capacity is 0, so a finite reserve starts at 0 as well.
    capacity = original != nullptr ? original->Capacity() : 0;
    if (config.InfiniteAmmo()) {
        totalAmmoLeft = maxAmmo = -1;
    } else {
        totalAmmoLeft = maxAmmo = capacity * totalMagazines;
    }
}

MagazineStack::~MagazineStack() = default;

Magazine* MagazineStack::ReserveNextAvailableMagazine() {
    if (reservedMagazine.Get() == nullptr) {
        reservedMagazine = pool->GetNextMagazine();
        if (Magazine* magazine = reservedMagazine.Get()) magazine->ResetTransforms();
    }
    return reservedMagazine.Get();
}

Magazine* MagazineStack::TakeMagazine() {
    Magazine* magazine = ReserveNextAvailableMagazine();
    int amount = capacity;
    if (!IsInfiniteAmmo()) {
        // The last magazine may be partial: with a capacity of 7 and 3 rounds left it gets 3, and
        // the one after it gets 0.
        amount = std::min(capacity, totalAmmoLeft);
        totalAmmoLeft -= amount;
    }
    reservedMagazine = nullptr;
    if (magazine != nullptr) magazine->ModifyAmmoLeft(amount);
    return magazine;
}

void MagazineStack::AddAmmo(int amount) {
    if (IsInfiniteAmmo()) return;
    totalAmmoLeft = std::min(maxAmmo, totalAmmoLeft + amount);
}

void MagazineStack::TryApplyExtraMagazines() {
    if (IsInfiniteAmmo()) return;
    const int extra = capacity * extraMagazines;
    // The ceiling is worked out afresh from the configured counts, so calling this again cannot
    // raise it further. With capacity 7, 3 magazines and 1 extra it is 28, and a reserve of 10
    // becomes 17.
    maxAmmo = extra + capacity * totalMagazines;
    totalAmmoLeft = std::min(maxAmmo, totalAmmoLeft + extra);
}

void MagazineStack::EnableLastBulletPerk() {
    pool->EnableLastBulletPerk();
}

void MagazineStack::EnableInfiniteAmmoPerk() {
    totalAmmoLeft = maxAmmo = -1;
}

void MagazineStack::Dispose() {
    pool->Dispose();
}

}  // namespace Grimhollow::Gameplay::Weapons
