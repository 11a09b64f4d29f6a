#pragma once

#include <memory>

#include "engine/object/ref.h"

namespace Smeltry {
class Transform;
}

namespace Grimhollow::Config {
class MagazineConfig;
}

namespace Grimhollow::Gameplay::Weapons {

class Magazine;
class MagazinePool;

// A gun's belt reserve, counted in rounds (-1: infinite), and the magazine reserved to be offered
// next.
class MagazineStack {
  public:
    MagazineStack(const Config::MagazineConfig& config, Smeltry::Transform* parent);
    ~MagazineStack();
    MagazineStack(const MagazineStack&) = delete;
    MagazineStack& operator=(const MagazineStack&) = delete;

    int TotalAmmoLeft() const { return totalAmmoLeft; }
    int MaxAmmo() const { return maxAmmo; }
    bool IsInfiniteAmmo() const { return maxAmmo == -1; }
    int Capacity() const { return capacity; }

    // The magazine on offer: the same one until it is taken.
    Magazine* ReserveNextAvailableMagazine();
    // The reserved magazine, filled from the reserve (empty when the finite reserve is).
    Magazine* TakeMagazine();
    void AddAmmo(int amount);
    void TryApplyExtraMagazines();
    void EnableLastBulletPerk();
    void EnableInfiniteAmmoPerk();
    void Dispose();
    MagazinePool* Pool() const { return pool.get(); }

  private:
    int totalAmmoLeft = 0;
    int maxAmmo = 0;
    int capacity = 0;
    int totalMagazines = 0;
    int extraMagazines = 0;
    std::unique_ptr<MagazinePool> pool;
    Smeltry::Ref<Magazine> reservedMagazine;
};

}  // namespace Grimhollow::Gameplay::Weapons
