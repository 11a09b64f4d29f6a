#pragma once

#include "core/config/perk_type.h"
#include "core/save/i_loadout.h"

namespace Grimhollow::Gameplay {

// The loadout the session plays with; perks are asked through it.
class ILoadoutService {
  public:
    virtual ~ILoadoutService() = default;
    virtual Save::ILoadout* CurrentLoadout() const = 0;

    // Whether the current loadout wears `perk`; without a loadout, no perk is worn.
    bool HasPerk(Config::PerkType perk) const {
        const Save::ILoadout* loadout = CurrentLoadout();
        return loadout != nullptr && loadout->HasPerkEquipped(perk);
    }
};

}  // namespace Grimhollow::Gameplay
