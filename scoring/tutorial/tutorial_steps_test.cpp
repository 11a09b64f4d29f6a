/*
 * Runs the tutorial's steps against a loaded player rig with real guns, hands, dialogue and clock.
 * The fixture builds the services, puts them in a container and injects them into each component a
 * test makes. Run starts a step and tells whether it ended without waiting; the test then plays
 * the player's part by loading, firing, grabbing or breaking targets, runs frames, and reads the
 * finished flag, the reminders and the count of posted audio events. Several checks come straight
 * after an action with no frame between, which pins down what must happen inside that very call.
 */
#include <gtest/gtest.h>

#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_logic.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/guns/gun.h"
#include "combat/guns/magazine_reloader.h"
#include "combat/targets/basic_shooting_target.h"
#include "core/save/save_game_data.h"
#include "core/save/tutorial_data.h"
#include "engine/async/task.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/time.h"
#include "foundation/di/dependency_container.h"
#include "mission/flow/combat_service.h"
#include "mission/flow/combat_test_support.h"
#include "mission/player/abstract_holdable.h"
#include "mission/player/gameplay_hand.h"
#include "mission/player/mission_player_gun_behaviour.h"
#include "mission/player/player_rig_test_support.h"
#include "mission/session/gameplay_player_access_service.h"
#include "mission/session/time_service.h"
#include "mission/world/elevator.h"
#include "range/double_tap_dummy.h"
#include "scoring/coolshots/cool_shot_service.h"
#include "scoring/dialogue/dialogue_service.h"
#include "scoring/tutorial/arcade_tutorial_node_switch_weapon.h"
#include "scoring/tutorial/audio_reminder.h"
#include "scoring/tutorial/tutorial_guns.h"
#include "scoring/tutorial/tutorial_node_arcade_secondary_reload.h"
#include "scoring/tutorial/tutorial_node_double_tap.h"
#include "scoring/tutorial/tutorial_node_eject_magazine.h"
#include "scoring/tutorial/tutorial_node_firing_guns.h"
#include "scoring/tutorial/tutorial_node_insert_magazine.h"
#include "scoring/tutorial/tutorial_node_shot_target.h"
#include "scoring/tutorial/tutorial_node_switch_weapon.h"

namespace Grimhollow::Tutorial {
namespace {

using Tarsk::Utils::AsyncActions::ActionContext;

// Makes the end of a step visible as a plain flag: the write stands after the co_await, so it
// happens once the step has run through. The flag has to outlive the coroutine, which is why Run
// passes the fixture's member and not a local.
Smeltry::Task<> Drive(Smeltry::Task<> run, bool* finished) {
    co_await std::move(run);
    *finished = true;
}

// The mission rig with the new game's guns in hand, the session's line player and clock, and the
// content's lines: 301 lasts 1.5 s after a 0.3 s lead-in, 101 is a 3 s radio line.
class TutorialStepsTest : public Gameplay::Testing::PlayerRigFixture {
  protected:
    static constexpr std::uint32_t kShortLine = 301;
    // The audio event looked for when a test counts how often kShortLine was spoken.
    static constexpr std::uint32_t kShortEvent = 1982935194;
    static constexpr std::uint32_t kLongLine = 101;

    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = PlayerRigFixture::MakeSettings();
        // Replaces the list of startup banks alone; the other settings stay as the base fixture
        // made them.
        s.audio.startupBanks = {"Audio/SampleBank.json"};
        return s;
    }
    void SetUp() override {
        PlayerRigFixture::SetUp();
        rig = LoadRig();
        // A fatal failure here leaves SetUp at once and the test body is not run, but TearDown
        // still is. The pointers it resets are then empty, which does no harm.
        ASSERT_NE(rig, nullptr);
        behaviour = rig->GunBehaviour();
        behaviour->Init(&Save::SaveGameData::Instance()->Loadout(), Platform::HandType::Right);
        access = std::make_unique<Gameplay::GameplayPlayerAccessService>(rig);
        dialogue = std::make_unique<Dialogue::DialogueService>(Core::CoreScene::ContentLibrary());
        time = std::make_unique<Gameplay::TimeService>();
        container = std::make_unique<Sockwell::DependencyContainer>();
        // The container gets plain pointers while the fixture's unique_ptrs keep ownership, so the
        // services have to stay alive as long as the container is used.
        container->Add(access.get());
        container->Add(dialogue.get());
        container->Add(time.get());
        Dialogue::DialogueService::RefreshSetDialogues();
        // Drops the audio calls recorded during set-up, so that Posted starts from zero in each
        // test.
        Smeltry::AudioEngine::ClearRecord();
    }
    void TearDown() override {
        // Takes things down in the reverse order of SetUp: first the container that points at the
        // services, then the services, and last the base fixture, whose rig the access service was
        // built on.
        container.reset();
        time.reset();
        dialogue.reset();
        access.reset();
        PlayerRigFixture::TearDown();
    }
    // Puts the component on an object of its own and injects it at once. A service it needs must
    // therefore be in the container before this call, as the double-tap and arcade tests do with
    // the ones they add.
    template <class T>
    T* Make(const char* name) {
        T* component = Smeltry::Trellin::Create(name)->AddComponent<T>();
        container->InjectTo(component);
        return component;
    }
    AudioReminder* Reminder(std::uint32_t line, float interval = 5.0f) {
        auto* reminder = Make<AudioReminder>("Reminder");
        reminder->DialogueLines = {{line}};
        reminder->timeInterval = interval;
        return reminder;
    }
    static int Posted(std::uint32_t event) {
        int count = 0;
        // Goes through the whole record since it was last cleared, so tests that care about one
        // stretch subtract an earlier count.
        for (const auto& entry : Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::Posted))
            count += entry.id == event ? 1 : 0;
        return count;
    }
    // Starts the step and runs it up to its first wait. True means it reached its end without
    // suspending; false means it is still waiting, and finished may turn true as later frames run.
    // The flag is cleared first so that a second run is not credited with the end of the first.
    bool Run(Tarsk::Utils::AsyncActions::IAsyncAction& step) {
        finished = false;
        Drive(step.Exec(ActionContext()), &finished).Forget(flows);
        return finished;
    }
    // Measures unscaled time, so slow motion does not lengthen the wait.
    bool Wait(float seconds) {
        const float until = Smeltry::Time::unscaledTime() + seconds;
        return RunUntil([&] { return Smeltry::Time::unscaledTime() >= until; }, 10000);
    }

