// Feeds arbitrary bytes to the leaderboard extra-data reader in both layouts. The bytes come from
// other players' games: every read must stay in bounds, never throw, and give the bytes as written
// (0 where the data is too short). Each entry also makes a row's data in every score format: ids the
// content does not know give no gun or perk, and only a format outside the four is refused.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/platform/leaderboard_entry.h"
#include "engine/object/exceptions.h"
#include "hub/leaderboards/leaderboard_row_data.h"

namespace {

using Grimhollow::Platform::LeaderboardEntry;

std::uint8_t ByteAt(std::span<const std::uint8_t> bytes, std::size_t index) {
    return index < bytes.size() ? bytes[index] : std::uint8_t{0};
}

void BuildRows(const LeaderboardEntry& entry) {
    using Grimhollow::Hub::Leaderboards::LeaderboardDisplayFormat;
    using Grimhollow::Hub::Leaderboards::LeaderboardRowData;
    for (int format = 0; format <= 4; ++format) {
        try {
            const LeaderboardRowData row(entry, static_cast<LeaderboardDisplayFormat>(format));
            if (format == 4 || row.Score().empty()) std::abort();
        } catch (const Smeltry::ArgumentOutOfRangeException&) {
            if (format != 4) std::abort();
        }
    }
}

void Check(std::span<const std::uint8_t> bytes, bool arcade) {
    const auto entry = LeaderboardEntry::FromExtraData(1, "other", 0, false, bytes, arcade);
    BuildRows(entry);
    if (entry.PrimaryWeaponId() != ByteAt(bytes, 0) || entry.SecondaryWeaponId() != ByteAt(bytes, 1))
        std::abort();
    if (arcade) {
        if (entry.Perk1Id() != 0 || entry.Perk2Id() != 0) std::abort();
        const std::size_t perks = bytes.size() > 2 ? bytes.size() - 2 : 0;
        if (entry.ArcadePerkIds().size() != perks) std::abort();
        for (std::size_t i = 0; i < perks; ++i) {
            if (entry.ArcadePerkIds()[i] != bytes[2 + i]) std::abort();
        }
    } else {
        if (entry.Perk1Id() != ByteAt(bytes, 2) || entry.Perk2Id() != ByteAt(bytes, 3)) std::abort();
        if (!entry.ArcadePerkIds().empty()) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    Check(bytes, false);
    Check(bytes, true);
    return 0;
}
