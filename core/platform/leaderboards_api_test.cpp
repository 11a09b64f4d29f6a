/*
 * Drives the leaderboard calls through the online service and checks what comes back: stored
 * loadouts, the two byte layouts, errors and the fake rows. The fixture starts the service before
 * each test, and its Post and Await helpers run a task until it has a result or a limit is
 * reached. Results depend on shared state that tests set first: the save's arcade flag chooses the
 * layout, the user id decides who is the local player, and the random seed fixes the fake rows.
 */
#include "core/platform/leaderboards_api.h"

#include <gtest/gtest.h>

#include <set>

#include "core/config/perk_type.h"
#include "core/platform/platform_test_support.h"
#include "engine/math/random.h"
#include "engine/online/online_service.h"

namespace Grimhollow::Platform {
namespace {

using Config::PerkType;
using Bytes = std::vector<std::uint8_t>;

// Meets LoadoutView with plain fields. The tests fill it by position, so the field order matters;
// {} gives guns 1 and 2 without perks.
struct TestLoadout {
    bool hasPrimary = true;
    int primary = 1;
    bool hasSecondary = true;
    int secondary = 2;
    PerkType perk1 = PerkType::None;
    PerkType perk2 = PerkType::None;
    std::vector<PerkType> arcadePerks;

    bool HasPrimaryWeapon() const { return hasPrimary; }
    bool HasSecondaryWeapon() const { return hasSecondary; }
    int PrimaryWeaponGunId() const { return primary; }
    int SecondaryWeaponGunId() const { return secondary; }
    PerkType Perk1() const { return perk1; }
    PerkType Perk2() const { return perk2; }
    const std::vector<PerkType>& ArcadePerks() const { return arcadePerks; }
};

class LeaderboardsApiTest : public Testing::PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        (void)Smeltry::OnlineService::Initialize();
        RunFrames(2);
    }

    // Posting and reading both depend on this flag: PostScore picks the layout to write by it, and
    // the span constructor the one to read.
    void SetArcadeMode(bool arcade) {
        Save::SaveGameData::Instance()->CurrentSessionData().ArcadeModeSessionData()->SetIsArcadeMode(arcade);
    }

    // A timeout is recorded with EXPECT, since ASSERT needs a void function, and T{} is returned.
    // For a board that is an empty optional, so tests assert has_value before using it. The limit
    // must also cover the 1.5 second wait of the fake rows.
    template <class T>
    T Await(Smeltry::Task<T> task) {
        auto result = Testing::StartCapturing(flows, std::move(task));
        EXPECT_TRUE(RunUntil([&] { return result->has_value(); }, 200));
        return result->value_or(T{});
    }

    void Post(const std::string& board, std::int64_t score, const TestLoadout& loadout) {
        auto done = Testing::StartCapturing(flows, PostAndReport(board, score, loadout));
        ASSERT_TRUE(RunUntil([&] { return done->has_value(); }, 200));
    }

    // PostScore's task has no value to capture, so this one reports true when it is done. The
    // arguments are taken by value because the coroutine can outlive the caller's own.
    static Smeltry::Task<bool> PostAndReport(std::string board, std::int64_t score, TestLoadout loadout) {
        co_await LeaderboardsApi::PostScore(std::move(board), score, loadout);
        co_return true;
    }
};

TEST_F(LeaderboardsApiTest, APostedScoreReadsBackWithItsLoadout) {
    // Has to match the id the service gives the posted row, or IsLocalPlayer would be false.
    PlatformUtility::SetOculusUserId(1001);
    TestLoadout loadout{true, 4, true, 6, PerkType::ExtraMag, PerkType::Silence, {}};
    Post("mission_1", 4200, loadout);

    const auto board =
        Await(LeaderboardsApi::GetLeaderboard({"mission_1", LeaderboardRequestType::GlobalTop, 10}));
    ASSERT_TRUE(board.has_value());
    ASSERT_EQ(board->EntryCount(), 1);
    const LeaderboardEntry& row = board->Entries()[0];
    EXPECT_EQ(row.Rank(), 1);
    EXPECT_EQ(row.Score(), 4200);
    EXPECT_EQ(row.UserName(), "smeltry_player");
    EXPECT_TRUE(row.IsLocalPlayer());
    EXPECT_EQ(row.PrimaryWeaponId(), 4);
    EXPECT_EQ(row.SecondaryWeaponId(), 6);
    EXPECT_EQ(row.Perk1Id(), 5);
    EXPECT_EQ(row.Perk2Id(), 17);
    EXPECT_TRUE(row.ArcadePerkIds().empty());
    EXPECT_TRUE(row.HasValidExtraData());

    // After rank 0 means from rank 1 on, so the single row comes back here as well.
    const auto more = Await(LeaderboardsApi::GetAdditiveEntries({"mission_1", 0, 5}));
    ASSERT_EQ(more.size(), 1u);
    EXPECT_EQ(more[0].Score(), 4200);
}