    // Gives each target an arrow of its own below its transform, so a test can tell target by
    // target which arrows are shown.
    std::vector<Smeltry::Ref<Gameplay::Targets::BasicShootingTarget>> Targets(int count) {
        std::vector<Smeltry::Ref<Gameplay::Targets::BasicShootingTarget>> made;
        for (int i = 0; i < count; ++i) {
            auto* target = Make<Gameplay::Targets::BasicShootingTarget>("Target");
            target->hintArrow =
                Smeltry::Trellin::Create("Arrow", target->GetTransform())->AddComponent<HintArrowAnimator>();
            made.emplace_back(target);
        }
        return made;
    }

    Gameplay::GameplayPlayerRig* rig = nullptr;
    // Borrowed from the rig, so it is good only as long as the rig is.
    Gameplay::AbstractPlayerGunBehaviour* behaviour = nullptr;
    std::unique_ptr<Gameplay::GameplayPlayerAccessService> access;
    std::unique_ptr<Dialogue::DialogueService> dialogue;
    std::unique_ptr<Gameplay::TimeService> time;
    std::unique_ptr<Sockwell::DependencyContainer> container;
    // Shared by all runs of a test and written through a pointer, so a test should see one step
    // through before it starts the next.
    bool finished = false;
};

TEST_F(TutorialStepsTest, AnEjectDuringALineEndsTheStepWithTheLineAndDuringThePauseAtOnce) {
    Gameplay::Weapons::Gun* gun = behaviour->PrimaryGun();
    // Loaded first so that the eject further down has a magazine to let go.
    ASSERT_TRUE(gun->TryLoadMagazine(8));
    auto* step = Make<TutorialNodeEjectMagazine>("Eject");
    step->audioReminder = Reminder(kShortLine);
    EXPECT_FALSE(Run(*step));
    ASSERT_TRUE(RunUntil([&] { return dialogue->IsDialoguePlaying(); }, 100));
    ASSERT_TRUE(gun->RequestEjectMagazine());
    // The line takes 0.3 s of lead-in and 1.5 s of speech, 1.8 s in all. Half a second after an
    // eject made at its start it is still playing, so the step must not have ended yet.
    Wait(0.5f);
    EXPECT_FALSE(finished) << "the reminder's line is still under way";
    ASSERT_TRUE(RunUntil([&] { return finished; }, 200));
    EXPECT_FALSE(step->audioReminder->HasStarted());

    // Ejected again while the reminder waits between lines: the step ends on the spot.
    ASSERT_TRUE(gun->TryLoadMagazine(8));
    // The same step is run again, and the false result shows that the eject of the first run is
    // not carried over.
    EXPECT_FALSE(Run(*step));
    ASSERT_TRUE(RunUntil([&] { return dialogue->IsDialoguePlaying(); }, 100));
    ASSERT_TRUE(RunUntil([&] { return !dialogue->IsDialoguePlaying(); }, 200));
    // Half a second keeps well inside the reminder's interval of 5 s, so no line is playing when
    // the magazine goes and one frame is enough to end the step.
    Wait(0.5f);
    ASSERT_TRUE(gun->RequestEjectMagazine());
    RunFrames(1);
    EXPECT_TRUE(finished);
}

