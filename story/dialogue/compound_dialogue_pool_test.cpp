/*
 * Checks how a single pool and a compound of pools hand out entries, using collections generated
 * as JSON text. The fixture gives the one line of each entry a running id, so an expected draw can
 * be written as a number. Both kinds of pool are drawn from through IDialoguePool. Draws change
 * the loaded pools themselves, so a compound built later over the same pools sees what earlier
 * draws left, unless the pools are initialized again.
 */
#include "story/dialogue/compound_dialogue_pool.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "engine/math/random.h"
#include "story/dialogue/dialogue_test_support.h"

namespace Grimhollow::Dialogue {
namespace {

// Pools of one-line entries whose line ids name the entry.
class PoolFixture : public Testing::DialogueFixture {
  protected:
    // Ids run on across the pools of one call: {{300, 4}, {300, 1}} gives 100 to 103 to the first
    // pool and 104 to the second. Each call starts again at 100, so `name` has to differ between
    // two calls in one test, or the second would write to the paths of the first.
    Config::DialoguePoolCollection* MakePools(const std::vector<std::pair<int, int>>& poolsOfEntries,
                                              bool autoRefresh, const std::string& name = "Pools") {
        std::string pools;
        int id = 100;
        for (const auto& [poolId, entries] : poolsOfEntries) {
            std::string sources;
            for (int e = 0; e < entries; ++e, ++id) {
                const std::string path = "Game/Dialogue/" + name + std::to_string(id) + ".asset.json";
                Write(path, R"({"type": "DialogueLinesConfig", "fields": {"dialogueLines": [{"id": )" +
                                std::to_string(id) + "}]}}");
                sources += std::string(sources.empty() ? "" : ",") + R"({"path": ")" + path + R"("})";
            }
            pools += std::string(pools.empty() ? "" : ",") + R"({"dialoguePoolId": )" +
                     std::to_string(poolId) + R"(, "autoRefresh": )" + (autoRefresh ? "true" : "false") +
                     R"(, "sourceLineConfigs": [)" + sources + "]}";
        }
        return Load<Config::DialoguePoolCollection>(
            "Game/Dialogue/" + name + ".asset.json",
            R"({"type": "DialoguePoolCollection", "fields": {"pools": [)" + pools + "]}}");
    }
    // Returns 0 when no line came back, which can't be mistaken for an entry because ids start at
    // 100; `drawn` carries the pool's own answer.
    static std::uint32_t Draw(IDialoguePool& pool, bool& drawn) {
        std::span<const DialogueLine> lines;
        drawn = pool.TryGetNextDialogue(lines);
        return lines.empty() ? 0 : lines[0].id;
    }
};

class DialoguePoolTest : public PoolFixture {};
class CompoundDialoguePoolTest : public PoolFixture {};

TEST_F(DialoguePoolTest, EveryEntryOncePerCycleAndTheEndOfAPoolWithoutRefresh) {
    struct Case {
        bool autoRefresh;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.autoRefresh ? "auto-refresh" : "no refresh");
        auto* pools = MakePools({{300, 3}}, c.autoRefresh, c.autoRefresh ? "On" : "Off");
        ASSERT_NE(pools, nullptr);
        DialoguePool& pool = pools->Pools()[0];
        std::vector<std::uint32_t> cycle;
        bool drawn = false;
        for (int i = 0; i < 3; ++i) {
            cycle.push_back(Draw(pool, drawn));
            EXPECT_TRUE(drawn);
        }
        EXPECT_EQ(std::set<std::uint32_t>(cycle.begin(), cycle.end()),
                  (std::set<std::uint32_t>{100, 101, 102}));
        if (c.autoRefresh) {
            // The draw of the last entry has already refilled the pool, so three are left before a
            // fourth draw is made.
            EXPECT_EQ(pool.RemainingLineCount(), 3) << "a new shuffled cycle starts";
            std::set<std::uint32_t> next;
            for (int i = 0; i < 3; ++i) next.insert(Draw(pool, drawn));
            EXPECT_EQ(next.size(), 3u);
            continue;
        }
        EXPECT_EQ(Draw(pool, drawn), 0u);
        EXPECT_FALSE(drawn);
        EXPECT_TRUE(pool.GetRemainingLines().empty());
        pool.RefreshContent();
        std::vector<std::uint32_t> again;
        for (int i = 0; i < 3; ++i) again.push_back(Draw(pool, drawn));
        EXPECT_EQ(again, cycle) << "the same order, not reshuffled";
    }
}

TEST_F(CompoundDialoguePoolTest, DrawsInProportionToWhatEachPoolHasLeftAndRefillsFromIt) {
    // A global pool with four entries left and a mission pool with one: the mission entry comes
    // first about one time in five.
    auto* pools = MakePools({{300, 4}, {300, 1}}, true);
    ASSERT_NE(pools, nullptr);
    const PoolHandle global{pools, 0};
    const PoolHandle mission{pools, 1};
    int missionFirst = 0;
    constexpr int kRuns = 2000;
    for (int run = 0; run < kRuns; ++run) {
        CompoundDialoguePool compound;
        compound.AddPool(global);
        compound.AddPool(mission);
        bool drawn = false;
        if (Draw(compound, drawn) == 104) ++missionFirst;
        // The pools outlive the compound, so both are reset before the next run. With three global
        // lines left after a global draw, the mission entry would come first one time in four.
        global.Get()->Init();
        mission.Get()->Init();
    }
    // 2000 runs at one in five give 400 expected hits with a standard deviation of about 18, so
    // accepting 340 to 460 leaves more than three deviations on either side.
    EXPECT_NEAR(missionFirst, kRuns / 5, 60);

    CompoundDialoguePool compound;
    compound.AddPool(global);
    compound.AddPool(mission);
    std::multiset<std::uint32_t> firstFive;
    bool drawn = false;
    for (int i = 0; i < 5; ++i) firstFive.insert(Draw(compound, drawn));
    EXPECT_EQ(firstFive, (std::multiset<std::uint32_t>{100, 101, 102, 103, 104}));
    // Both pools started new cycles on the way, so the refill holds five slots again.
    EXPECT_EQ(compound.PoolSlots().size(), 5u);
}

TEST_F(CompoundDialoguePoolTest, UsedUpPoolsLeaveNoSlots) {
    auto* pools = MakePools({{300, 2}, {300, 1}}, false);
    ASSERT_NE(pools, nullptr);
    CompoundDialoguePool compound;
    compound.AddPool({pools, 0});
    compound.AddPool({pools, 1});
    bool drawn = false;
    for (int i = 0; i < 3; ++i) {
        Draw(compound, drawn);
        EXPECT_TRUE(drawn);
    }
    // The slots are gone as soon as the third draw takes the last entry; the fourth then fails
    // instead of starting over.
    EXPECT_TRUE(compound.PoolSlots().empty());
    EXPECT_EQ(Draw(compound, drawn), 0u);
    EXPECT_FALSE(drawn);
}

}  // namespace
}  // namespace Grimhollow::Dialogue
