/*
 * Runs two stub tasks through completion, cashing in and stamping, and checks that repeated calls
 * leave the lists as they were.
 */
#include "core/save/mission_task_data.h"

#include <gtest/gtest.h>

#include "core/config/i_mission_task_tracker.h"

namespace Grimhollow::Save {
namespace {

// The least a task needs to be: the data class reads only its GUID, so the other overrides return
// empty values or null.
class Task final : public Gameplay::MissionTasks::IMissionTask {
  public:
    explicit Task(std::string id) : guid(std::move(id)) {}
    const std::string& Guid() const override { return guid; }
    Config::Npc Npc() const override { return {}; }
    Config::UnlockConfig* UnlockConfig() const override { return nullptr; }
    std::unique_ptr<Gameplay::MissionTasks::IMissionTaskTracker> CreateTracker() const override {
        return nullptr;
    }
    std::string GetDescription() const override { return {}; }
    std::string GetName() const override { return {}; }
    std::string GetRewardShort() const override { return {}; }
    std::string GetRewardLong() const override { return {}; }
    std::string guid;
};

// Two tasks take different paths, t-1 stamped and t-2 cashed in, so each leftover list must hold
// exactly the other one.
TEST(MissionTaskDataTest, AFreshCompletionIsReportedOnceAndRepeatsChangeNothing) {
    MissionTaskData tasks;
    const Task headshots("t-1");
    const Task loot("t-2");
    tasks.CompleteTask(headshots);
    tasks.CompleteTask(headshots);
    tasks.CompleteTask(loot);
    EXPECT_EQ(tasks.CompleteTasks(), (std::vector<std::string>{"t-1", "t-2"}));
    EXPECT_TRUE(tasks.IsTaskCompleted(headshots));
    EXPECT_TRUE(tasks.IsTaskFreshlyCompleted(headshots));
    // The first question consumed the mark, so the same one now gets false although the task stays
    // completed.
    EXPECT_FALSE(tasks.IsTaskFreshlyCompleted(headshots));
    tasks.CashInTask(loot);
    tasks.CashInTask(loot);
    tasks.StampTask(headshots);
    EXPECT_EQ(tasks.CashedTasks(), std::vector<std::string>{"t-2"});
    // Completed t-1 and t-2 minus cashed t-2 leaves t-1.
    EXPECT_EQ(tasks.UncashedTaskIds(), std::vector<std::string>{"t-1"});
    EXPECT_EQ(tasks.UnstampedTasks(), std::vector<std::string>{"t-2"});
}

}  // namespace
}  // namespace Grimhollow::Save