TEST_F(TutorialStepsTest, TheInsertStepShrinksTheReloadColliderWhileItWaits) {
    Gameplay::Weapons::Gun* gun = behaviour->PrimaryGun();
    // The result is not checked, as all that matters is that the gun holds no magazine when the
    // step begins.
    gun->RequestEjectMagazine();
    auto* step = Make<TutorialNodeInsertMagazine>("Insert");
    EXPECT_FALSE(Run(*step));
    // No frame has run since Run, so the collider must shrink in the step's first stretch, before
    // it waits. The check at the end wants the full scale of 1 back once the magazine is in.
    EXPECT_FLOAT_EQ(gun->Reloader()->ReloadColliderScale(), 0.4f);
    ASSERT_TRUE(gun->TryLoadMagazine(8));
    RunFrames(1);
    EXPECT_TRUE(finished) << "no reminder to wait for";
    EXPECT_FLOAT_EQ(gun->Reloader()->ReloadColliderScale(), 1.0f);
}

TEST_F(TutorialStepsTest, FiringUntilEmptySwapsTheTriggerReminderForTheTargetOneAfterTheFirstShot) {
    Gameplay::Weapons::Gun* gun = behaviour->PrimaryGun();
    gun->RequestEjectMagazine();
    auto* step = Make<TutorialNodeFiringGuns>("Fire");
    step->pullTriggerReminder = Reminder(kShortLine, 0.5f);
    step->shootTargetReminder = Reminder(kLongLine, 0.5f);
    // With no rounds the step ends inside Run, and the zero count below shows that it did not even
    // start the trigger line.
    EXPECT_TRUE(Run(*step)) << "an empty gun has nothing to teach";
    EXPECT_EQ(Posted(kShortEvent), 0);

    // Two rounds give one shot to swap the reminders and a second to empty the gun. A fresh step
    // is used, so nothing is left over from the run with the empty gun.
    ASSERT_TRUE(gun->TryLoadMagazine(2));
    step = Make<TutorialNodeFiringGuns>("Fire");
    step->pullTriggerReminder = Reminder(kShortLine, 0.5f);
    step->shootTargetReminder = Reminder(kLongLine, 0.5f);
    EXPECT_FALSE(Run(*step));
    ASSERT_TRUE(RunUntil([&] { return dialogue->IsDialoguePlaying(); }, 100));
    ASSERT_TRUE(gun->TryFire());
    // The trigger reminder counts as stopped within the shot's own call, although the line it
    // started is heard to its end before the other reminder begins.
    EXPECT_FALSE(step->pullTriggerReminder->HasStarted());
    ASSERT_TRUE(RunUntil([&] { return step->shootTargetReminder->HasStarted(); }, 200))
        << "the target reminder follows the trigger reminder's line";
    // The reminder repeats after 0.5 s if left alone, so a count of one shows that the shot kept
    // it from speaking again.
    EXPECT_EQ(Posted(kShortEvent), 1);
    ASSERT_TRUE(gun->TryFire());
    ASSERT_TRUE(RunUntil([&] { return finished; }, 400));
    EXPECT_FALSE(step->shootTargetReminder->HasStarted());
}

