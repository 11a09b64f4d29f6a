/*
 * Tests the actions that play a cutscene and those that leave it, inside a session the fixture
 * provides. Some tests run one action alone, one runs a whole node step by step. Playback is ended
 * by hand through the control, so each test sets the moment at which waiting steps may go on, and
 * the outcome is read from the session, the scene loader and the log.
 */
#include <gtest/gtest.h>

#include "core/loading/scene_loader.h"
#include "engine/async/async.h"
#include "engine/object/exceptions.h"
#include "engine/scene/trellin.h"
#include "foundation/actions/abstract_action_collection.h"
#include "mission/actions/cutscene_session_test_support.h"
#include "story/actions/cutscene_action.h"
#include "story/actions/cutscene_activate_action.h"
#include "story/actions/cutscene_end_action.h"
#include "story/actions/load_invitational_cutscene_action.h"
#include "story/cutscenes/cutscene_control.h"
#include "story/cutscenes/cutscene_scene.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {
namespace {

using Tarsk::Utils::AsyncActions::ActionContext;
using Tarsk::Utils::AsyncActions::ActionSequence;
using Testing::CutsceneFixture;

class CutsceneEndActionTest : public CutsceneFixture {};

TEST_F(CutsceneEndActionTest, ACutsceneNodeSwapsTheRigWaitsForTheTimelineThenEndsTheSessionAndLoadsTheHub) {
    Smeltry::Trellin* cutsceneRig = Smeltry::Trellin::Create("CutsceneRig");
    // Starts hidden, so that finding it active later can only be the first step's doing.
    cutsceneRig->SetActive(false);
    auto* control = Smeltry::Trellin::Create("Timeline")->AddComponent<Cutscene::CutsceneControl>();
    int started = 0;
    auto heard = control->OnCutsceneStarted.Add([&] { ++started; });
    auto* node = Smeltry::Trellin::Create("Node")->AddComponent<ActionSequence>();
    AddStep<CutsceneActivateAction>(node, "Activate")->cutscenePlayerRig = cutsceneRig;
    AddStep<CutsceneAction>(node, "Play")->cutsceneControl = control;
    AddStep<CutsceneEndAction>(node, "End");
    // Comes after all three steps have been added, so the injection reaches them too, and before
    // the session starts.
    session->DependencyContainer().InjectToSceneObjects(true);
    session->Start();
    Earn();

    // The node runs at once as far as its first wait. The rig swap and the start of playback can
    // therefore be checked before a single frame has passed, with the second step holding back the
    // third.
    node->Exec(ActionContext()).Forget(runner.Get());
    EXPECT_TRUE(cutsceneRig->ActiveSelf());
    EXPECT_FALSE(player->GetTrellin()->ActiveSelf()) << "the player's rig makes way for the cutscene's";
    EXPECT_EQ(started, 1);
    RunFrames(16);
    EXPECT_FALSE(end->HasSessionEnded()) << "the timeline holds the next step";

    control->EndPlayback();
    // One frame is enough for the wait to see the stop and for the last step to end the session
    // and begin the scene change.
    RunFrames(1);
    EXPECT_TRUE(end->HasSessionEnded());
    EXPECT_TRUE(Core::Loading::SceneLoader::IsChangingScene());
    ASSERT_TRUE(RunUntilSceneChanged());
    EXPECT_TRUE(log.Contains("Hub reached"));
    EXPECT_TRUE(Saved()) << "the hub's clean-up saves";
    // The exception serves as proof that the session is gone, since asking for its destruction
    // again is an invalid operation.
    EXPECT_THROW(end->RequestDestroySession(), Smeltry::InvalidOperationException)
        << "the change's clean-up destroyed the session";
}

TEST_F(CutsceneEndActionTest, OnceTheSessionHasEndedBothWaysOutOfACutsceneDoNothing) {
    auto* toHub = MakeAction<CutsceneEndAction>();
    auto* toInvitational = MakeAction<LoadInvitationalCutsceneAction>();
    // The session is ended before either action runs, so both must notice this and start no scene
    // change.
    end->RequestEndSession();
    Exec(*toHub);
    Exec(*toInvitational);
    RunFrames(2);
    EXPECT_FALSE(Core::Loading::SceneLoader::IsChangingScene());
    // The first error is read only when the check fails, which means the list is not empty.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

class LoadInvitationalCutsceneActionTest : public CutsceneFixture {};

TEST_F(LoadInvitationalCutsceneActionTest,
       EndsTheSessionAndLeavesForTheInvitationalIntroductionDestroyingItOnTheWay) {
    auto* action = MakeAction<LoadInvitationalCutsceneAction>();
    Earn();
    Exec(*action);
    // No frame has run since Exec, so the session has to end within the action itself and not
    // during the scene change.
    EXPECT_TRUE(end->HasSessionEnded()) << "before the action returns";
    EXPECT_EQ(Cutscene::CutsceneScene::LastRequested(), Config::CutsceneId::InvitationIntroduction);
    ASSERT_TRUE(RunUntilSceneChanged());
    EXPECT_TRUE(Saved());
    EXPECT_THROW(end->RequestDestroySession(), Smeltry::InvalidOperationException);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

class CutsceneActionTest : public CutsceneFixture {};

TEST_F(CutsceneActionTest, WaitsForTheTimelinesStopAndStaysFinishedForALaterRun) {
    auto* control = Smeltry::Trellin::Create("Timeline")->AddComponent<Cutscene::CutsceneControl>();
    auto* action = MakeAction<CutsceneAction>();
    action->cutsceneControl = control;
    // The task is kept so that its completion can be asked for later, after frames have run.
    const Smeltry::SharedTask<> first = Exec(*action);
    RunFrames(3);
    EXPECT_FALSE(first.IsCompleted());
    control->EndPlayback();
    RunFrames(1);
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_TRUE(action->isFinished);

    // Playback is not ended a second time, so this run can only complete through the flag left by
    // the first.
    const Smeltry::SharedTask<> second = Exec(*action);
    EXPECT_TRUE(second.IsCompleted()) << "the flag is never cleared";
}

}  // namespace
}  // namespace Grimhollow::Gameplay::NavNodes::Actions