TEST_F(LeaderboardsApiTest, AnArcadeScoreCarriesEveryArcadePerkPlace) {
    SetArcadeMode(true);
    PlatformUtility::SetOculusUserId(1001);
    TestLoadout loadout{true,
                        1,
                        true,
                        2,
                        PerkType::HardMode,
                        PerkType::HardMode,
                        {PerkType::AdrenalineShot, PerkType::None, PerkType::BigHead, PerkType::TpHunter,
                         PerkType::SmallGuy, PerkType::DoubleArcadeTp}};
    // Two gun bytes, then one byte for each of the six places. None is written as 0 rather than
    // skipped, so BigHead stays in the third place. HardMode, set in the two normal perk fields,
    // does not appear.
    EXPECT_EQ(LoadoutExtensions::AsArcadeByteArray(loadout), (Bytes{1, 2, 4, 0, 10, 15, 16, 13}));
    Post("arcade_mode", 31, loadout);
    const auto board =
        Await(LeaderboardsApi::GetLeaderboard({"arcade_mode", LeaderboardRequestType::GlobalAtUser, 5}));
    ASSERT_TRUE(board.has_value());
    ASSERT_EQ(board->EntryCount(), 1);
    EXPECT_EQ(board->Entries()[0].ArcadePerkIds(), (Bytes{4, 0, 10, 15, 16, 13}));
    EXPECT_EQ(board->Entries()[0].Perk1Id(), 0) << "perk bytes belong to the normal layout";
}

TEST_F(LeaderboardsApiTest, LayoutsRoundTrip) {
    struct Case {
        const char* name;
        TestLoadout loadout;
        Bytes normal;
        Bytes arcade;
    };
    // A gun whose flag is off gives 0 whatever its id. 300 and -1 must give 0 too: a bare cast to
    // a byte would turn them into 44 and 255, which are different ids.
    const Case cases[] = {
        {"full",
         {true, 7, true, 3, PerkType::Apprentice, PerkType::WeaponExpert, {PerkType::Silence}},
         {7, 3, 1, 6},
         {7, 3, 17}},
        {"no secondary", {true, 5, false, 3, PerkType::None, PerkType::RockSteady, {}}, {5, 0, 0, 3}, {5, 0}},
        {"no primary", {false, 5, true, 2, PerkType::BigHead, PerkType::None, {}}, {0, 2, 10, 0}, {0, 2}},
        {"id that does not fit a byte",
         {true, 300, true, -1, PerkType::None, PerkType::None, {}},
         {0, 0, 0, 0},
         {0, 0}},
    };
    for (const Case& c : cases) {
        const Bytes normal = LoadoutExtensions::AsByteArray(c.loadout);
        const Bytes arcade = LoadoutExtensions::AsArcadeByteArray(c.loadout);
        EXPECT_EQ(normal, c.normal) << c.name;
        EXPECT_EQ(arcade, c.arcade) << c.name;

        // The layout is passed in, so the save's mode plays no part. Even all-zero bytes are
        // expected to be valid, because 0 stands for an empty place and not for an unknown id.
        const auto readNormal = LeaderboardEntry::FromExtraData(1, "a", 1, false, normal, false);
        EXPECT_EQ(readNormal.PrimaryWeaponId(), c.normal[0]) << c.name;
        EXPECT_EQ(readNormal.SecondaryWeaponId(), c.normal[1]) << c.name;
        EXPECT_EQ(readNormal.Perk1Id(), c.normal[2]) << c.name;
        EXPECT_EQ(readNormal.Perk2Id(), c.normal[3]) << c.name;
        EXPECT_TRUE(readNormal.HasValidExtraData()) << c.name;

        const auto readArcade = LeaderboardEntry::FromExtraData(1, "a", 1, false, arcade, true);
        EXPECT_EQ(readArcade.PrimaryWeaponId(), c.arcade[0]) << c.name;
        EXPECT_EQ(readArcade.SecondaryWeaponId(), c.arcade[1]) << c.name;
        EXPECT_EQ(readArcade.ArcadePerkIds(), Bytes(c.arcade.begin() + 2, c.arcade.end())) << c.name;
        EXPECT_TRUE(readArcade.HasValidExtraData()) << c.name;
    }
}