TEST_F(TutorialStepsTest, TheWeaponSwitchLessonWaitsForGrabAndReloadAndIsStoredOnce) {
    Gameplay::Weapons::Gun* secondary = behaviour->SecondaryGun();
    ASSERT_NE(secondary, nullptr);
    Gameplay::GameplayHand* hand = behaviour->SecondaryHand();
    auto* step = Make<TutorialNodeSwitchWeapon>("Switch");
    // All five of the lesson's own lines are the short one and all three reminders use the long
    // one. Counting a single event then tells how many lesson lines were spoken, with no reminder
    // mixed in.
    step->introVoLine = kShortLine;
    step->successVoLine = kShortLine;
    step->successVoPrimaryHandLine = kShortLine;
    step->endingVo1Line = kShortLine;
    step->endingVo2Line = kShortLine;
    step->grabGunReminder = Reminder(kLongLine);
    step->reGrabGunReminder = Reminder(kLongLine);
    step->shotAndReloadReminder = Reminder(kLongLine);
    EXPECT_FALSE(Run(*step));
    EXPECT_FALSE(GunObject(*secondary)->ActiveSelf()) << "hidden while the intro plays";
    ASSERT_TRUE(RunUntil([&] { return step->grabGunReminder->HasStarted(); }, 200));

    // From here each grab and release must swap the reminders inside its own call, as no frame
    // runs between the actions and the checks.
    hand->Grab(secondary->GunHoldable(), true);
    EXPECT_FALSE(step->grabGunReminder->HasStarted());
    EXPECT_TRUE(step->shotAndReloadReminder->HasStarted());
    hand->Release();
    EXPECT_TRUE(step->reGrabGunReminder->HasStarted());
    EXPECT_FALSE(step->shotAndReloadReminder->HasStarted());
    hand->Grab(secondary->GunHoldable(), true);
    EXPECT_FALSE(step->reGrabGunReminder->HasStarted()) << "cut at the re-grab";
    EXPECT_TRUE(step->shotAndReloadReminder->HasStarted());

    secondary->RequestEjectMagazine();
    ASSERT_TRUE(secondary->TryLoadMagazine(6));
    // Read after the reload but still ahead of the success line, which follows only after a pause
    // of 0.8 s. The intro is already in this number and so falls out of the difference.
    const int before = Posted(kShortEvent);
    // Success and the two closing lines, each 0.8 s of real time after the last ended; the
    // primary-hand line is left out, as the other hand holds the gun.
    const float start = Smeltry::Time::unscaledTime();
    ASSERT_TRUE(RunUntil([&] { return finished; }, 100000));
    EXPECT_EQ(Posted(kShortEvent) - before, 3);
    // Three pauses of 0.8 s make 2.4 s and three lines of 1.8 s make 5.4 s, so at least 7.8 s must
    // pass. Lines that overlapped or skipped their pause would come in below that.
    EXPECT_GE(Smeltry::Time::unscaledTime() - start, 3 * 0.8f + 3 * 1.8f);
    EXPECT_TRUE(
        Save::SaveGameData::Instance()->TutorialData().HasDoneTutorial(Save::TutorialItem::SwitchWeapon));
    // Looks at the stored mask itself besides asking HasDoneTutorial: the bit of value 2 must be
    // set, whatever other bits are.
    EXPECT_EQ(Save::SaveGameData::Instance()->TutorialData().FinishedTutorials() & 2u, 2u);

    // Once stored, the lesson goes on at once and leaves the gun where it is.
    const bool shown = GunObject(*secondary)->ActiveSelf();
    EXPECT_TRUE(Run(*step));
    EXPECT_EQ(GunObject(*secondary)->ActiveSelf(), shown);
}

TEST_F(TutorialStepsTest, TargetsBrokenBeforeTheStepCountAndOnlyTheStandingOnesShowArrows) {
    auto* step = Make<TutorialNodeShotTarget>("Targets");
    step->targets = Targets(3);
    step->shootReminder = Reminder(kLongLine);
    RunFrames(2);
    // Two of three targets fall before the step runs, so it cannot rely on break events alone and
    // has to look at the state it finds. The third still stands, which is why Run returns false.
    step->targets[0]->Break();
    step->targets[1]->Break();
    EXPECT_FALSE(Run(*step));
    EXPECT_FALSE(step->targets[0]->hintArrow->GetTrellin()->ActiveSelf());
    EXPECT_TRUE(step->targets[2]->hintArrow->IsPlaying());
    ASSERT_TRUE(RunUntil([&] { return dialogue->IsDialoguePlaying(); }, 100));
    // The last break cuts the reminder's line inside its own call, while the step itself needs one
    // more frame to end.
    step->targets[2]->Break();
    EXPECT_FALSE(dialogue->IsDialoguePlaying()) << "the reminder's line is cut";
    RunFrames(1);
    EXPECT_TRUE(finished);
    // With no target left standing a second run finds nothing to wait for and ends inside Run.
    EXPECT_TRUE(Run(*step)) << "done stays done";
}

