/*
 * Turns one platform leaderboard entry into what a row displays. The constructor copies rank, name
 * and local flag, passes the raw score through FormatScore, then looks the gun and perk ids up in
 * the content library held by the core scene. Which perk ids it reads depends on the save's arcade
 * mode at that moment, so the mode must be set before a row is built.
 */
#include "hub/leaderboards/leaderboard_row_data.h"

#include <cmath>

#include <fmt/format.h>

#include "core/config/content_library.h"
#include "core/config/gun_info.h"
#include "core/config/perk_config.h"
#include "core/platform/leaderboard_entry.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/object/exceptions.h"
#include "foundation/game_utils/time_format_tool.h"

namespace Grimhollow::Hub::Leaderboards {

namespace {

// Id 0 means an empty slot and ends the lookup before the search.
const Config::GunInfo* RowGun(const Config::ContentLibrary* library, std::uint8_t id) {
    if (id == 0 || library == nullptr) return nullptr;
    for (const Config::GunInfo& gun : library->GunLibrary().Guns()) {
        if (gun.GunId() == id) return &gun;
    }
    return nullptr;
}

Smeltry::Ref<Config::PerkConfig> RowPerk(const Config::ContentLibrary* library, std::uint8_t id) {
    if (id == 0 || library == nullptr) return {};
    for (const auto& perk : library->PerkLibrary().Perks()) {
        if (perk && static_cast<int>(perk->PerkType()) == id) return perk;
    }
    return {};
}

}  // namespace

std::string LeaderboardRowData::FormatScore(std::int64_t score, LeaderboardDisplayFormat displayFormat) {
    switch (displayFormat) {
        case LeaderboardDisplayFormat::Time:
            return Utils::TimeFormatTool::FormatTimeFromMilliseconds(score);
        case LeaderboardDisplayFormat::IntPoints:
            // Scores arrive in thousandths: 83456 becomes 83.456, rounds to 83 and is padded to
            // 00083.
            return fmt::format("{:05}", std::lround(static_cast<float>(score) / 1000.0f));
        case LeaderboardDisplayFormat::FloatPoints:
            return fmt::format("{:.2f}", static_cast<float>(score) / 1000.0f);
        case LeaderboardDisplayFormat::ArcadePoints:
            // Arcade scores are already whole points, so nothing is divided here.
            return fmt::format("{:07}", static_cast<std::int32_t>(score));
    }
    // Reached only by a value cast from outside the enum's four cases.
    throw Smeltry::ArgumentOutOfRangeException("displayFormat");
}

LeaderboardRowData::LeaderboardRowData(const Platform::LeaderboardEntry& leaderboardEntry,
                                       LeaderboardDisplayFormat displayFormat)
    : userRank(leaderboardEntry.Rank()),
      userDisplayName(leaderboardEntry.UserName()),
      score(FormatScore(leaderboardEntry.Score(), displayFormat)),
      isLocal(leaderboardEntry.IsLocalPlayer()) {
    const Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    primaryGunConfig = RowGun(library, leaderboardEntry.PrimaryWeaponId());
    secondaryGunConfig = RowGun(library, leaderboardEntry.SecondaryWeaponId());
    const Save::SaveGameData* save = Save::SaveGameData::Instance();
    if (save != nullptr && save->IsArcadeMode()) {
        // An unknown or zero id still pushes an empty ref, so element positions match the entry's
        // ids.
        for (std::uint8_t id : leaderboardEntry.ArcadePerkIds()) perkConfigs.push_back(RowPerk(library, id));
    } else {
        // Outside arcade mode there are exactly two elements, either of which may be empty.
        perkConfigs = {RowPerk(library, leaderboardEntry.Perk1Id()),
                       RowPerk(library, leaderboardEntry.Perk2Id())};
    }
}

}  // namespace Grimhollow::Hub::Leaderboards