// Other players' extra data is read as written, ids this game does not know included; every read
// stays in bounds.
TEST_F(LeaderboardsApiTest, ExtraDataFromOtherGamesIsReadAsWritten) {
    struct Case {
        const char* name;
        Bytes data;
        bool arcade;
        Bytes guns;   // primary, secondary
        Bytes perks;  // perk 1, perk 2 (normal) or the arcade perks
        bool valid;
    };
    // The normal layout wants exactly four bytes: a single 4 leaves the rest 0, and six bytes give
    // the first four but count as invalid. The arcade layout needs two, and eight perks still
    // pass. Unknown ids such as perk 18 are kept although the row is invalid.
    const Case cases[] = {
        {"empty", {}, false, {0, 0}, {0, 0}, false},
        {"empty, arcade", {}, true, {0, 0}, {}, false},
        {"one byte", {4}, false, {4, 0}, {0, 0}, false},
        {"two bytes, arcade", {4, 2}, true, {4, 2}, {}, true},
        {"long", {1, 2, 3, 4, 5, 6}, false, {1, 2}, {3, 4}, false},
        {"unknown gun", {200, 9, 1, 2}, false, {200, 9}, {1, 2}, false},
        {"unknown perk", {1, 2, 18, 255}, false, {1, 2}, {18, 255}, false},
        {"unknown arcade perk", {1, 2, 3, 99, 4}, true, {1, 2}, {3, 99, 4}, false},
        {"more perks than our places",
         {1, 2, 1, 2, 3, 4, 5, 6, 7, 8},
         true,
         {1, 2},
         {1, 2, 3, 4, 5, 6, 7, 8},
         true},
    };
    for (const Case& c : cases) {
        const auto entry = LeaderboardEntry::FromExtraData(3, "other", 9, false, c.data, c.arcade);
        EXPECT_EQ(entry.PrimaryWeaponId(), c.guns[0]) << c.name;
        EXPECT_EQ(entry.SecondaryWeaponId(), c.guns[1]) << c.name;
        if (c.arcade) {
            EXPECT_EQ(entry.ArcadePerkIds(), c.perks) << c.name;
            EXPECT_EQ(entry.Perk1Id(), 0) << c.name;
        } else {
            EXPECT_EQ(entry.Perk1Id(), c.perks[0]) << c.name;
            EXPECT_EQ(entry.Perk2Id(), c.perks[1]) << c.name;
            EXPECT_TRUE(entry.ArcadePerkIds().empty()) << c.name;
        }
        EXPECT_EQ(entry.HasValidExtraData(), c.valid) << c.name;
        EXPECT_EQ(entry.Rank(), 3) << c.name;
    }
}

TEST_F(LeaderboardsApiTest, TheReaderFollowsTheGamesMode) {
    const Bytes data{1, 2, 3, 4};
    SetArcadeMode(true);
    // The mode is read while the entry is built, so this one keeps its arcade reading after the
    // flag is turned off. Bytes 3 and 4 are arcade perks here, perk 1 and perk 2 in the next
    // entry.
    const LeaderboardEntry arcade(1, "a", 1, false, data);
    SetArcadeMode(false);
    const LeaderboardEntry normal(1, "a", 1, false, data);
    EXPECT_EQ(arcade.ArcadePerkIds(), (Bytes{3, 4}));
    EXPECT_EQ(normal.Perk1Id(), 3);
    EXPECT_TRUE(normal.ArcadePerkIds().empty());
}

