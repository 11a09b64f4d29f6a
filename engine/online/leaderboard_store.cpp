/*
 * Stores score rows unsorted and works out order and rank afresh on each read. Changes to rows end
 * in Put, which stamps the new row from one counter shared by all boards; Sorted breaks ties by
 * that stamp. The ranked reads cut a window from the sorted pointers and copy it into the result,
 * since those pointers refer into the stored rows and do not survive a change to the board.
 */
#include "engine/online/leaderboard_store.h"

#include <algorithm>

namespace Smeltry {

void LeaderboardStore::SetOrder(const std::string& board, LeaderboardSortOrder order) {
    orders_[board] = order;
}

LeaderboardSortOrder LeaderboardStore::OrderOf(const std::string& board) const {
    const auto it = orders_.find(board);
    return it == orders_.end() ? defaultOrder_ : it->second;
}

void LeaderboardStore::Put(const std::string& board, const OnlineUser& user, std::int64_t score,
                           std::vector<std::uint8_t> extraData) {
    auto& rows = boards_[board].rows;
    // Removing the old row first keeps one row per user. The replacement takes a new sequence, so
    // it ranks behind equal scores already on the board.
    std::erase_if(rows, [&](const Row& r) { return r.user.id == user.id; });
    rows.push_back({user, score, std::move(extraData), nextSequence_++});
}

bool LeaderboardStore::Write(const std::string& board, const OnlineUser& user, std::int64_t score,
                             std::vector<std::uint8_t> extraData, bool forceUpdate) {
    auto& rows = boards_[board].rows;
    const auto it =
        std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.user.id == user.id; });
    // A first score is kept whatever it is. After that the comparison is strict, so an equal score
    // returns false and the row keeps its earlier sequence and extra data.
    if (it != rows.end() && !forceUpdate) {
        const bool better =
            OrderOf(board) == LeaderboardSortOrder::HigherIsBetter ? score > it->score : score < it->score;
        if (!better) return false;
    }
    Put(board, user, score, std::move(extraData));
    return true;
}

std::vector<const LeaderboardStore::Row*> LeaderboardStore::Sorted(const std::string& board) const {
    std::vector<const Row*> out;
    const auto it = boards_.find(board);
    if (it == boards_.end()) return out;
    for (const auto& r : it->second.rows) out.push_back(&r);
    const bool higher = OrderOf(board) == LeaderboardSortOrder::HigherIsBetter;
    std::sort(out.begin(), out.end(), [higher](const Row* a, const Row* b) {
        if (a->score != b->score) return higher ? a->score > b->score : a->score < b->score;
        // Sequences are unique, so no two rows compare equal and the unstable sort still gives one
        // fixed order.
        return a->sequence < b->sequence;
    });
    return out;
}

namespace {

LeaderboardEntry ToEntry(int rank, const OnlineUser& user, std::int64_t score,
                         const std::vector<std::uint8_t>& extraData) {
    return {rank, user, score, extraData};
}

}  // namespace

LeaderboardEntryList LeaderboardStore::Read(const std::string& board, int limit, LeaderboardFilterType filter,
                                            LeaderboardStartAt startAt, std::uint64_t viewer,
                                            const std::set<std::uint64_t>& friends) const {
    auto rows = Sorted(board);
    if (filter == LeaderboardFilterType::Friends) {
        std::erase_if(rows, [&](const Row* r) { return r->user.id != viewer && !friends.count(r->user.id); });
    }
    LeaderboardEntryList list;
    // Counted after the friends filter but before the limit, so it is filled in even when no
    // entries are returned.
    list.totalCount = rows.size();
    if (limit <= 0 || rows.empty()) return list;
    const auto count = static_cast<std::ptrdiff_t>(rows.size());
    const auto want = std::min<std::ptrdiff_t>(limit, count);
    std::ptrdiff_t start = 0;
    if (startAt != LeaderboardStartAt::Top) {
        const auto mine =
            std::find_if(rows.begin(), rows.end(), [&](const Row* r) { return r->user.id == viewer; });
        if (mine == rows.end()) {
            // A strictly centred read has nothing to centre on here; the other start modes keep
            // start at 0 and read from the top.
            if (startAt == LeaderboardStartAt::CenteredOnViewer) return list;
        } else {
            // With 10 rows, want 4 and the viewer at index 4, start is 4 - 3 / 2 = 3, giving ranks
            // 4 to 7. At index 9 with want 3, 9 - 1 = 8 is clamped to 10 - 3 = 7, giving ranks 8
            // to 10. The upper bound cannot be negative because want is at most count.
            start = std::clamp<std::ptrdiff_t>((mine - rows.begin()) - (want - 1) / 2, 0, count - want);
        }
    }
    for (std::ptrdiff_t i = start; i < start + want; ++i) {
        const Row* r = rows[static_cast<std::size_t>(i)];
        list.entries.push_back(ToEntry(static_cast<int>(i + 1), r->user, r->score, r->extraData));
    }
    return list;
}

LeaderboardEntryList LeaderboardStore::ReadAfterRank(const std::string& board, int limit,
                                                     std::uint64_t afterRank) const {
    const auto rows = Sorted(board);
    LeaderboardEntryList list;
    list.totalCount = rows.size();
    // The limit counts entries taken, not rows skipped; a limit of 0 or less takes none.
    for (std::size_t i = 0; i < rows.size() && static_cast<int>(list.entries.size()) < limit; ++i) {
        const auto rank = static_cast<std::uint64_t>(i + 1);
        if (rank <= afterRank) continue;
        list.entries.push_back(
            ToEntry(static_cast<int>(rank), rows[i]->user, rows[i]->score, rows[i]->extraData));
    }
    return list;
}

std::map<std::string, LeaderboardEntry> LeaderboardStore::RowsOf(std::uint64_t user) const {
    std::map<std::string, LeaderboardEntry> out;
    for (const auto& [name, board] : boards_) {
        for (const auto& r : board.rows) {
            // Nothing is sorted here, so the rank is left at 0 and must not be read as a position.
            if (r.user.id == user) out[name] = ToEntry(0, r.user, r.score, r.extraData);
        }
    }
    return out;
}

}  // namespace Smeltry
