#include "core/save/save_content.h"

#include <fmt/format.h>

#include "engine/runtime/exceptions.h"

namespace Grimhollow::Save {

const Config::GunInfo& SaveContent::GetGunInfo(int gunId) const {
    for (const Config::GunInfo* gun : guns) {
        if (gun != nullptr && gun->GunId() == gunId) return *gun;
    }
    throw Smeltry::KeyNotFoundException(fmt::format("Invalid gun Id {0}", gunId));
}

const Config::NewGameConfig& SaveContent::NewGame() const {
    if (newGameConfig == nullptr) throw Smeltry::InvalidOperationException("The content has no new-game configuration");
    return *newGameConfig;
}

}  // namespace Grimhollow::Save
