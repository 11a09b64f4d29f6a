/*
 * Loads shop pools from JSON written by the tests and checks what can be drawn from them: shares
 * by weight, removal of earlier picks, the percentage text and the entry found for a given roll.
 * The fixture writes the files that entries refer to, then the pool itself, and hands back the
 * loaded asset. The draw tests keep one order: Init sets up the remaining entries, a Remove call
 * thins them out, and only then is an entry drawn or the remainder inspected.
 */
#include "core/config/arcade_shop_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/config_test_support.h"
#include "engine/math/random.h"

namespace Grimhollow::Config {
namespace {

class ArcadeShopPoolFixture : public Testing::ConfigFixture {
  protected:
    // An upgrade pool over two time upgrades, "A" and "B", with the entries given as JSON.
    ArcadeUpgradeChoice* UpgradePool(const std::string& entries) {
        // Both files are written before the pool is loaded, because its entries refer to them by
        // path.
        Write("Upgrades/A.asset.json", R"({"type": "TimeUpgradeConfig", "fields": {"extraTime": 30}})");
        Write("Upgrades/B.asset.json", R"({"type": "MedPackUpgradeConfig", "fields": {"extraMedPacks": 1}})");
        return Load<ArcadeUpgradeChoice>(
            "Pools/Upgrades.asset.json",
            R"({"type": "ArcadeUpgradeChoice", "fields": {"configsPool": [)" + entries + "]}}");
    }
    // Builds one entry per weight, in order, so weights[i] belongs to the mission with guid "m"
    // plus i. Apart from weight and mission the entries are alike, which leaves the guid to tell
    // them apart.
    ArcadeMissionChoice* MissionPool(const std::vector<float>& weights) {
        std::string entries;
        for (std::size_t i = 0; i < weights.size(); ++i) {
            const std::string path = "Missions/M" + std::to_string(i) + ".asset.json";
            // A later pool writes the same text to the same path, so a mission kept from an
            // earlier load still has the guid expected here.
            Write(path, R"({"type": "MissionConfig", "fields": {"guid": "m)" + std::to_string(i) + R"("}})");
            if (i > 0) entries += ",";
            // to_string writes six decimals: 0.1f becomes 0.100000 and reads back as 0.1f, but a
            // weight below 0.0000005 would turn into 0.
            entries += R"({"weight": )" + std::to_string(weights[i]) + R"(, "missionConfig": {"path": ")" +
                       path +
                       R"("}, "extraTime": 20, "percentageMultiplier": 10, "currency": "TP", "cost": 5})";
        }
        // Each pool a file of its own: the asset database keeps what it loaded by path.
        return Load<ArcadeMissionChoice>(
            "Pools/Missions" + std::to_string(++poolCount) + ".asset.json",
            R"({"type": "ArcadeMissionChoice", "fields": {"configsPool": [)" + entries + "]}}");
    }
    int poolCount = 0;
    static std::string Guid(const ArcadeMissionConfig& config) { return config.MissionConfig()->Guid(); }
};

class ArcadeUpgradeChoiceTest : public ArcadeShopPoolFixture {};
class ArcadeMissionChoiceTest : public ArcadeShopPoolFixture {};

TEST_F(ArcadeUpgradeChoiceTest, DrawsEachEntryByItsShareOfTheWeight) {
    ArcadeUpgradeChoice* pool = UpgradePool(
        R"({"weight": 1, "upgrade": {"path": "Upgrades/A.asset.json"}, "currency": "TP", "cost": 5},
           {"weight": 1, "upgrade": {"path": "Upgrades/B.asset.json"}, "currency": "Lives", "cost": 1},
           {"weight": 2, "upgrade": {"path": "Upgrades/A.asset.json"}, "currency": "Free"})");
    ASSERT_NE(pool, nullptr);
    // A fixed seed makes the counts the same on every run.
    Smeltry::Random::InitState(1234);
    int counts[3] = {0, 0, 0};
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        // Init and the removal run again before each draw, here with no earlier picks, so all
        // three entries compete every time.
        pool->Init();
        pool->RemoveUnwantedConfigsFromPool({});
        const ArcadeUpgradeConfig pick = pool->GetRandomConfigFromPool();
        // Counts by currency, not by upgrade: the first and third entries share upgrade A and
        // differ only in currency.
        ++counts[pick.Currency() == ArcadeCurrency::TP      ? 0
                 : pick.Currency() == ArcadeCurrency::Lives ? 1
                                                            : 2];
    }
    // The weights 1, 1 and 2 add up to 4, so 4000 draws should give about 1000, 1000 and 2000. The
    // tolerance of 200 is more than six standard deviations, which are about 27 and 32 here.
    EXPECT_NEAR(counts[0], kDraws / 4, kDraws / 20);
    EXPECT_NEAR(counts[1], kDraws / 4, kDraws / 20);
    EXPECT_NEAR(counts[2], kDraws / 2, kDraws / 20);
}

