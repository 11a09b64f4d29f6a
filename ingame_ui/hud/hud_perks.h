#pragma once

#include "core/config/perk_type.h"
#include "core/save/i_loadout.h"
#include "mission/session/i_loadout_service.h"

namespace Grimhollow::Gameplay::UI {

// Whether the session's loadout carries the perk; no loadout service or loadout carries none.
inline bool HasPerkEquipped(const ILoadoutService* loadoutService, Config::PerkType perk) {
    const Save::ILoadout* loadout = loadoutService != nullptr ? loadoutService->CurrentLoadout() : nullptr;
    return loadout != nullptr && loadout->HasPerkEquipped(perk);
}

}  // namespace Grimhollow::Gameplay::UI
