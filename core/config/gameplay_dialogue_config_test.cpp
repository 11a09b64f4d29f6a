/*
 * Checks the chatter chances from loading to rolling, and that loaded dialogue pools start afresh.
 * Tests that load write JSON into a content root and read it back through AssetDatabase, so field
 * names, defaults and the step after deserialising are exercised together. Other tests build the
 * configs in memory to reach Init and CheckChance directly. The random state is seeded before
 * anything rolls or shuffles, which keeps a run repeatable.
 */
#include "core/config/gameplay_dialogue_config.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/config/dialogue_pool_collection.h"
#include "core/register_types.h"
#include "engine/data/asset_database.h"
#include "engine/data/content_exception.h"
#include "engine/math/random.h"
#include "engine/object/exceptions.h"
#include "engine/testing/content_root_fixture.h"
#include "foundation/register_types.h"

namespace Grimhollow::Config {
namespace {

using Dialogue::DialoguePoolId;
// Cast from the same bare numbers that the JSON below stores, so the tests also pin the stored
// values to their situations.
constexpr auto kOutOfTime = static_cast<DialoguePoolId>(600);
constexpr auto kFirstTimeWarning = static_cast<DialoguePoolId>(605);
constexpr auto kZombieKilled = static_cast<DialoguePoolId>(300);

class GameplayDialogueConfigTest : public Smeltry::Testing::ContentRootFixture {
  protected:
    void SetUp() override {
        ContentRootFixture::SetUp();
        // Types are registered before a test loads a file that names them.
        RegisterFoundationTypes();
        RegisterCoreTypes();
        Smeltry::Random::InitState(1234);
    }
};

TEST_F(GameplayDialogueConfigTest, LoadsEventConfigsWithTheirDefaults) {
    Write("Game/Configs/Chatter.asset.json",
          R"({"type": "GameplayDialogueConfig", "fields": {"eventConfigs": [
        {"eventType": 600},
        {"eventType": 605, "initialChancePercentage": 70, "chanceIncreasePercentage": 5,
         "chanceDecreasePercentage": 30}
      ]}})");
    auto* config = dynamic_cast<GameplayDialogueConfig*>(
        Smeltry::AssetDatabase::LoadAtPath("Game/Configs/Chatter.asset.json"));
    ASSERT_NE(config, nullptr);
    // The JSON gives no currentChance, so it stays 0 until Init copies the initial chance: 20 by
    // default for 600, and the stored 70 for 605.
    config->Init();
    GameplayDialogueConfig::EventConfig* event = nullptr;
    ASSERT_TRUE(config->TryGetEventConfig(kOutOfTime, event));
    EXPECT_FLOAT_EQ(event->initialChancePercentage, 20);
    EXPECT_FLOAT_EQ(event->chanceIncreasePercentage, 10);
    EXPECT_FLOAT_EQ(event->chanceDecreasePercentage, 50);
    EXPECT_FLOAT_EQ(event->currentChance, 20);
    ASSERT_TRUE(config->TryGetEventConfig(kFirstTimeWarning, event));
    EXPECT_FLOAT_EQ(event->currentChance, 70);
    // The pointer still holds the config found for 605, so the null check below proves that a
    // failed lookup clears it.
    EXPECT_FALSE(config->TryGetEventConfig(kZombieKilled, event));
    EXPECT_EQ(event, nullptr);
}

TEST_F(GameplayDialogueConfigTest, AFileWithAnEventTypeTwiceFailsToLoad) {
    Write(
        "Game/Configs/Twice.asset.json",
        R"({"type": "GameplayDialogueConfig", "fields": {"eventConfigs": [{"eventType": 300}, {"eventType": 300}]}})");
    try {
        Smeltry::AssetDatabase::LoadAtPath("Game/Configs/Twice.asset.json");
        // Reached only if the load succeeds, which would otherwise let the test pass without
        // checking anything.
        ADD_FAILURE() << "no exception";
    } catch (const Smeltry::ContentException& e) {
        EXPECT_EQ(e.File(), "Game/Configs/Twice.asset.json") << "the error names the file";
        EXPECT_EQ(e.Reason(), "An item with the same key has already been added. Key: ZombieKilled")
            << "the key reads as its event type";
    }
}

// Built in memory, so OnAfterDeserialize does not run and the duplicate gets as far as Init
// instead of being refused.
TEST_F(GameplayDialogueConfigTest, InitKeepsTheFirstConfigOfAnEventTypeAndRestartsChances) {
    GameplayDialogueConfig config;
    config.eventConfigs.resize(2);
    config.eventConfigs[0].eventType = kZombieKilled;
    config.eventConfigs[0].initialChancePercentage = 35;
    config.eventConfigs[1].eventType = kZombieKilled;
    config.eventConfigs[1].initialChancePercentage = 90;
    config.Init();
    GameplayDialogueConfig::EventConfig* event = nullptr;
    ASSERT_TRUE(config.TryGetEventConfig(kZombieKilled, event));
    // Compares addresses, since the lookup must give the stored config and not a copy for chance
    // changes to last.
    EXPECT_EQ(event, &config.eventConfigs[0]);
    EXPECT_FLOAT_EQ(event->currentChance, 35);

    // Stands for a chance that rolls have moved; the second Init must bring it back to 35.
    event->currentChance = 3;
    config.Init();
    EXPECT_FLOAT_EQ(config.eventConfigs[0].currentChance, 35);
}