TEST_F(TutorialStepsTest, DoubleTapsOpenTheTargetsAndTheLastTargetEndsTheSlowMotion) {
    auto coolShots = std::make_unique<Gameplay::CoolShots::CoolShotService>(nullptr);
    // Added before the components are made, since Make injects them on the spot.
    container->Add(coolShots.get());
    auto* dummy = Make<ShootingRange::DoubleTapDummy>("Dummy");
    auto* step = Make<TutorialNodeDoubleTap>("DoubleTap");
    step->dummy = dummy;
    step->targets = Targets(2);
    step->hintArrowAnimator = Smeltry::Trellin::Create("DummyArrow")->AddComponent<HintArrowAnimator>();
    step->firstDoubleTapReminder = Reminder(kLongLine);
    step->secondDoubleTapReminder = Reminder(kShortLine);
    step->thirdDoubleTapReminder = Reminder(kLongLine);
    step->shootTargetsReminder = Reminder(kShortLine);
    RunFrames(2);
    // The dummy must be off by itself; the checks after Run show that the step is what turns it
    // on.
    EXPECT_FALSE(dummy->IsDoubleTapEnabled());
    EXPECT_FALSE(Run(*step));
    EXPECT_TRUE(dummy->IsDoubleTapEnabled());
    EXPECT_TRUE(step->firstDoubleTapReminder->HasStarted());

    step->targets[0]->Break();
    EXPECT_FALSE(step->targets[0]->IsDestroyed()) << "not shootable before the first double tap";
    // The event is raised directly in place of real shots, so the test decides exactly when each
    // double tap counts.
    dummy->OnDoubleTapSucceeded.Invoke();
    EXPECT_FALSE(step->firstDoubleTapReminder->HasStarted());
    EXPECT_TRUE(step->secondDoubleTapReminder->HasStarted());
    // The same call that was ignored before the first double tap now breaks the target. One target
    // is thus down before the third double tap, and only the other is left for the end.
    step->targets[0]->Break();
    EXPECT_TRUE(step->targets[0]->IsDestroyed());
    dummy->OnDoubleTapSucceeded.Invoke();
    // This is the third success, the one that moves the lesson on to the targets and stops the
    // dummy's arrow.
    dummy->OnDoubleTapSucceeded.Invoke();
    EXPECT_TRUE(step->shootTargetsReminder->HasStarted());
    EXPECT_FALSE(step->hintArrowAnimator->IsPlaying());
    dummy->OnDoubleTapSucceeded.Invoke();
    EXPECT_TRUE(step->shootTargetsReminder->HasStarted()) << "a fourth double tap changes nothing";

    step->targets[1]->Break();
    EXPECT_FALSE(step->shootTargetsReminder->HasStarted());
    EXPECT_FALSE(dummy->IsDoubleTapEnabled());
    // The end of the slow motion must be requested exactly once, and already within the last
    // target's break.
    EXPECT_EQ(coolShots->ReceivedRequests().tutorialDoubleTapCssEnded, 1);
    RunFrames(1);
    EXPECT_TRUE(finished);
    // The cool-shot service is a local and dies at the end of this body, before TearDown runs. The
    // container that points at it is therefore dropped first.
    container.reset();
}

