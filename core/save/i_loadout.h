#pragma once

#include <vector>

#include "core/config/perk_type.h"

namespace Grimhollow::Save {

// The read-only view of a loadout that gameplay uses: the saved one, an arcade run's, or a fixed
// one written into a mission or course.
class ILoadout {
  public:
    virtual ~ILoadout() = default;
    virtual bool HasPrimaryWeapon() const = 0;
    virtual bool HasSecondaryWeapon() const = 0;
    virtual int PrimaryWeaponGunId() const = 0;
    virtual int SecondaryWeaponGunId() const = 0;
    virtual Config::PerkType Perk1() const = 0;
    virtual Config::PerkType Perk2() const = 0;
    // One perk per arcade perk place, in place order; none for a loadout without places.
    virtual std::vector<Config::PerkType> ArcadePerks() const = 0;
    virtual bool HasPerkEquipped(Config::PerkType perkType) const = 0;
};

}  // namespace Grimhollow::Save
