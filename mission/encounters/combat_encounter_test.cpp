/*
 * Tests the encounter inside a running session: the fixture builds a fight node leading to a
 * second node, and moving the player onto the first starts the fight. The tests then kill zombies,
 * pause, move away or hurt the player, run frames so that updates and the completion check can
 * happen, and compare who is awake, who is on stage and whether the route shows. Awake zombies
 * come from the encounter's own list, on-stage ones from the scene objects, so the two can differ.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_logic.h"
#include "mission/encounters/combat_encounter.h"
#include "mission/flow/combat_service.h"
#include "mission/flow/player_health_service.h"
#include "mission/navigation/nav_node_visualization_service.h"
#include "mission/navigation/navigation_test_support.h"
#include "mission/session/time_service.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {
namespace {

using Enemies::ZombieRig;
using Group = CombatEncounter::ZombieSpawnGroup;
using Spawn = CombatEncounter::ZombieSpawn;

class CombatEncounterTest : public Testing::NavigationFixture {
  protected:
    // The fight's node, with the encounter as its one arrival action, and a node beyond it.
    void SetUp() override {
        NavigationFixture::SetUp();
        beyond = MakeNode("Beyond", {0.0f, 0.0f, 4.0f});
        node = MakeNode("Fight", {0.0f, 0.0f, 0.0f}, {beyond});
        encounter = Child(node->ArrivalActions()->GetTrellin(), "Encounter")->AddComponent<CombatEncounter>();
    }

    std::shared_ptr<Group> MakeGroup(const std::string& name, int size, float delay = 0.0f,
                                     bool requiresKill = true) {
        auto group = std::make_shared<Group>();
        for (int i = 0; i < size; ++i) {
            const std::string zombieName = name + std::to_string(i);
            ZombieRig* zombie = Testing::MakeZombie(zombieName.c_str(), requiresKill);
            auto spawn = std::make_shared<Spawn>();
            spawn->zombieRig = zombie;
            spawn->spawnDelay = delay;
            group->spawns.push_back(spawn);
            // Indices into this list follow the order of MakeGroup calls, not the order of waking.
            // After groups of 3, 2 and 1, b0 is zombies[3] and c0 is zombies[5].
            zombies.push_back(zombie);
        }
        return group;
    }

    // Parking comes before the move, because the move starts the fight and wakes the first group,
    // which a later parking frame would be checked against.
    void Begin() {
        StartSession();
        ParkZombies();
        Service<NavNodeVisualizationService>()->Init();
        Move(node, MoveMode::Instant);
    }

    // The zombies stand in the scene as placed until their first frame parks them hidden, as a
    // mission's scene has them before any fight.
    void ParkZombies() {
        RunSessionFrames(1);
        ASSERT_EQ(OnStage(), "") << "parked after their first frame";
    }

    static void Kill(ZombieRig* zombie) { zombie->Logic()->Health()->ForceKill(); }

    // The zombies the encounter has woken and that still live, as a string of their names.
    std::string Awake() const {
        // Names come in waking order, each followed by a space, so expected strings need the
        // trailing space too.
        std::string names;
        for (const ZombieRig* z : encounter->ActiveZombies()) names += z->Name() + " ";
        return names;
    }
    // Which zombies stand in the scene.
    std::string OnStage() const {
        std::string names;
        for (const auto& z : zombies) {
            if (z->GetTrellin()->ActiveSelf()) names += z->Name() + " ";
        }
        return names;
    }

    // Read from the node beyond, since that is where the fight node's network leads.
    bool RouteShown() const { return beyond->Visualizer()->Ring()->GetTrellin()->ActiveSelf(); }
    bool Finished() const { return node->ArrivalActions()->IsComplete(); }

    NavNode* node = nullptr;
    NavNode* beyond = nullptr;
    CombatEncounter* encounter = nullptr;
    std::vector<Smeltry::Ref<ZombieRig>> zombies;
};

TEST_F(CombatEncounterTest, BoundFourWakesGroupsOfThreeTwoAndOneWholeAndStrictlyInOrder) {
    // Groups 3, 2, 1 under a bound of 4: each row kills one more zombie and reads who is up.
    encounter->mainZombieSpawnGroups = {MakeGroup("a", 3), MakeGroup("b", 2), MakeGroup("c", 1)};
    Begin();
    EXPECT_EQ(Awake(), "a0 a1 a2 ") << "the first group wakes with the fight";
    RunSessionFrames(1);

    struct Row {
        int kill;
        std::string awake;
    };
    // Row 0 leaves two of three alive, so 4 - 2 = 2 slots take the whole second group. Row 1
    // leaves three, and the one free slot takes the third group. Later rows only shrink the list,
    // as the queue is empty.
    const std::vector<Row> rows = {
        {0, "a1 a2 b0 b1 "},  // 2 + 2 = 4: the third group waits
        {1, "a2 b0 b1 c0 "},  // room for one
        {2, "b0 b1 c0 "},    {3, "b1 c0 "}, {4, "c0 "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kill);
        Kill(zombies[static_cast<std::size_t>(row.kill)].Get());
        RunSessionFrames(1);
        EXPECT_EQ(Awake(), row.awake);
        EXPECT_FALSE(Finished());
    }
    EXPECT_FALSE(RouteShown()) << "the route hides while the fight runs";
    Kill(zombies[5].Get());
    RunSessionFrames(2);
    EXPECT_TRUE(Finished());
    EXPECT_TRUE(RouteShown()) << "shown again after a win";
}

TEST_F(CombatEncounterTest, AGroupBiggerThanTheBoundNeverWakesAndTheFightStillEnds) {
    // Made first, so it owns zombies[0], although it is queued behind the big group.
    auto small = MakeGroup("s", 1);
    encounter->mainZombieSpawnGroups = {MakeGroup("big", 5), small};
    encounter->ignoreQueueZombieSpawnGroup = MakeGroup("i", 5);
    Begin();
    RunSessionFrames(1);
    EXPECT_EQ(Awake(), "i0 i1 i2 i3 i4 ") << "the ignore-queue group wakes past the bound";
    EXPECT_EQ(encounter->AvailableSlots(), -1);
    // The small group holds index 0 and the big one 1 to 5, so the ignore-queue zombies start at
    // 6. Killing them brings the slots back to 4, still short of the 5 the big group needs.
    for (int i = 0; i < 5; ++i) Kill(zombies[static_cast<std::size_t>(6 + i)].Get());
    RunSessionFrames(3);
    EXPECT_TRUE(Finished()) << "only registered zombies hold the fight";
    EXPECT_EQ(encounter->QueuedGroups(), 2u) << "the big group holds back the small one";
    EXPECT_EQ(Awake(), "");
    EXPECT_EQ(OnStage(), "i0 i1 i2 i3 i4 ") << "the queued groups stay parked";
}

TEST_F(CombatEncounterTest, ADelayedZombieCountsAtOnceButActsAfterItsDelayOnScaledTime) {
    encounter->mainZombieSpawnGroups = {MakeGroup("d", 1, 0.5f)};
    Begin();
    int activated = 0;
    // Listening after Begin misses nothing, because the delay has yet to run out.
    Hear(zombies[0]->OnZombieActivated, [&activated] { ++activated; });
    RunSessionFrames(1);
    EXPECT_EQ(OnStage(), "d0 ");
    // Registered while its delay is still running, so the fight cannot end before it acts.
    EXPECT_EQ(Service<CombatService>()->EnemiesInCombat().size(), 1u);
    Service<TimeService>()->SetPauseState(true);
    RunSessionFrames(8);
    EXPECT_EQ(activated, 0) << "a pause stops the delay";
    Service<TimeService>()->SetPauseState(false);
    RunSessionFrames(4);
    EXPECT_EQ(activated, 1);
    // The entry that fired has been dropped by a later update, not by its own callback.
    EXPECT_EQ(encounter->PendingActivations(), 0u);
}

TEST_F(CombatEncounterTest, LeavingTheNodeTakesItsZombiesOutOfTheFightSoTheNextFightCanEnd) {
    encounter->mainZombieSpawnGroups = {MakeGroup("a", 2), MakeGroup("b", 2), MakeGroup("c", 1)};
    Begin();
    RunSessionFrames(1);
    // Groups a and b fill all four slots at the start; these two kills free two, and c takes one.
    Kill(zombies[0].Get());
    Kill(zombies[1].Get());
    RunSessionFrames(1);
    EXPECT_EQ(Awake(), "b0 b1 c0 ");

    Move(beyond, MoveMode::Instant);
    RunSessionFrames(1);
    // A kill erases the zombie's entry, so the clean-up on leaving does not reach a0 and a1 and
    // they stay on stage.
    EXPECT_EQ(OnStage(), "a0 a1 ") << "every living zombie leaves the stage; the dead stay where they fell";
    EXPECT_TRUE(Service<CombatService>()->EnemiesInCombat().empty()) << "and the fight's bookkeeping";
    EXPECT_EQ(encounter->QueuedGroups(), 0u);

    bool ended = false;
    // A second wait, separate from the encounter's own, stands in for a later fight.
    auto outcome = Await(Service<CombatService>()->AwaitCombatFinished());
    RunSessionFrames(1);
    ended = outcome->has_value();
    EXPECT_TRUE(ended) << "nothing left behind holds a later fight open";
    RunSessionFrames(1);
    EXPECT_FALSE(RouteShown()) << "without showing the route of a node the player has left";
}

TEST_F(CombatEncounterTest, InvalidAuthoringIsLoggedWithItsTextsAndTheFightRunsWithWhatIsValid) {
    auto holes = MakeGroup("h", 1);
    holes->spawns.push_back(nullptr);
    // A default spawn has no rig, which is reported differently from a null spawn when queued.
    holes->spawns.push_back(std::make_shared<Spawn>());
    encounter->mainZombieSpawnGroups = {nullptr, holes};
    Begin();
    RunSessionFrames(1);
    // The order matters: queueing logs the null group, the null spawn and the spawn without a rig,
    // then spawning logs the last two again, 3 + 2 = 5. Three counted spawns fit the bound of 4,
    // so the group does wake.
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{
                  CombatEncounter::kInvalidSpawnGroupsMessage, CombatEncounter::kInvalidSpawnsMessage,
                  CombatEncounter::kInvalidZombiesInGroupMessage, CombatEncounter::kInvalidZombieSpawnMessage,
                  CombatEncounter::kInvalidZombieSpawnMessage}));
    EXPECT_EQ(Awake(), "h0 ") << "the group counted three but wakes its one zombie";
}

TEST_F(CombatEncounterTest, ThePlayersDeathEndsTheFightWithTheRouteStillHidden) {
    encounter->mainZombieSpawnGroups = {MakeGroup("a", 1)};
    Begin();
    RunSessionFrames(1);
    // The only zombie is still alive here, so the fight ends by failure, and Exec returns before
    // the step that shows the route.
    Service<PlayerHealthService>()->TakeDamage();
    RunSessionFrames(5);
    EXPECT_TRUE(Finished());
    EXPECT_FALSE(RouteShown());
}

TEST_F(CombatEncounterTest, ShowingTheFirstGroupEarlyPutsItOnStageWithoutCountingIt) {
    encounter->mainZombieSpawnGroups = {MakeGroup("a", 2), MakeGroup("b", 1)};
    // The leading colons are needed: within this namespace a plain Gameplay would find the one
    // inside Grimhollow first.
    auto* show = Child(node->GetTrellin(), "Show")
                     ->AddComponent<::Gameplay::NavNodes::Actions::ShowCombatEncounterZombiesAction>();
    show->combatEncounter = encounter;
    // Begin is not used, because its move would start the fight and wake the group.
    StartSession();
    ParkZombies();
    Tarsk::Utils::AsyncActions::ActionContext context;
    show->Exec(context);
    EXPECT_EQ(OnStage(), "a0 a1 ");
    EXPECT_EQ(Awake(), "") << "not the encounter's to count";
    EXPECT_TRUE(Service<CombatService>()->EnemiesInCombat().empty());
}

}  // namespace
}  // namespace Grimhollow::Gameplay::NavNodes::Actions