TEST(GameplayDialogueConfigEventConfigTest, CheckChanceMovesTheRunningChance) {
    struct Case {
        float current;
        bool arcade;
        bool spoken;
        float after;
    };
    // A chance of 100 always speaks and one of 0 never does, whatever the roll.
    const Case cases[] = {
        {100, false, true, 50},
        {100, true, true, 0},
        {0, false, false, 10},
        {0, true, false, 10},
    };
    Smeltry::Random::InitState(7);
    for (const Case& c : cases) {
        GameplayDialogueConfig::EventConfig event;
        event.currentChance = c.current;
        // With the default steps, 100 - 50 leaves 50, and arcade mode's doubled step leaves 100 -
        // 100 = 0. A failure adds 10 in both modes, because arcade mode changes only the decrease.
        EXPECT_EQ(event.CheckChance(c.arcade), c.spoken) << c.current;
        EXPECT_FLOAT_EQ(event.currentChance, c.after) << c.current;
    }
}

TEST(GameplayDialogueConfigEventConfigTest, WithTheDefaultsASuccessSilencesThenTheChanceClimbs) {
    Smeltry::Random::InitState(99);
    GameplayDialogueConfig::EventConfig event;
    event.Init();
    int successes = 0;
    for (int roll = 0; roll < 200; ++roll) {
        // Kept because CheckChance overwrites the chance that the expected value is worked out
        // from.
        const float before = event.currentChance;
        const bool spoken = event.CheckChance(false);
        if (spoken) {
            ++successes;
            // The same floor as the clamp: from 20 a success gives max(0, -30) = 0.
            EXPECT_FLOAT_EQ(event.currentChance, std::max(0.0f, before - 50));
        } else {
            EXPECT_FLOAT_EQ(event.currentChance, std::min(100.0f, before + 10));
        }
        EXPECT_GE(event.currentChance, 0);
        EXPECT_LE(event.currentChance, 100);
    }
    // Certain for any seed: eight failures in a row would lift the chance from 20 to 100, and the
    // ninth roll would then have to succeed.
    EXPECT_GT(successes, 0);
}

TEST_F(GameplayDialogueConfigTest, PoolCollectionStartsEveryPoolAfreshWhenLoaded) {
    for (const char* name : {"A", "B", "C", "D"}) {
        Write(
            std::string("Game/Dialogue/") + name + ".asset.json",
            R"({"type": "DialogueLinesConfig", "fields": {"dialogueLines": [{"id": 1, "subtitlesLine": "Hi"}]}})");
    }
    // The first pool stores nextIndex 3 on purpose, so reading 0 after the load shows that Init
    // ran. The second has no line configs, so Init must also cope with an empty pool.
    Write("Game/Dialogue/Pools.asset.json", R"({"type": "DialoguePoolCollection", "fields": {"pools": [
        {"dialoguePoolId": 300, "nextIndex": 3, "sourceLineConfigs": [
          {"path": "Game/Dialogue/A.asset.json"}, {"path": "Game/Dialogue/B.asset.json"},
          {"path": "Game/Dialogue/C.asset.json"}, {"path": "Game/Dialogue/D.asset.json"}]},
        {"dialoguePoolId": 605, "autoRefresh": false, "hubRefresh": true}
      ]}})");
    auto* pools = dynamic_cast<DialoguePoolCollection*>(
        Smeltry::AssetDatabase::LoadAtPath("Game/Dialogue/Pools.asset.json"));
    ASSERT_NE(pools, nullptr);
    ASSERT_EQ(pools->Pools().size(), 2u);
    const auto& first = pools->Pools()[0];
    EXPECT_EQ(first.nextIndex, 0);
    // Orders the entries by address, so two lists compare equal when they hold the same configs in
    // whatever order the shuffle left them. It takes its argument by value and leaves the pool's
    // own order alone.
    auto sorted = [](std::vector<Smeltry::Ref<DialogueLinesConfig>> v) {
        std::vector<DialogueLinesConfig*> raw;
        for (auto& r : v) raw.push_back(r.Get());
        std::sort(raw.begin(), raw.end());
        return raw;
    };
    EXPECT_EQ(sorted(first.currentLineConfigs), sorted(first.sourceLineConfigs));
    EXPECT_EQ(first.sourceLineConfigs[0]->DialogueLines().at(0).SubtitlesLine(), "Hi");
    // Absent from the JSON, so this is the line's default delay.
    EXPECT_FLOAT_EQ(first.sourceLineConfigs[0]->DialogueLines().at(0).InitialDelay(), 0.3f);
    EXPECT_TRUE(first.autoRefresh);
    EXPECT_EQ(pools->Pools()[1].DialoguePoolId(), kFirstTimeWarning);
    EXPECT_TRUE(pools->Pools()[1].HubRefresh());
    EXPECT_FALSE(pools->Pools()[1].autoRefresh);
}

}  // namespace
}  // namespace Grimhollow::Config