TEST_F(ArcadeUpgradeChoiceTest, AnEarlierPickTakesOutItsItemOnlyInItsOwnCurrency) {
    ArcadeUpgradeChoice* pool = UpgradePool(
        R"({"weight": 1, "upgrade": {"path": "Upgrades/A.asset.json"}, "currency": "TP", "cost": 5},
           {"weight": 1, "upgrade": {"path": "Upgrades/A.asset.json"}, "currency": "Free"},
           {"weight": 1, "upgrade": {"path": "Upgrades/B.asset.json"}, "currency": "TP", "cost": 3})");
    ASSERT_NE(pool, nullptr);
    pool->Init();
    // A copy, so it stays usable after the second Init sets the remaining entries up again.
    const ArcadeUpgradeConfig earlier = pool->RemainingConfigs()[0];
    pool->Init();
    pool->RemoveUnwantedConfigsFromPool({earlier});
    // Only A for TP goes. A for Free has the same item but another currency, B for TP the same
    // currency but another item; their weights of 1 each leave 2.
    ASSERT_EQ(pool->RemainingConfigs().size(), 2u);
    EXPECT_EQ(pool->RemainingConfigs()[0].Currency(), ArcadeCurrency::Free);
    EXPECT_EQ(pool->RemainingConfigs()[0].Upgrade(), earlier.Upgrade());
    EXPECT_EQ(pool->RemainingConfigs()[1].Cost(), 3);
    EXPECT_FLOAT_EQ(pool->RemainingWeight(), 2.0f);
}

TEST_F(ArcadeUpgradeChoiceTest, TotalWeightWritesEachEntrysShare) {
    ArcadeUpgradeChoice* pool = UpgradePool(R"({"weight": 1, "upgrade": {"path": "Upgrades/A.asset.json"}},
                       {"weight": 3, "upgrade": {"path": "Upgrades/B.asset.json"}})");
    ASSERT_NE(pool, nullptr);
    // Comes before the checks of the text, since this call is expected to write the chances: 1 of
    // 4 is 25.00%, 3 of 4 is 75.00%.
    EXPECT_FLOAT_EQ(pool->TotalWeight(), 4.0f);
    EXPECT_EQ(pool->ConfigsPool()[0].DisplayedChances(), "25.00%");
    EXPECT_EQ(pool->ConfigsPool()[1].DisplayedChances(), "75.00%");
}

TEST_F(ArcadeMissionChoiceTest, LevelsPlayedOrOfferedAlreadyAreNotDrawn) {
    ArcadeMissionChoice* pool = MissionPool({1, 1});
    ASSERT_NE(pool, nullptr);
    pool->Init();
    Config::MissionConfig* first = pool->RemainingConfigs()[0].MissionConfig();
    Config::MissionConfig* second = pool->RemainingConfigs()[1].MissionConfig();
    pool->RemoveUnwantedMissionsFromPool({first});
    // With m0 taken out, each draw must give m1; drawing twenty times also shows that a draw
    // leaves its entry in the pool.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Guid(pool->GetRandomConfigFromPool()), "m1");
    EXPECT_FLOAT_EQ(pool->GetRandomConfigFromPool().ExtraTime(), 20.0f);

    pool->Init();
    // Both missions are named, so nothing is left and the next draw has to throw.
    pool->RemoveUnwantedMissionsFromPool({first, second});
    EXPECT_TRUE(pool->RemainingConfigs().empty());
    // Caught by hand because the message is checked along with the type; a draw that returns
    // reaches ADD_FAILURE.
    try {
        (void)pool->GetRandomConfigFromPool();
        ADD_FAILURE() << "an emptied pool drew an entry";
    } catch (const Smeltry::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Could not find a random perk from the pool.");
    }
}

TEST_F(ArcadeMissionChoiceTest, EveryRollUpToTheRemainingWeightLandsOnAnEntryWithWeight) {
    struct Case {
        std::vector<float> weights;
        bool topRoll;  // else a roll of 0
        std::string expected;
    };
    // Three tenths taken off one by one leave a hair above 0 of a roll at the very top.
    const Case cases[] = {
        {{0.1f, 0.1f, 0.1f}, true, "m2"},
        {{0.1f, 0.1f, 0.1f, 0.0f}, true, "m2"},
        {{0.0f, 1.0f}, false, "m0"},
        {{1.0f, 1.0f}, true, "m1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weights.size());
        ArcadeMissionChoice* pool = MissionPool(c.weights);
        ASSERT_NE(pool, nullptr);
        pool->Init();
        pool->RemoveUnwantedMissionsFromPool({});
        // The top roll is the pool's own float sum, not a literal, so it carries the same rounding
        // as the weights. For the weights 1 and 1 it is 2: taking off the first leaves 1, which
        // falls to the second entry, m1.
        const float roll = c.topRoll ? pool->RemainingWeight() : 0.0f;
        EXPECT_EQ(Guid(pool->GetConfigForRoll(roll)), c.expected);
    }
}

}  // namespace
}  // namespace Grimhollow::Config
