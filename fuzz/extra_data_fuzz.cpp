// Feeds arbitrary bytes to the leaderboard extra-data reader in both layouts. The bytes come from
// other players' games: every read must stay in bounds, never throw, and give only ids the game
// knows (or 0).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/platform/leaderboard_entry.h"

namespace {

using Grimhollow::Platform::LeaderboardEntry;

bool KnownGunOrNone(std::uint8_t id) {
    return id == 0 || LeaderboardEntry::IsKnownGunId(id);
}

void Check(std::span<const std::uint8_t> bytes, bool arcade) {
    const auto entry = LeaderboardEntry::FromExtraData(1, "other", 0, false, bytes, arcade);
    if (!KnownGunOrNone(entry.PrimaryWeaponId()) || !KnownGunOrNone(entry.SecondaryWeaponId())) std::abort();
    if (!LeaderboardEntry::IsKnownPerkId(entry.Perk1Id()) ||
        !LeaderboardEntry::IsKnownPerkId(entry.Perk2Id())) {
        std::abort();
    }
    if (entry.ArcadePerkIds().size() > LeaderboardEntry::kMaxArcadePerks) std::abort();
    if (!arcade && !entry.ArcadePerkIds().empty()) std::abort();
    for (const std::uint8_t perk : entry.ArcadePerkIds()) {
        if (!LeaderboardEntry::IsKnownPerkId(perk)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    Check(bytes, false);
    Check(bytes, true);
    return 0;
}
