/*
 * Tests the zombie state machine on zombies whose states only log their entering and leaving.
 * MakeZombie builds a map of A, B and C with the transitions a test wires; no state is entered
 * until the test calls rig->SetActive(), after which RunFrames drives the updates. The fixture's
 * log shows the order of the changes and `asked` counts the decisions asked, so many tests clear
 * the log after the start to see just what follows. Two derived fixtures read the engine's log
 * instead, and the last test checks the comparison without a zombie.
 */
#include "combat/ai/zombie_state_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/ai/zombie_actions.h"
#include "combat/ai/zombie_decisions.h"
#include "combat/combat_log.h"
#include "combat/enemies/zombie_test_support.h"
#include "combat/guns/gun_test_support.h"
#include "engine/object/exceptions.h"

namespace Grimhollow::Gameplay::AI {
namespace {

using Enemies::Testing::MakeFullZombie;
using Enemies::Testing::Zombie;
using Enemies::Testing::ZombieOptions;

using Log = std::vector<std::string>;

// Writes lines such as "enter A" into the fixture's log, which it points to and does not own. Tick
// is not overridden, so a frame without a change of state adds nothing.
class RecordAction final : public Action {
  public:
    RecordAction(std::string label, Log& log) : label(std::move(label)), log(&log) {}
    void Enter(Enemies::ZombieRig&) override { log->push_back("enter " + label); }
    void Exit(Enemies::ZombieRig&) override { log->push_back("exit " + label); }

  private:
    std::string label;
    Log* log;
};

// Answers as told and counts how often it was asked.
class FixedDecision final : public Decision {
  public:
    // The counter is the fixture's and is shared by the decisions that To makes, so `asked` is a
    // total over the test's transitions.
    FixedDecision(bool answer, int& asked) : answer(answer), asked(&asked) {}
    bool Decide(ZombieStateController&) override {
        ++*asked;
        return answer;
    }

  private:
    bool answer;
    int* asked;
};

class ZombieStateControllerTest : public Enemies::Testing::ZombieFixture {
  protected:
    // The decision holds by default, so only the destination or the current state can keep the
    // transition from firing.
    Transition To(int destination, bool answer = true) {
        Transition transition;
        transition.decision = std::make_shared<FixedDecision>(answer, asked);
        transition.desinationState = destination;
        return transition;
    }

    // States A, B and C that log their entering and leaving; `wire` adds the transitions.
    Zombie MakeZombie(const std::function<void(ZombieStateMap&)>& wire) {
        ZombieOptions options;
        options.map = [this, wire](ZombieStateMap& map, Enemies::ZombieRig&) {
            // The order gives the indices the tests use: A is 0, B is 1 and C is 2.
            for (const char* name : {"A", "B", "C"}) {
                State state;
                state.stateName = name;
                state.actions.push_back(std::make_shared<RecordAction>(name, log));
                map.states.push_back(std::move(state));
            }
            wire(map);
        };
        Zombie zombie = MakeFullZombie("Walker", options);
        RunFrames(1);
        Inject();
        return zombie;
    }

    // The engine's log, which the fixture's own entering and leaving log hides.
    Smeltry::Testing::LogCapture& Captured() { return Smeltry::Testing::EngineFixture::log; }
    const Smeltry::Testing::LogCapture& Captured() const { return Smeltry::Testing::EngineFixture::log; }