TEST_F(LeaderboardsApiTest, NoRowIsTheLocalPlayersBeforeTheUserIsKnown) {
    // No user id is set in this test, and ToEntries treats id 0 as nobody, even for the player's
    // own row.
    Post("mission_1", 10, {});
    const auto board =
        Await(LeaderboardsApi::GetLeaderboard({"mission_1", LeaderboardRequestType::GlobalTop, 10}));
    ASSERT_TRUE(board.has_value());
    ASSERT_EQ(board->EntryCount(), 1);
    EXPECT_FALSE(board->Entries()[0].IsLocalPlayer());
}

TEST_F(LeaderboardsApiTest, FriendsWithoutRowsGiveAnEmptyBoard) {
    const auto board =
        Await(LeaderboardsApi::GetLeaderboard({"mission_9", LeaderboardRequestType::Friends, 10}));
    ASSERT_TRUE(board.has_value());
    EXPECT_EQ(board->EntryCount(), 0);
}

TEST_F(LeaderboardsApiTest, PlatformErrorsGiveNoBoardAndNoRows) {
    // Posted before the failure is switched on, so the empty results below come from the error and
    // not from a board without rows.
    Post("mission_1", 10, {});
    Smeltry::OnlineService::SetFailure(Smeltry::OnlineOperation::ReadLeaderboard, true);
    const auto board =
        Await(LeaderboardsApi::GetLeaderboard({"mission_1", LeaderboardRequestType::GlobalTop, 10}));
    EXPECT_FALSE(board.has_value());
    EXPECT_TRUE(Await(LeaderboardsApi::GetAdditiveEntries({"mission_1", 0, 10})).empty());

    Smeltry::OnlineService::SetFailure(Smeltry::OnlineOperation::WriteLeaderboard, true);
    // Post asserts that the task finishes, which holds because PostScore waits for the answer
    // without looking at its error.
    Post("mission_1", 20, {});  // completes all the same
}

TEST_F(LeaderboardsApiTest, FakeRowsLookLikeABoard) {
    // The fixed seed makes the rows repeat from run to run. It matters only while the store is
    // empty, because GetLeaderboard generates nothing when rows are there.
    Smeltry::Random::InitState(7);
    const auto board =
        Await(LeaderboardsApi_Fake::GetLeaderboard({"mission_1", LeaderboardRequestType::GlobalTop, 8}));
    ASSERT_TRUE(board.has_value());
    // The request limits the copy handed out, while the store holds the full batch of 20.
    ASSERT_EQ(board->EntryCount(), 8);
    const auto& all = LeaderboardsApi_Fake::Entries();
    ASSERT_EQ(all.size(), 20u);
    EXPECT_EQ(all[0].UserName(), "Fake Grimwarden");
    int locals = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].UserName().rfind("Fake ", 0), 0u);
        EXPECT_EQ(all[i].Rank(), static_cast<int>(i) + 1);
        if (i > 0) {
            EXPECT_GT(all[i].Score(), all[i - 1].Score());
            EXPECT_LT(all[i].Score() - all[i - 1].Score(), 500);
        }
        // Equal perks are allowed just when both places are empty.
        EXPECT_TRUE(all[i].Perk1Id() != all[i].Perk2Id() || all[i].Perk1Id() == 0);
        EXPECT_TRUE(LeaderboardEntry::IsKnownGunId(all[i].PrimaryWeaponId()));
        locals += all[i].IsLocalPlayer() ? 1 : 0;
    }
    EXPECT_EQ(locals, 1);
    const auto more = Await(LeaderboardsApi_Fake::GetAdditionalEntries({"mission_1", 20, 5}));
    ASSERT_EQ(more.size(), 5u);
    // The second batch goes behind the first 20 rows, so its ranks start at 21.
    EXPECT_EQ(more[0].Rank(), 21);
}

}  // namespace
}  // namespace Grimhollow::Platform