TEST_F(TutorialStepsTest, TheArcadeStepsNeedTheKillAndTheReloadInEitherOrder) {
    auto combat = std::make_unique<Gameplay::CombatService>();
    container->Add(combat.get());
    Gameplay::Weapons::Gun* secondary = behaviour->SecondaryGun();
    Gameplay::GameplayHand* hand = behaviour->SecondaryHand();
    // A grab then holds without the grip pressed.
    hand->SetUseToggleGrabMode(true);
    // Each pass has its own zombie, lift and step, while the hand and the gun carry over. The
    // release at the end of a pass leaves the hand empty for the next one.
    for (const bool killFirst : {true, false}) {
        Gameplay::Enemies::ZombieRig* zombie = Gameplay::Testing::MakeZombie("Walker");
        auto* lift = Make<Gameplay::Elevator>("Lift");
        auto* step = Make<ArcadeTutorialNodeSwitchWeapon>("ArcadeSwitch");
        step->introVoLine = kShortLine;
        step->reGrabVoLineVoLine = kShortLine;
        step->shootAndReloadVoLine = kShortLine;
        step->outroVoLine = kShortLine;
        step->zombieRig = zombie;
        step->elevator = lift;
        RunFrames(1);
        EXPECT_FALSE(Run(*step));
        ASSERT_TRUE(RunUntil([&] { return !dialogue->IsBusy(); }, 200)) << "the intro";
        // Taken once the intro is over, so only the lines for grabs and releases are counted.
        const int lines = Posted(kShortEvent);
        // Grabs and releases before the reload: one line each, the zombie and the doors only once.
        for (int i = 0; i < 2; ++i) {
            hand->Grab(secondary->GunHoldable(), true);
            // Waiting for each line to end keeps the next one from meeting a line under way, which
            // would blur the count. Two rounds of a grab and a release give the four lines
            // expected below.
            ASSERT_TRUE(RunUntil([&] { return !dialogue->IsBusy(); }, 2000));
            hand->Release();
            ASSERT_TRUE(RunUntil([&] { return !dialogue->IsBusy(); }, 2000));
        }
        EXPECT_EQ(Posted(kShortEvent) - lines, 4);
        // The gun has been grabbed twice by now, yet the doors may have opened only once.
        EXPECT_EQ(lift->BackDoorsOpened(), 1);
        // The gun stays in the hand from here on, and kill and reload follow in the order of this
        // pass. After the first of the two the step must still wait, and after the second one
        // frame must end it.
        hand->Grab(secondary->GunHoldable(), true);
        secondary->RequestEjectMagazine();
        if (killFirst) {
            zombie->Logic()->Health()->ForceKill();
            RunFrames(2);
            EXPECT_FALSE(finished) << "waits for the reload";
            ASSERT_TRUE(secondary->TryLoadMagazine(6));
        } else {
            ASSERT_TRUE(secondary->TryLoadMagazine(6));
            RunFrames(2);
            EXPECT_FALSE(finished) << "waits for the kill";
            zombie->Logic()->Health()->ForceKill();
        }
        RunFrames(1);
        // The streamed value tells which of the two orders failed.
        EXPECT_TRUE(finished) << killFirst;
        ASSERT_TRUE(RunUntil([&] { return !dialogue->IsBusy(); }, 2000)) << "the outro";
        const int afterOutro = Posted(kShortEvent);
        // Before the reload a release brought a line, so thirty frames without a new one show that
        // the step no longer listens.
        hand->Release();
        RunFrames(30);
        EXPECT_EQ(Posted(kShortEvent), afterOutro) << "a release after the reload changes nothing";
    }

    // The reload lesson counts a reload only after a shot of the secondary gun.
    Gameplay::Enemies::ZombieRig* zombie = Gameplay::Testing::MakeZombie("Walker");
    auto* reload = Make<TutorialNodeArcadeSecondaryReload>("ArcadeReload");
    reload->zombieRig = zombie;
    reload->reloadSuccessVoLine = kShortLine;
    RunFrames(1);
    hand->Grab(secondary->GunHoldable(), true);
    EXPECT_FALSE(Run(*reload));
    // A full reload without a shot before it, which must not count.
    secondary->RequestEjectMagazine();
    ASSERT_TRUE(secondary->TryLoadMagazine(6));
    EXPECT_FALSE(reload->IsReloadComplete()) << "nothing listens before a shot";
    // The shot is what makes the step start listening, so the same eject and load that were
    // ignored above now complete the reload.
    ASSERT_TRUE(secondary->TryFire());
    secondary->RequestEjectMagazine();
    ASSERT_TRUE(secondary->TryLoadMagazine(6));
    EXPECT_TRUE(reload->IsReloadComplete());
    ASSERT_TRUE(RunUntil([&] { return !dialogue->IsBusy(); }, 200));
    EXPECT_FALSE(finished) << "the zombie still stands";
    // The reload alone left the step waiting; the kill is the other half of its condition.
    zombie->Logic()->Health()->ForceKill();
    RunFrames(2);
    EXPECT_TRUE(finished);
    // The combat service is a local of this test, so the container that points at it has to go
    // before the body ends.
    container.reset();
}

}  // namespace
}  // namespace Grimhollow::Tutorial