    Log log;
    int asked = 0;
};

// In one frame A's first transition leads to B, and its second is then checked against B and leads
// to C. C's own transition is not asked in that frame, since the tick that ran was A's.
TEST_F(ZombieStateControllerTest, EveryTransitionThatHoldsIsTakenInOrderAndTheLastWins) {
    Zombie zombie = MakeZombie([this](ZombieStateMap& map) {
        map.states[0].transitions = {To(1), To(2)};
        map.states[2].transitions = {To(0, false)};
    });
    zombie.rig->SetActive();
    EXPECT_EQ(log, (Log{"enter A"})) << "the AI starts at the first state";
    log.clear();
    RunFrames(1);
    EXPECT_EQ(log, (Log{"exit A", "enter B", "exit B", "enter C"}));
    EXPECT_EQ(zombie.controller->State()->StateName(), "C");
    EXPECT_FALSE(zombie.map->GetState(1)->IsActive());
    EXPECT_TRUE(zombie.map->GetState(2)->IsActive());
}

// Both transitions could be taken from A, so the log shows which comes first: A's own leads to B,
// then the persistent one leads from B to C within the same frame.
TEST_F(ZombieStateControllerTest, AStatesOwnTransitionsComeBeforeThePersistentOnes) {
    Zombie zombie = MakeZombie([this](ZombieStateMap& map) {
        map.states[0].transitions = {To(1)};
        map.persistentTransitions = {To(2)};
    });
    zombie.rig->SetActive();
    log.clear();
    RunFrames(1);
    EXPECT_EQ(log, (Log{"exit A", "enter B", "exit B", "enter C"}));
}

TEST_F(ZombieStateControllerTest, ATransitionToItsOwnStateOrToNoneNeverFires) {
    struct Case {
        int destination;
        int askedAfterOneFrame;  // the decision runs for -1, not for the current state
    };
    const Case cases[] = {{0, 0}, {-1, 1}};
    for (const Case& c : cases) {
        // The counter belongs to the fixture and lives through both cases, so each case starts it
        // from zero.
        asked = 0;
        Zombie zombie =
            MakeZombie([this, &c](ZombieStateMap& map) { map.states[0].transitions = {To(c.destination)}; });
        zombie.rig->SetActive();
        log.clear();
        RunFrames(1);
        EXPECT_TRUE(log.empty()) << c.destination;
        EXPECT_EQ(asked, c.askedAfterOneFrame) << c.destination;
        EXPECT_EQ(zombie.controller->State()->Index(), 0);
    }
}

TEST_F(ZombieStateControllerTest, ChangingStateIsRefusedWithTheStateKeptAndTheReasonGiven) {
    Zombie zombie = MakeZombie([](ZombieStateMap&) {});
    // Its index is 0 by default, the same as A's, so a check by index alone would accept it.
    State stranger;
    stranger.stateName = "Stranger";
    try {
        // Before rig->SetActive() no map is in use, so the missing map is reported and not the
        // unknown state.
        zombie.controller->ChangeState(&stranger);
        ADD_FAILURE() << "changed without a map";
    } catch (const Smeltry::MissingReferenceException& e) {
        EXPECT_STREQ(e.what(), "Cannot change state without a ZombieStateMap!");
    }
    zombie.rig->SetActive();
    try {
        zombie.controller->ChangeState(&stranger);
        ADD_FAILURE() << "changed to a state of no map";
    } catch (const Smeltry::MissingReferenceException& e) {
        EXPECT_STREQ(e.what(), "Stranger Is not found in the current StateMap Logic");
    }
    // With three states the valid indices are 0 to 2, so these are the nearest ones outside at
    // each end.
    for (int index : {3, -1}) {
        try {
            zombie.controller->ChangeState(index);
            ADD_FAILURE() << "changed to index " << index;
        } catch (const Smeltry::ArgumentOutOfRangeException& e) {
            const std::string text = e.what();
            EXPECT_NE(text.find(std::to_string(index)), std::string::npos) << text;
            EXPECT_NE(text.find("Logic"), std::string::npos) << text;
        }
    }
    EXPECT_EQ(zombie.controller->State()->StateName(), "A");
    // One entry from the start and nothing after it: a refusal has to come before the current
    // state is left.
    EXPECT_EQ(log, (Log{"enter A"}));
}

TEST_F(ZombieStateControllerTest, DroppingTheMapLeavesTheStateOnlyWhenThereWasOne) {
    Zombie zombie = MakeZombie([](ZombieStateMap&) {});
    std::vector<State*> heard;
    auto listening =
        zombie.controller->OnStateChanged.Add([&heard](State* state) { heard.push_back(state); });
    // No map is in use yet, so dropping it disables the controller but tells the listeners
    // nothing.
    zombie.controller->ChangeStateMap(nullptr, 0);
    EXPECT_FALSE(zombie.controller->Enabled());
    EXPECT_TRUE(heard.empty());

    zombie.rig->SetActive();
    EXPECT_TRUE(zombie.controller->Enabled());
    zombie.controller->ChangeStateMap(nullptr, 0);
    EXPECT_EQ(log, (Log{"enter A", "exit A"}));
    EXPECT_EQ(heard, (std::vector<State*>{zombie.map->GetState(0), nullptr}));
    EXPECT_EQ(zombie.controller->State(), nullptr);
    EXPECT_FALSE(zombie.controller->Enabled());
}

TEST_F(ZombieStateControllerTest, ChangingTheMapLeavesTheStateOfTheMapItLeaves) {
    Zombie zombie = MakeZombie([](ZombieStateMap&) {});
    Smeltry::Trellin* holder = Smeltry::Trellin::Create("Stage2", zombie.logic->GetTransform());
    // Kept inactive while the states are added, so the map is filled before it is switched on.
    holder->SetActive(false);
    auto* second = holder->AddComponent<ZombieStateMap>();
    for (const char* name : {"X", "Y"}) {
        State state;
        state.stateName = name;
        state.actions.push_back(std::make_shared<RecordAction>(name, log));
        second->states.push_back(std::move(state));
    }
    holder->SetActive(true);
    zombie.rig->SetActive();
    // At index 1 the first map has B and the second has Y, so looking the old index up in the new
    // map would leave Y instead of B.
    zombie.controller->ChangeState(1);
    log.clear();

    zombie.controller->ChangeStateMap(second, 0);
    EXPECT_EQ(log, (Log{"exit B", "enter X"}));
    EXPECT_FALSE(zombie.map->GetState(1)->IsActive());
    EXPECT_FALSE(second->GetState(1)->IsActive());
    EXPECT_EQ(zombie.controller->State(), second->GetState(0));
    log.clear();

    // On the way back, index 0 is X in the map being left but A in the one being entered; X must
    // be the one that is left.
    zombie.controller->ChangeStateMap(zombie.map, 2);
    EXPECT_EQ(log, (Log{"exit X", "enter C"}));
    EXPECT_EQ(zombie.controller->State(), zombie.map->GetState(2));
}

TEST_F(ZombieStateControllerTest, ADeadZombieChangesNoMoreStateNorTicksItsState) {
    Zombie zombie = MakeZombie([this](ZombieStateMap& map) {
        map.states[0].transitions = {To(1)};
        map.persistentTransitions = {To(2)};
    });
    zombie.rig->SetActive();
    // At zero health the zombie counts as dead. Update checks that before ticking, so neither A's
    // own transition nor the persistent one is reached.
    zombie.rig->Data().SetCurrentHealth(0.0f);
    log.clear();
    const int askedBefore = asked;
    RunFrames(3);
    EXPECT_EQ(log, Log{}) << "no state left or entered";
    EXPECT_EQ(zombie.controller->State()->StateName(), "A");
    EXPECT_EQ(asked, askedBefore) << "no decision is even asked";
    EXPECT_FALSE(zombie.controller->Enabled());
}

TEST_F(ZombieStateControllerTest, DecisionsReadTheZombiesData) {
    Zombie zombie = MakeZombie([](ZombieStateMap&) {});
    zombie.rig->SetActive();
    ZombieStateController& controller = *zombie.controller;
    HasTargetDecision hasTarget;
    EXPECT_FALSE(hasTarget.Decide(controller)) << "no target before the activation rule gives one";
    TargetDistanceCalculationDecision near;
    near.comparisonType = ComparisonType::LessThanOrEqual;
    near.distanceValue = 1.5f;
    // Distance alone cannot tell a near target from none: 0 <= 1.5 holds, so HasTargetDecision is
    // what separates the two.
    EXPECT_TRUE(near.Decide(controller)) << "the distance reads 0 while there is no target";
    zombie.rig->Activate();
    EXPECT_TRUE(hasTarget.Decide(controller));
    player->SetPosition({0.0f, 0.0f, 4.0f});
    // The decision reads the distance from the zombie's data, so a frame runs to bring it up to
    // date after the move; then 4 <= 1.5 fails.
    RunFrames(1);
    EXPECT_FLOAT_EQ(zombie.rig->Data().DistanceToTarget(), 4.0f);
    EXPECT_FALSE(near.Decide(controller));

    HealthCalculationDecision health;
    health.comparisonType = ComparisonType::Equals;
    health.healthValue = 100;
    EXPECT_TRUE(health.Decide(controller));
    // Half a point below the threshold, where rounding to whole numbers would make the two equal.
    zombie.rig->Data().SetCurrentHealth(99.5f);
    EXPECT_FALSE(health.Decide(controller)) << "compared exactly";
}

class ZombieStateMapTest : public ZombieStateControllerTest {
  protected:
    // What waking the map said: the engine logs an exception from Awake and carries on.
    std::vector<std::string> Complaints() const {
        // Both kinds are collected, so a test that expects one complaint, or none, also notices an
        // error logged beside an exception.
        std::vector<std::string> said = Captured().Messages(Smeltry::LogType::Exception);
        for (const std::string& error : Captured().Errors()) said.push_back(error);
        return said;
    }
};

TEST_F(ZombieStateMapTest, ATransitionToAStateTheMapLacksFailsWhenTheMapWakes) {
    struct Case {
        const char* name;
        std::function<void(ZombieStateMap&)> wire;
        const char* owner;
        const char* index;
    };
    const Case cases[] = {
        {"past the last state",
         [this](ZombieStateMap& map) {
             // To(0) is valid and comes first, so the complaint has to name the index that is out
             // of range and not simply the state's first transition.
             map.states[1].transitions = {To(0), To(3)};
         },
         "state B", "index 3"},
        {"below none", [this](ZombieStateMap& map) { map.states[2].transitions = {To(-2)}; }, "state C",
         "index -2"},
        {"a persistent one", [this](ZombieStateMap& map) { map.persistentTransitions = {To(7)}; },
         "the persistent transitions", "index 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one capture, so an earlier case's complaint would be counted again.
        Captured().Clear();
        MakeZombie(c.wire);
        const std::vector<std::string> said = Complaints();
        ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
        EXPECT_NE(said[0].find("StateMap Logic"), std::string::npos) << said[0];
        EXPECT_NE(said[0].find(c.owner), std::string::npos) << said[0];
        EXPECT_NE(said[0].find(c.index), std::string::npos) << said[0];
    }
}

TEST_F(ZombieStateMapTest, TransitionsToItsStatesOrToNoneWakeQuietly) {
    MakeZombie([this](ZombieStateMap& map) {
        // -1 is the one value outside the map's indices that is accepted, as it stands for no
        // destination.
        map.states[0].transitions = {To(2), To(-1)};
        map.persistentTransitions = {To(0)};
    });
    EXPECT_TRUE(Complaints().empty()) << ::testing::PrintToString(Complaints());
}

class CombatLogTest : public ZombieStateControllerTest {
  protected:
    void TearDown() override {
        // The switch is static and outlives the test, so it is put back to off for the tests that
        // follow.
        CombatLog::LogStateChanges = false;
        ZombieStateControllerTest::TearDown();
    }

    std::vector<std::string> Lines(const std::string& prefix) const {
        std::vector<std::string> lines;
        for (const std::string& line : Captured().Messages(Smeltry::LogType::Log)) {
            // A search with rfind from position 0 can match only at the start, so this keeps the
            // lines that begin with the prefix.
            if (line.rfind(prefix, 0) == 0) lines.push_back(line);
        }
        return lines;
    }
};

TEST_F(CombatLogTest, TheSwitchWritesALinePerZombieAndGunStateChange) {
    Weapons::Testing::RegisterTestGunKinds();
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        CombatLog::LogStateChanges = on;
        Captured().Clear();
        Zombie zombie = MakeZombie([this](ZombieStateMap& map) { map.states[0].transitions = {To(1)}; });
        zombie.rig->SetActive();
        // The start, this frame and the drop of the map make the three changes expected below:
        // into A, on to B and out to no state.
        RunFrames(1);
        zombie.controller->ChangeStateMap(nullptr, 0);
        auto* gun = Smeltry::Trellin::Create("Pistol")->AddComponent<Weapons::Testing::TestGun>();
        // A primary gun is activated as the hand takes it and again once the guns are made: one
        // change, one line. So is a second release.
        gun->Activate();
        gun->Activate();
        gun->Deactivate();
        gun->Deactivate();
        if (!on) {
            EXPECT_TRUE(Lines("Zombie ").empty()) << ::testing::PrintToString(Lines("Zombie "));
            EXPECT_TRUE(Lines("Gun ").empty()) << ::testing::PrintToString(Lines("Gun "));
            continue;
        }
        EXPECT_EQ(Lines("Zombie "), (std::vector<std::string>{"Zombie Walker: no state -> A (Logic)",
                                                              "Zombie Walker: A -> B (Logic)",
                                                              "Zombie Walker: B -> no state"}));
        EXPECT_EQ(Lines("Gun "),
                  (std::vector<std::string>{"Gun Pistol: activated", "Gun Pistol: deactivated"}));
    }
}

TEST(DecisionTest, ComparesByItsType) {
    struct Case {
        ComparisonType type;
        bool below, equal, above;  // 1 against 2, 2 against 2, 3 against 2
    };
    // Each type has its own pattern of answers across below, equal and above, so mixing up two of
    // them would fail a case.
    const Case cases[] = {
        {ComparisonType::LessThanOrEqual, true, true, false},
        {ComparisonType::LessThan, true, false, false},
        {ComparisonType::GreaterThanOrEqual, false, true, true},
        {ComparisonType::GreaterThan, false, false, true},
        {ComparisonType::Equals, false, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Decision::Compare(1.0f, 2.0f, c.type), c.below) << static_cast<int>(c.type);
        EXPECT_EQ(Decision::Compare(2.0f, 2.0f, c.type), c.equal) << static_cast<int>(c.type);
        EXPECT_EQ(Decision::Compare(3.0f, 2.0f, c.type), c.above) << static_cast<int>(c.type);
    }
    // 5 is one past Equals, the last enumerator, so no case of the switch matches and the throw
    // after it is reached.
    EXPECT_THROW(Decision::Compare(1.0f, 1.0f, static_cast<ComparisonType>(5)),
                 Smeltry::ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace Grimhollow::Gameplay::AI
