/*
 * Runs the hub's onboarding actions against the live save and checks both what the save records
 * and which scene objects end up active. A test brings the save to a chosen step with MoveTo,
 * builds an action with MakeAction, executes it through the fixture's Run and reads the results
 * back. The save is a shared singleton, so the loops over cases start a new game for each row
 * instead of inheriting the flags of the row before.
 */
#include "hub/actions/onboarding_actions.h"

#include <gtest/gtest.h>

#include "core/save/save_game_data.h"
#include "hub/actions/hub_actions_test_support.h"
#include "mission/navigation/nav_node.h"

namespace Grimhollow::Hub::Actions {
namespace {

using Save::OnboardingState;

// Goes through the singleton on each call, so no test holds a reference to the onboarding data
// across a NewGame.
Save::OnboardingData& Onboarding() {
    return Save::SaveGameData::Instance()->OnboardingData();
}

// Climbs one step at a time, naming the current state as the one to leave, and stops only on an
// exact match. The target must therefore be the current state or a later one: asked for State1
// while the save is at State2, the loop would not end.
void MoveTo(OnboardingState state) {
    while (Onboarding().OnboardingState() != state)
        Onboarding().TryMoveToNextState(Onboarding().OnboardingState());
}

class IncreaseOnboardingStateActionTest : public Testing::HubActionsFixture {};

TEST_F(IncreaseOnboardingStateActionTest, AdvancesOneStepOnlyFromItsRequiredState) {
    struct Case {
        OnboardingState current;
        OnboardingState required;
        OnboardingState after;
        bool staysActive;
    };
    // The second row has a gate for State2 while the save is at State1, so nothing moves and the
    // gate stays active. In the last row the states match but State5 has no successor: the gate
    // stays active there too, so it is a successful move, not a match, that switches it off.
    const Case cases[] = {
        {OnboardingState::State1_LevelSelect, OnboardingState::State1_LevelSelect,
         OnboardingState::State2_GunRange, false},
        {OnboardingState::State1_LevelSelect, OnboardingState::State2_GunRange,
         OnboardingState::State1_LevelSelect, true},
        {OnboardingState::State4_FamilyStarted, OnboardingState::State4_FamilyStarted,
         OnboardingState::State5_Done, false},
        {OnboardingState::State5_Done, OnboardingState::State5_Done, OnboardingState::State5_Done, true},
    };
    for (const Case& c : cases) {
        Save::SaveGameData::Instance()->NewGame(*Core::CoreScene::ContentLibrary());
        MoveTo(c.current);
        auto* action = MakeAction<IncreaseOnboardingStateAction>("Gate");
        action->stateRequiredToAdvance = c.required;
        Run(action);
        // The streamed number is the row's starting state, since a failure in the loop would
        // otherwise not say which row it came from.
        EXPECT_EQ(Onboarding().OnboardingState(), c.after) << static_cast<int>(c.current);
        EXPECT_EQ(action->GetTrellin()->ActiveSelf(), c.staysActive) << static_cast<int>(c.current);
        // Gates of later steps met on the same visit see the new state, one step each.
        Run(action);
        // In the first row this second run finds State2 while the gate still requires State1, so a
        // spent gate cannot push the save on to State3.
        EXPECT_EQ(Onboarding().OnboardingState(), c.after) << static_cast<int>(c.current);
    }
}

class OnboardingConditionalEnablerActionTest : public Testing::HubActionsFixture {};

TEST_F(OnboardingConditionalEnablerActionTest, ClosesItsTargetsOnlyAtItsStateAndSkipsEmptyOnes) {
    Smeltry::Trellin* nodeObject = MakeObject("RangeNode");
    auto* node = nodeObject->AddComponent<Gameplay::NavNodes::NavNode>();
    node->SetCanBeFocussed(true);
    Smeltry::Trellin* sign = MakeObject("RangeSign");
    auto* action = MakeAction<OnboardingConditionalEnablerAction>("Gate");
    // Each list has one empty reference, last in the first list and first in the second. The sign
    // sits behind its empty slot, so a loop that stopped there instead of skipping it would leave
    // the sign active.
    action->navNodesTargets = {Smeltry::Ref<Gameplay::NavNodes::NavNode>(node), {}};
    action->gameobjectsTargets = {{}, Smeltry::Ref<Smeltry::Trellin>(sign)};
    action->disableState = OnboardingState::State1_LevelSelect;
    action->enable = false;

    Run(action);
    EXPECT_FALSE(node->CanBeFocussed());
    EXPECT_FALSE(sign->ActiveSelf());

    // Both targets are switched back on by hand, so the run at State2 can be seen not to close
    // them again although the action is still set up for State1.
    node->SetCanBeFocussed(true);
    sign->SetActive(true);
    MoveTo(OnboardingState::State2_GunRange);
    Run(action);
    EXPECT_TRUE(node->CanBeFocussed());
    EXPECT_TRUE(sign->ActiveSelf());
}

class NpcOnboardingEnablerActionTest : public Testing::HubActionsFixture {};

TEST_F(NpcOnboardingEnablerActionTest, OffersBrackenfordsIntroductionsInTurnOnceTheOnboardingIsDone) {
    Smeltry::Trellin* first = MakeObject("First");
    Smeltry::Trellin* second = MakeObject("Second");
    first->SetActive(false);
    second->SetActive(false);
    // Both actions get the same two targets, so the asserts can tell which of the two lists an
    // action opened.
    const auto make = [&] {
        auto* action = MakeAction<NpcOnboardingEnablerAction>("Brackenford");
        action->npc = Config::Npc::Brackenford;
        action->targets = {Smeltry::Ref<Smeltry::Trellin>(first)};
        action->brackenfordSecondTargets = {Smeltry::Ref<Smeltry::Trellin>(second)};
        return action;
    };
    auto* early = make();
    MoveTo(OnboardingState::State4_FamilyStarted);
    Run(early);
    // One step short of State5 the action neither opens its target nor switches itself off, so it
    // can still fire on a later run.
    EXPECT_TRUE(early->GetTrellin()->ActiveSelf());
    EXPECT_FALSE(first->ActiveSelf());

    MoveTo(OnboardingState::State5_Done);
    // One completion marks the first introduction as done, so the next action must pass over its
    // ordinary targets and open the second list.
    Onboarding().CompleteBrackenfordOnboarding();
    auto* later = make();
    Run(later);
    EXPECT_FALSE(later->GetTrellin()->ActiveSelf());
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_TRUE(second->ActiveSelf());
}

TEST_F(NpcOnboardingEnablerActionTest, QuillmereWaitsForTheUnlockedInvitationalAndTornwickForHisFlag) {
    MoveTo(OnboardingState::State5_Done);
    Config::MissionConfig* mission = Core::CoreScene::ContentLibrary()->MissionConfigs().front().Get();
    ASSERT_NE(mission, nullptr);
    Save::MissionDataEntry* entry =
        Save::SaveGameData::Instance()->MissionData().TryGetMissionDataEntry(mission->Guid());
    ASSERT_NE(entry, nullptr);
    struct Case {
        Config::Npc npc;
        bool unlocked;
        bool flagDone;
        bool shown;
    };
    // Declared outside the loop because the actions built in it refer to this config.
    Config::MissionConfig unknown;
    // Quillmere appears only with the invitational unlocked and his flag unset. Tornwick appears
    // even with it locked, so his flag alone decides. Veskara stays hidden although the
    // invitational is unlocked and no flag is set.
    const Case cases[] = {
        {Config::Npc::Quillmere, false, false, false}, {Config::Npc::Quillmere, true, false, true},
        {Config::Npc::Quillmere, true, true, false},   {Config::Npc::Tornwick, false, false, true},
        {Config::Npc::Tornwick, false, true, false},   {Config::Npc::Veskara, true, false, false},
    };
    for (const Case& c : cases) {
        Save::SaveGameData::Instance()->NewGame(*Core::CoreScene::ContentLibrary());
        MoveTo(OnboardingState::State5_Done);
        // Looked up again after NewGame, so the unlocked rows are known to rest on an entry that
        // the fresh save really has.
        entry = Save::SaveGameData::Instance()->MissionData().TryGetMissionDataEntry(mission->Guid());
        ASSERT_NE(entry, nullptr);
        // The Quarry starts unlocked: a locked invitational is one the save has no entry of.
        if (c.flagDone) {
            // Both flags are set whichever character the row is about; a row depends on its own
            // character's flag.
            Onboarding().CompleteQuillmereOnboarding();
            Onboarding().CompleteTornwickOnboarding();
        }
        Smeltry::Trellin* target = MakeObject("Target");
        target->SetActive(false);
        auto* action = MakeAction<NpcOnboardingEnablerAction>("Npc");
        action->npc = c.npc;
        action->targets = {Smeltry::Ref<Smeltry::Trellin>(target)};
        action->invitationalConfig = Smeltry::Ref<Config::MissionConfig>(c.unlocked ? mission : &unknown);
        Run(action);
        // The failure text is the character's number followed directly by one digit for unlocked
        // and one for done, so a suffix of 10 means unlocked and not yet introduced.
        EXPECT_EQ(target->ActiveSelf(), c.shown) << static_cast<int>(c.npc) << c.unlocked << c.flagDone;
    }
}

class CompleteNpcOnboardingActionTest : public Testing::HubActionsFixture {};

TEST_F(CompleteNpcOnboardingActionTest, BrackenfordsFirstCallSetsTheFirstFlagAndTheNextTheSecond) {
    // One action object serves all three runs: which Brackenford flag comes next is read from the
    // save, and npc is read when the action runs, so changing it between runs is enough.
    auto* action = MakeAction<CompleteNpcOnboardingAction>("Done");
    action->npc = Config::Npc::Brackenford;
    Run(action);
    EXPECT_TRUE(Onboarding().IsBrackenfordOnboarding1Done());
    EXPECT_FALSE(Onboarding().IsBrackenfordOnboarding2Done());
    Run(action);
    EXPECT_TRUE(Onboarding().IsBrackenfordOnboarding2Done());
    action->npc = Config::Npc::Tornwick;
    Run(action);
    EXPECT_TRUE(Onboarding().IsTornwickOnboardingDone());
    EXPECT_FALSE(Onboarding().IsQuillmereOnboardingDone());
}

class GunRangeOnboardingEnablerTest : public Testing::HubActionsFixture {};

TEST_F(GunRangeOnboardingEnablerTest, ShowsItsTargetsOncePerRunAfterTheRangeStep) {
    // The target is switched off first, so finding it active later proves that the action opened
    // it.
    const auto make = [this](Smeltry::Trellin* target) {
        target->SetActive(false);
        auto* action = MakeAction<GunRangeOnboardingEnabler>("Reminder");
        action->targets = {Smeltry::Ref<Smeltry::Trellin>(target)};
        return action;
    };
    MoveTo(OnboardingState::State2_GunRange);
    Smeltry::Trellin* target = MakeObject("Reminder");
    auto* during = make(target);
    Run(during);
    EXPECT_TRUE(during->GetTrellin()->ActiveSelf());
    EXPECT_FALSE(target->ActiveSelf());

    MoveTo(OnboardingState::State3_Loadout);
    // The same action runs again after the step has moved on, which works because its earlier run
    // at State2 left it active and used nothing up.
    Run(during);
    EXPECT_FALSE(during->GetTrellin()->ActiveSelf());
    EXPECT_TRUE(target->ActiveSelf());
    // The flag is not saved: the next hub visit of this run shows nothing, a new run shows it again.
    EXPECT_EQ(Save::SaveGameData::Instance()->ToJson().find("hasPlayedSecondGunRangeOnboarding"),
              std::string::npos);
    Smeltry::Trellin* again = MakeObject("Again");
    // A fresh action with a fresh target still shows nothing, so the memory of having played is
    // shared between instances and not kept in the one that fired.
    Run(make(again));
    EXPECT_FALSE(again->ActiveSelf());
}

}  // namespace
}  // namespace Grimhollow::Hub::Actions
