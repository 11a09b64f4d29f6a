#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/ref.h"
#include "hub/leaderboards/leaderboard_display_format.h"

namespace Grimhollow::Config {
class GunInfo;
class PerkConfig;
}  // namespace Grimhollow::Config
namespace Grimhollow::Platform {
class LeaderboardEntry;
}

namespace Grimhollow::Hub::Leaderboards {

// What one row shows of a board entry: its rank, name, score text and the loadout of its extra
// data as the content library knows it. Ids the content does not know (other players' games may be
// newer) give no gun or perk rather than failing the row.
class LeaderboardRowData {
  public:
    // Throws ArgumentOutOfRangeException naming "displayFormat" for a format outside the four.
    LeaderboardRowData(const Platform::LeaderboardEntry& leaderboardEntry,
                       LeaderboardDisplayFormat displayFormat);

    static std::string FormatScore(std::int64_t score, LeaderboardDisplayFormat displayFormat);

    int UserRank() const { return userRank; }
    const std::string& UserDisplayName() const { return userDisplayName; }
    const std::string& Score() const { return score; }
    bool IsLocal() const { return isLocal; }
    // Null for none; the guns live as long as the content library.
    const Config::GunInfo* PrimaryGunConfig() const { return primaryGunConfig; }
    const Config::GunInfo* SecondaryGunConfig() const { return secondaryGunConfig; }
    // Elements may be null.
    const std::vector<Smeltry::Ref<Config::PerkConfig>>& PerkConfigs() const { return perkConfigs; }

  private:
    int userRank = 0;
    std::string userDisplayName;
    std::string score;
    bool isLocal = false;
    const Config::GunInfo* primaryGunConfig = nullptr;
    const Config::GunInfo* secondaryGunConfig = nullptr;
    std::vector<Smeltry::Ref<Config::PerkConfig>> perkConfigs;
};

}  // namespace Grimhollow::Hub::Leaderboards
