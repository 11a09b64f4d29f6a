/*
 * Runs the real path from a forced kill, through the story component and the task service, to a
 * task that needs two different identities. It shows that identities count rather than the number
 * of kills, and that a zombie without the component adds nothing.
 */
#include "combat/enemies/special_task_zombie.h"

#include <gtest/gtest.h>

#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_logic.h"
#include "combat/enemies/zombie_rig.h"
#include "scoring/tasks/mission_task_test_support.h"
#include "scoring/tasks/special_zombie_mission_task.h"

namespace Grimhollow::Gameplay::Enemies {
namespace {

using TaskZombie = SpecialTaskZombie::TaskZombie;

// The real task service with one task: kill the mother and the father in one run.
class SpecialTaskZombieTest : public MissionTasks::Testing::MissionTaskFixture {
  protected:
    ZombieRig* MakeStoryZombie(const char* name, TaskZombie who) {
        ZombieRig* rig = MakeZombie(name);
        auto* story = rig->Logic()->GetTrellin()->AddComponent<SpecialTaskZombie>();
        // The health is set after the component is added but before a frame runs, in time for
        // Start to subscribe to it.
        story->health = rig->Logic()->Health();
        story->taskZombie = who;
        container->InjectTo(story);
        rig->SetActive();
        RunFrames(1);
        return rig;
    }

    // The test adds a single task, so its tracker is the first.
    bool TaskComplete() const { return tasks->MissionTaskTrackers().at(0)->IsComplete(); }
};

TEST_F(SpecialTaskZombieTest, EachStoryZombieIsReportedByItsNameWhenItDies) {
    AddTask<MissionTasks::SpecialZombieMissionTask>("family", [](MissionTasks::SpecialZombieMissionTask& t) {
        t.zombies = {TaskZombie::Mother, TaskZombie::Father};
    });
    StartTasks();
    ZombieRig* mother = MakeStoryZombie("Mother", TaskZombie::Mother);
    ZombieRig* secondMother = MakeStoryZombie("Mother2", TaskZombie::Mother);
    ZombieRig* father = MakeStoryZombie("Father", TaskZombie::Father);
    mother->Logic()->Health()->ForceKill();
    // Two kills have now been reported, as many as the task has names, but both carry Mother.
    secondMother->Logic()->Health()->ForceKill();
    EXPECT_FALSE(TaskComplete()) << "the mother twice is not the father";
    Smeltry::Object::Destroy(father->Logic()->GetComponent<SpecialTaskZombie>());
    // The frame lets the destruction take effect before the kill, so the component no longer
    // listens.
    RunFrames(1);
    father->Logic()->Health()->ForceKill();
    EXPECT_FALSE(TaskComplete()) << "a father no longer marked is no story zombie";
    ZombieRig* realFather = MakeStoryZombie("Father2", TaskZombie::Father);
    // Mother still counts from the first kill, so this one completes the pair.
    realFather->Logic()->Health()->ForceKill();
    EXPECT_TRUE(TaskComplete());
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Enemies
