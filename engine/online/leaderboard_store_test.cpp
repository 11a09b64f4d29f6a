/*
 * Checks ordering, windows, friend filtering, score replacement and tie-breaking. The fixture
 * gives user u a score of 100 * u with lower scores better, so on the untouched board a user's id
 * equals the rank and expected windows can be written as ids. The score-replacement test builds a
 * new store for each case instead, so that every case starts without a row.
 */
#include "engine/online/leaderboard_store.h"

#include <gtest/gtest.h>

namespace Smeltry {
namespace {

std::vector<std::uint64_t> Users(const LeaderboardEntryList& list) {
    std::vector<std::uint64_t> out;
    for (const auto& e : list.entries) out.push_back(e.user.id);
    return out;
}

std::vector<int> Ranks(const LeaderboardEntryList& list) {
    std::vector<int> out;
    for (const auto& e : list.entries) out.push_back(e.rank);
    return out;
}

// Ten players, user 1 best and user 10 worst, on a board where lower is better.
class LeaderboardStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store.SetOrder("times", LeaderboardSortOrder::LowerIsBetter);
        // Rows go in worst first, so a read that merely kept insertion order would fail. The
        // unsigned counter stops at 0, before it could wrap.
        for (std::uint64_t u = 10; u >= 1; --u) store.Put("times", {u, "p" + std::to_string(u)}, 100 * u, {});
    }
    LeaderboardStore store;
    const std::set<std::uint64_t> noFriends;
};

TEST_F(LeaderboardStoreTest, ReadsFromTheTopCentredAndAfterARank) {
    struct Case {
        const char* what;
        LeaderboardStartAt startAt;
        std::uint64_t viewer;
        int limit;
        std::vector<std::uint64_t> users;
    };
    const Case cases[] = {
        {"top", LeaderboardStartAt::Top, 5, 3, {1, 2, 3}},
        {"centred, odd count", LeaderboardStartAt::CenteredOnViewer, 5, 3, {4, 5, 6}},
        {"centred, even count", LeaderboardStartAt::CenteredOnViewer, 5, 4, {4, 5, 6, 7}},
        {"centred near the top", LeaderboardStartAt::CenteredOnViewer, 1, 3, {1, 2, 3}},
        {"centred near the bottom", LeaderboardStartAt::CenteredOnViewer, 10, 3, {8, 9, 10}},
        {"more asked than there are",
         LeaderboardStartAt::CenteredOnViewer,
         5,
         50,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"viewer without a row", LeaderboardStartAt::CenteredOnViewer, 77, 3, {}},
        {"viewer without a row, or top", LeaderboardStartAt::CenteredOnViewerOrTop, 77, 2, {1, 2}},
    };
    for (const auto& c : cases) {
        const auto list =
            store.Read("times", c.limit, LeaderboardFilterType::None, c.startAt, c.viewer, noFriends);
        EXPECT_EQ(Users(list), c.users) << c.what;
        // Ranks are places on the board, not in the window: the centred read of users 4, 5 and 6
        // must carry ranks 4, 5 and 6.
        for (const auto& e : list.entries) EXPECT_EQ(e.rank, static_cast<int>(e.user.id)) << c.what;
        // The total covers the whole board even when the viewer has no row and the window is
        // empty.
        EXPECT_EQ(list.totalCount, 10u);
    }
    // The given rank itself is excluded: after 4 the rows start at 5, after 9 just one of the
    // three asked for is left, and after 10 there is none.
    EXPECT_EQ(Users(store.ReadAfterRank("times", 3, 4)), (std::vector<std::uint64_t>{5, 6, 7}));
    EXPECT_EQ(Users(store.ReadAfterRank("times", 3, 9)), (std::vector<std::uint64_t>{10}));
    EXPECT_TRUE(store.ReadAfterRank("times", 3, 10).entries.empty());
    // A board that was never written reads as empty.
    EXPECT_TRUE(store.Read("nothing", 3, LeaderboardFilterType::None, LeaderboardStartAt::Top, 1, noFriends)
                    .entries.empty());
}

TEST_F(LeaderboardStoreTest, FriendsOnlyHoldsFriendsAndTheViewerRankedAmongThemselves) {
    // User 42 has no row and adds nothing, while viewer 6 is kept without being in the set.
    const std::set<std::uint64_t> friends{2, 9, 42};
    const auto list = store.Read("times", 10, LeaderboardFilterType::Friends,
                                 LeaderboardStartAt::CenteredOnViewer, 6, friends);
    EXPECT_EQ(Users(list), (std::vector<std::uint64_t>{2, 6, 9}));
    // User 9 is ninth on the full board but third among these rows.
    EXPECT_EQ(Ranks(list), (std::vector<int>{1, 2, 3}));
    // User 77 has neither friends nor a row, so the filter removes all ten rows.
    EXPECT_TRUE(store.Read("times", 10, LeaderboardFilterType::Friends, LeaderboardStartAt::Top, 77, {})
                    .entries.empty());
}

TEST_F(LeaderboardStoreTest, AWriteKeepsTheBetterScoreByTheBoardsOrder) {
    struct Case {
        const char* board;
        std::int64_t first, second;
        bool force, updated;
        std::int64_t kept;
    };
    const Case cases[] = {
        {"times", 450, 500, false, false, 450},  // lower is better: a slower time is not kept
        {"times", 450, 420, false, true, 420},
        {"times", 450, 450, false, false, 450},  // an equal score changes nothing
        {"times", 450, 900, true, true, 900},
        {"points", 450, 500, false, true, 500},  // higher is better by default
        {"points", 450, 400, false, false, 450},
    };
    for (const auto& c : cases) {
        LeaderboardStore s;
        // No order is set for "points", so it falls back to the store's default.
        s.SetOrder("times", LeaderboardSortOrder::LowerIsBetter);
        // With no earlier row to beat, the first write must succeed. Extra data 1 and 2 show later
        // which write's row survived, so a score kept with the other write's data would be caught.
        EXPECT_TRUE(s.Write(c.board, {99, "me"}, c.first, {1}, false));
        EXPECT_EQ(s.Write(c.board, {99, "me"}, c.second, {2}, c.force), c.updated)
            << c.board << " " << c.second;
        const auto rows = s.RowsOf(99);
        ASSERT_EQ(rows.count(c.board), 1u);
        EXPECT_EQ(rows.at(c.board).score, c.kept);
        EXPECT_EQ(rows.at(c.board).extraData,
                  std::vector<std::uint8_t>{static_cast<std::uint8_t>(c.updated ? 2 : 1)});
    }
}

TEST_F(LeaderboardStoreTest, AnEqualScoreRanksBehindTheOneReachedFirst) {
    // User 3 already holds 300 with an earlier sequence, so user 99 lands at rank 4 and user 4
    // moves to rank 5. The window of three starts at index 3 - 1 = 2, which is user 3.
    store.Write("times", {99, "me"}, 300, {}, false);
    const auto list =
        store.Read("times", 3, LeaderboardFilterType::None, LeaderboardStartAt::CenteredOnViewer, 99, {});
    EXPECT_EQ(Users(list), (std::vector<std::uint64_t>{3, 99, 4}));
    EXPECT_EQ(Ranks(list), (std::vector<int>{3, 4, 5}));
}

}  // namespace
}  // namespace Smeltry
