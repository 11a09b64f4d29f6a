#include "core/save/mission_task_data.h"

#include <gtest/gtest.h>

namespace Grimhollow::Save {
namespace {

class Task final : public Gameplay::MissionTasks::IMissionTask {
  public:
    explicit Task(std::string id) : guid(std::move(id)) {}
    const std::string& Guid() const override { return guid; }
    std::string guid;
};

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
    EXPECT_FALSE(tasks.IsTaskFreshlyCompleted(headshots));
    tasks.CashInTask(loot);
    tasks.CashInTask(loot);
    tasks.StampTask(headshots);
    EXPECT_EQ(tasks.CashedTasks(), std::vector<std::string>{"t-2"});
    EXPECT_EQ(tasks.UncashedTaskIds(), std::vector<std::string>{"t-1"});
    EXPECT_EQ(tasks.UnstampedTasks(), std::vector<std::string>{"t-2"});
}

}  // namespace
}  // namespace Grimhollow::Save
