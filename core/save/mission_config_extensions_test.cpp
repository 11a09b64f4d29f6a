/*
 * Checks how the next target follows from a mission's time limit, its rank times and the saved
 * best. Each case loads a small mission from JSON text under its own GUID, stores a best time
 * through the normal completion path and then queries it. The order matters, as storing a best for
 * one mission drops the entries of the others.
 */
#include "core/save/mission_config_extensions.h"

#include <gtest/gtest.h>

#include "core/save/save_test_support.h"

namespace Grimhollow::Utils {
namespace {

class MissionConfigExtensionsTest : public Save::Testing::SaveFixture {
  protected:
    // A mission with a 120 s time trial and the rank times C 300, B 200, A 110, S 60.
    Config::MissionConfig& Mission(const std::string& guid, bool withRanks = true) {
        // The GUID goes into the asset path, the mission and its task, so several missions can
        // exist in one test. Without ranks the list is empty, which leads to the branch that
        // answers the best itself.
        auto* mission = Load<Config::MissionConfig>(
            "Missions/" + guid + ".asset.json", R"({"type": "MissionConfig", "fields": {"guid": ")" + guid +
                                                    R"(", "missionRankConfig": {"rankTimes": )" +
                                                    (withRanks ? "[300, 200, 110, 60]" : "[]") +
                                                    R"(}, "missionTasks": [{"type": "TimeTrialMissionTask",
                                                        "fields": {"guid": "t-)" +
                                                    guid + R"(", "timeLimit": 120}}]}})");
        // Throws because gtest's fatal assertions only work in functions that return void.
        if (mission == nullptr) throw std::runtime_error("the mission did not load");
        return *mission;
    }
    void Best(Config::MissionConfig& mission, float time) {
        Save::SaveGameData& game = *Save::SaveGameData::Instance();
        std::vector<Config::MissionConfig*> missions{&mission};
        // Init gets just this one mission, so it creates its entry and removes those of earlier
        // missions. The completion below needs that entry to exist.
        game.MissionData().Init(missions);
        Save::MissionTime run;
        run.RecordFinalTime(time);
        if (time > 0.0f) game.MissionData().TryGetMissionDataEntry(mission.Guid())->NotifyCompletion(run);
    }
};

// Walks through the branches from slowest to fastest, then the mission without rank times and the
// one without a record. Each result is checked before the next call to Best.
TEST_F(MissionConfigExtensionsTest, TheNextTargetIsTheMissionsTargetThenTheNextBetterRank) {
    Config::MissionConfig& b = Mission("b");
    Best(b, 150.0f);  // above the target of 120
    EXPECT_EQ(MissionConfigExtensions::GetTargetTimeForUser(b), 120.0f);

    Config::MissionConfig& brank = Mission("brank");
    Best(brank, 115.0f);  // below the target, rank B: aim for the A time
    EXPECT_EQ(MissionConfigExtensions::GetTargetTimeForUser(brank), 110.0f);
    EXPECT_TRUE(MissionConfigExtensions::HasUserAchievedMissionTargetTime(brank));

    Config::MissionConfig& arank = Mission("arank");
    Best(arank, 100.0f);  // rank A: the best itself
    EXPECT_EQ(MissionConfigExtensions::GetTargetTimeForUser(arank), 100.0f);

    Config::MissionConfig& unranked = Mission("unranked", false);
    Best(unranked, 90.0f);
    EXPECT_EQ(MissionConfigExtensions::GetTargetTimeForUser(unranked), 90.0f);

    // Best is not called for this one, so the save has no entry for it: the best reads -1 and the
    // target falls back to the time limit of 120.
    Config::MissionConfig& unplayed = Mission("unplayed");
    EXPECT_EQ(MissionConfigExtensions::GetUserPersonalBest(unplayed), -1.0f);
    EXPECT_EQ(MissionConfigExtensions::GetTargetTimeForUser(unplayed), 120.0f);
    float best = 0.0f;
    EXPECT_FALSE(MissionConfigExtensions::TryGetUserPersonalBest(unplayed, best));
    EXPECT_FALSE(MissionConfigExtensions::DoesUserHavePersonalBest(unplayed));
}

}  // namespace
}  // namespace Grimhollow::Utils
