#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/online/online_types.h"

namespace Smeltry {

// The boards the online service keeps: one row per user and board, ordered best first by the
// board's sort order, equal scores in the order they were reached.
class LeaderboardStore {
  public:
    explicit LeaderboardStore(LeaderboardSortOrder defaultOrder = LeaderboardSortOrder::HigherIsBetter)
        : defaultOrder_(defaultOrder) {}

    void SetOrder(const std::string& board, LeaderboardSortOrder order);
    LeaderboardSortOrder OrderOf(const std::string& board) const;

    // Puts a row as it stands (seed and saved rows), replacing the user's row on that board.
    void Put(const std::string& board, const OnlineUser& user, std::int64_t score,
             std::vector<std::uint8_t> extraData);
    // Keeps the better of the user's row and this score, unless `forceUpdate`. True when the row
    // changed.
    bool Write(const std::string& board, const OnlineUser& user, std::int64_t score,
               std::vector<std::uint8_t> extraData, bool forceUpdate);

    // At most `limit` rows. Friends only: the friends' rows and the viewer's, ranked among
    // themselves. Centred: the viewer's row in the middle (with an even count, one more row after
    // it), moved inward at either end of the board so the window stays full.
    LeaderboardEntryList Read(const std::string& board, int limit, LeaderboardFilterType filter,
                              LeaderboardStartAt startAt, std::uint64_t viewer,
                              const std::set<std::uint64_t>& friends) const;
    // At most `limit` rows ranked after `afterRank`.
    LeaderboardEntryList ReadAfterRank(const std::string& board, int limit, std::uint64_t afterRank) const;

    // The row of `user` on every board that has one.
    std::map<std::string, LeaderboardEntry> RowsOf(std::uint64_t user) const;

  private:
    struct Row {
        OnlineUser user;
        std::int64_t score = 0;
        std::vector<std::uint8_t> extraData;
        std::uint64_t sequence = 0;
    };
    struct Board {
        std::vector<Row> rows;
    };

    std::vector<const Row*> Sorted(const std::string& board) const;

    LeaderboardSortOrder defaultOrder_;
    std::map<std::string, LeaderboardSortOrder> orders_;
    std::map<std::string, Board> boards_;
    std::uint64_t nextSequence_ = 1;
};

}  // namespace Smeltry
