/*
 * Exercises the pause menu and its invoker together with time, save, audio and input services,
 * without loading the core scene. SetUp builds a small object tree, fills the components'
 * references by hand and injects one pair of services into both the menu and the invoker. The
 * tests then issue requests, run frames until the transition is over and compare what can be seen
 * from outside: active rig, input, time scale, audio state and counted events. The save and the
 * headset state are process-wide, so SetUp resets them before a test.
 */
#include "ingame_ui/pause/pause_menu.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/input/input_consumer.h"
#include "core/input/input_test_support.h"
#include "core/save/save_game_data.h"
#include "core/vr/vr_gui_follower.h"
#include "core/vr/vr_player_rig.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/time.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/vendor/vendor_runtime.h"
#include "foundation/di/dependency_container.h"
#include "foundation/widgets/back_button_invoker.h"
#include "hub/ui/canvas_animator.h"
#include "ingame_ui/pause/pause_menu_invoker.h"
#include "mission/session/end_session_service.h"
#include "mission/session/time_service.h"

namespace Grimhollow::Gameplay::UI::PauseMenu {
namespace {

using Core::VR::Rig::VrPlayerRig;

// GamePause and its states, as the bundled bank numbers them.
constexpr Smeltry::AudioId kGamePause = 3092587493u;
constexpr Smeltry::AudioId kOn = 1651971902u;
constexpr Smeltry::AudioId kOff = 930712164u;

// The menu built in code the way the core scene holds it (holder, pause rig, abstract space, a
// panel with a Continue button, a back-button invoker), a game rig to swap out, and a session's
// time and end-session services injected into the menu and into an invoker on the game rig.
class PauseMenuTest : public Core::Input::Testing::InputFixture {
  protected:
    // Keeps the input fixture's settings and replaces just the startup banks.
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = InputFixture::MakeSettings();
        s.audio.startupBanks = {"Audio/SampleBank.json", "Audio/MenusBank.json"};
        return s;
    }
    void SetUp() override {
        InputFixture::SetUp();
        // The save singleton outlives a test, so it is reset here and again in TearDown.
        Save::SaveGameData::ResetInstance();
        // A test may leave the headset off, as the last one does; that alone would make the
        // invoker ask for a pause once frames run.
        Smeltry::VendorRuntime::SetUserPresent(true);
        Smeltry::VendorRuntime::SetInputFocus(true);

        gameRig = MakeRig("GameRig", nullptr);
        // The invoker goes under the rig's holder, as GameRigRoot/Invoker beside
        // GameRigRoot/GameRig. It therefore stays active while the menu has the rig itself
        // switched off.
        invoker = Smeltry::Trellin::Create("Invoker", gameRig->GetTransform()->Parent())
                      ->AddComponent<PauseMenuInvoker>();
        invoker->playerRig = gameRig;

        Smeltry::Trellin* root = Smeltry::Trellin::Create("PauseMenu");
        // The root stays inactive while its components get their references and is switched on
        // once they are set, so the menu does not start up with empty ones.
        root->SetActive(false);
        menu = root->AddComponent<PauseMenu>();
        menu->abstractSpace = Smeltry::Trellin::Create("AbstractSpace", root->GetTransform());
        menu->pauseMenuPlayerRig = MakeRig("PauseRig", root->GetTransform());
        menu->pauseMenuHolder = Smeltry::Trellin::Create("Holder", root->GetTransform())
                                    ->AddComponent<Core::VR::Rig::VrGuiFollower>();
        Smeltry::Trellin* panel = Smeltry::Trellin::Create("Panel", menu->pauseMenuHolder->GetTransform());
        panel->AddComponent<Smeltry::Canvas>();
        auto* group = panel->AddComponent<Smeltry::CanvasGroup>();
        auto* animator = panel->AddComponent<Hub::UI::CanvasAnimator>();
        animator->canvasGroup = group;
        menu->canvasAnimator = animator;
        menu->continueButton =
            Smeltry::Trellin::Create("Continue", panel->GetTransform())->AddComponent<Smeltry::Button>();
        menu->backButtonInvoker = root->AddComponent<Utils::BackButtonInvoker>();
        root->SetActive(true);

        time = std::make_unique<TimeService>();
        // The first callback feeds sessionEnds, which lets a test see whether a request ended the
        // session.
        endSession = std::make_unique<EndSessionService>([this] { ++sessionEnds; }, [] {});
        container = std::make_unique<Sockwell::DependencyContainer>();
        container->Add(time.get());
        container->Add(endSession.get());
        container->InjectTo(menu);
        container->InjectTo(invoker);
        resumeSubscription = menu->OnResume.Add(resumes.Raiser());
        RunFrames(1);
    }
    void TearDown() override {
        resumeSubscription.Unsubscribe();
        // The time service is notified while the scene and the other services still exist. The
        // container, which was given plain pointers, is dropped before the services themselves.
        time->HandleDependenciesDestroyed();
        container.reset();
        endSession.reset();
        time.reset();
        InputFixture::TearDown();
        Save::SaveGameData::ResetInstance();
    }

    // Builds a holder with the rig object below it: "GameRig" gives GameRigRoot/GameRig. The rig
    // object is inactive until its input consumer is assigned, and it can later be switched off
    // without touching siblings under the same holder.
    VrPlayerRig* MakeRig(const std::string& name, Smeltry::Transform* parent) {
        Smeltry::Trellin* holder = Smeltry::Trellin::Create(name + "Root", parent);
        Smeltry::Trellin* object = Smeltry::Trellin::Create(name, holder->GetTransform());
        object->SetActive(false);
        auto* consumer = object->AddComponent<Core::Input::InputConsumer>();
        auto* rig = object->AddComponent<VrPlayerRig>();
        rig->inputConsumer = consumer;
        object->SetActive(true);
        return rig;
    }

    // Asks for activity in the hierarchy, so a rig under an inactive parent counts as inactive
    // too.
    bool RigActive(VrPlayerRig* rig) const { return rig->GetTrellin()->ActiveInHierarchy(); }
    static bool InputOn(VrPlayerRig* rig) { return rig->InputConsumer()->Enabled(); }
    // The result can be empty, so the tests compare it with an optional; a state that was not set
    // then fails the check.
    static std::optional<Smeltry::AudioId> GamePauseState() {
        return Smeltry::AudioEngine::CurrentState(kGamePause);
    }
    // Returns at once when no transition runs. A failed assertion leaves only this helper, not the
    // calling test, which goes on to its own checks.
    void Settle() {
        ASSERT_TRUE(RunUntil([this] { return !menu->IsTransitioning(); }, 200));
    }
    void OpenMenu() {
        menu->Pause(gameRig);
        Settle();
        ASSERT_TRUE(menu->IsOpen());
    }

    // Counts the menu's events as they are raised.
    struct Counter {
        int count = 0;
        // The function keeps this counter's address, so the counter must neither move nor die
        // while the subscription can still fire.
        std::function<void()> Raiser() {
            return [this] { ++count; };
        }
    };

    VrPlayerRig* gameRig = nullptr;
    PauseMenuInvoker* invoker = nullptr;
    PauseMenu* menu = nullptr;
    std::unique_ptr<TimeService> time;
    std::unique_ptr<EndSessionService> endSession;
    std::unique_ptr<Sockwell::DependencyContainer> container;
    Counter resumes;
    Smeltry::Subscription resumeSubscription;
    int sessionEnds = 0;
};

// Follows a whole pause and Continue from a slowed scale of 0.3. The pause takes effect in two
// stages: time, game input and the audio state change inside the call, while the rigs, the space
// and the canvas are checked after the transition.
TEST_F(PauseMenuTest, PausingStopsTimeAndSwapsTheRigsAndContinueBringsBackTheSlowedScale) {
    time->TransitionToTimeScale(0.3f, 0.0f);
    menu->Pause(gameRig);
    EXPECT_EQ(Smeltry::Time::timeScale(), 0.0f) << "time stops at once";
    EXPECT_FALSE(InputOn(gameRig));
    EXPECT_EQ(GamePauseState(), std::optional<Smeltry::AudioId>(kOn));
    Settle();

    EXPECT_FALSE(RigActive(gameRig));
    EXPECT_TRUE(RigActive(menu->pauseMenuPlayerRig.Get()));
    EXPECT_TRUE(menu->abstractSpace->ActiveInHierarchy());
    EXPECT_TRUE(InputOn(menu->pauseMenuPlayerRig.Get()));
    EXPECT_FALSE(menu->canvasAnimator->IsHidden());
    EXPECT_TRUE(menu->backButtonInvoker->IsActive());

    // Both start at values that a correct resume does not give: if the event is not raised, false
    // and -1 fail the checks below.
    bool rigActiveAtResume = false;
    float scaleAtResume = -1.0f;
    const Smeltry::Subscription watch = menu->OnResume.Add([&] {
        rigActiveAtResume = RigActive(gameRig);
        // Sampled inside the event, because the scale has moved on from 0 to 0.3 by the time the
        // transition has ended.
        scaleAtResume = Smeltry::Time::timeScale();
    });
    menu->continueButton->onClick.Invoke();
    Settle();
    EXPECT_EQ(resumes.count, 1);
    EXPECT_TRUE(rigActiveAtResume) << "the game rig is back before anyone hears of the resume";
    EXPECT_EQ(scaleAtResume, 0.0f) << "time resumes only after";
    EXPECT_FLOAT_EQ(Smeltry::Time::timeScale(), 0.3f) << "the slow motion in force before the pause";
    EXPECT_TRUE(InputOn(gameRig));
    EXPECT_FALSE(RigActive(menu->pauseMenuPlayerRig.Get()));
    EXPECT_FALSE(menu->abstractSpace->ActiveInHierarchy());
    EXPECT_FALSE(menu->backButtonInvoker->IsActive());
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(GamePauseState(), std::optional<Smeltry::AudioId>(kOff));
}

// No frame runs between the four calls, so the last three arrive during the first one's
// transition.
TEST_F(PauseMenuTest, RequestsDuringAPauseTransitionAreDropped) {
    menu->Pause(gameRig);
    menu->Unpause();
    menu->Restart();
    menu->Pause(gameRig);
    Settle();
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_EQ(resumes.count, 0);
    // A request that was queued instead of dropped would get these frames to run in, and a late
    // Continue would bring the game rig back.
    RunFrames(30);
    EXPECT_FALSE(RigActive(gameRig)) << "nothing closed the menu";
}

// The exits close the menu, unpause and raise their event; the screen stays black and the game
// rig inactive for the handlers' scene change. A Continue or a second exit asked for while they
// close is dropped: the first one wins.
TEST_F(PauseMenuTest, EachExitClosesUnpausesAndRaisesItsEventOnceWhateverComesDuringItsClosing) {
    enum class Kind { Restart, ExitToHub, Quit };
    struct Case {
        const char* name;
        Kind kind;
    };
    // The three cases share one menu, rig and save, so what a case changes is set again or
    // measured from its start.
    for (const Case& c :
         {Case{"restart", Kind::Restart}, Case{"exit to hub", Kind::ExitToHub}, Case{"quit", Kind::Quit}}) {
        SCOPED_TRACE(c.name);
        // Exit to hub clears this flag, so it is set anew at the start of a case.
        Save::SaveGameData::Instance()->CurrentSessionData().ArcadeModeSessionData()->SetIsArcadeMode(true);
        Counter restarts, exits, quits;
        const Smeltry::Subscription a = menu->OnRestart.Add(restarts.Raiser());
        const Smeltry::Subscription b = menu->OnExitToHub.Add(exits.Raiser());
        const Smeltry::Subscription q = menu->OnQuit.Add(quits.Raiser());
        // resumes belongs to the fixture and keeps its count between cases, so the check compares
        // with this starting value.
        const int resumesBefore = resumes.count;
        OpenMenu();

        switch (c.kind) {
            case Kind::Restart:
                menu->Restart();
                break;
            case Kind::ExitToHub:
                menu->ExitToHub();
                break;
            case Kind::Quit:
                menu->Quit();
                break;
        }
        // Lets the closing begin, so the four requests below arrive in the middle of it.
        RunFrames(2);
        menu->Unpause();
        menu->Restart();
        menu->Quit();
        menu->ReplayTutorial();
        Settle();
        RunFrames(30);

        EXPECT_EQ(restarts.count, c.kind == Kind::Restart ? 1 : 0);
        EXPECT_EQ(exits.count, c.kind == Kind::ExitToHub ? 1 : 0);
        EXPECT_EQ(quits.count, c.kind == Kind::Quit ? 1 : 0);
        EXPECT_EQ(resumes.count, resumesBefore) << "no Continue ran";
        EXPECT_EQ(sessionEnds, 0) << "the replay was dropped too";
        EXPECT_EQ(Smeltry::Time::timeScale(), 1.0f);
        EXPECT_FALSE(RigActive(gameRig)) << "left for the next scene";
        EXPECT_FALSE(menu->IsOpen());
        EXPECT_EQ(Save::SaveGameData::Instance()->IsArcadeMode(), c.kind != Kind::ExitToHub)
            << "only Exit to hub leaves the arcade run";
        // Ready for the next scene's rig.
        gameRig->GetTrellin()->SetActive(true);
    }
}

// The first checks follow the call with no frame between, so rigs, input, canvas, time and audio
// must change inside it.
TEST_F(PauseMenuTest, ExitInstantAndUnpauseGivesTheGameBackAtOnceAndRaisesNothing) {
    OpenMenu();
    Counter exits;
    const Smeltry::Subscription r = menu->OnRestart.Add(exits.Raiser());
    menu->ExitInstantAndUnpause(true);
    EXPECT_TRUE(RigActive(gameRig));
    EXPECT_TRUE(InputOn(gameRig));
    EXPECT_FALSE(RigActive(menu->pauseMenuPlayerRig.Get()));
    EXPECT_TRUE(menu->canvasAnimator->IsHidden());
    EXPECT_EQ(Smeltry::Time::timeScale(), 1.0f);
    EXPECT_EQ(GamePauseState(), std::optional<Smeltry::AudioId>(kOff));
    // Gives a delayed event time to arrive. Neither count can be negative, so a sum of 0 means
    // both are 0.
    RunFrames(10);
    EXPECT_EQ(exits.count + resumes.count, 0);
}

TEST_F(PauseMenuTest, ASecondMenuIsRefused) {
    Smeltry::Trellin* other = Smeltry::Trellin::Create("OtherPauseMenu");
    other->AddComponent<PauseMenu>();
    bool refused = false;
    // Searches the whole log, since the refusal need not be the latest entry.
    for (const auto& entry : log.Entries()) {
        refused |= entry.message.find(PauseMenu::kMoreThanOneMessage) != std::string::npos;
    }
    EXPECT_TRUE(refused);
    EXPECT_EQ(PauseMenu::Instance(), menu);
}

// In each case one condition fails while the other holds, which shows that either is enough. While
// pausing is forbidden the request is kept as pending instead of lost, and it is carried out in
// the first frame after permission returns.
TEST_F(PauseMenuTest, TheInvokerPausesWhenTheHeadsetComesOffOrFocusGoesAndWaitsWhilePausingIsForbidden) {
    struct Case {
        const char* name;
        bool present;
        bool focus;
    };
    for (const Case& c : {Case{"headset taken off", false, true}, Case{"focus lost", true, false}}) {
        SCOPED_TRACE(c.name);
        invoker->SetAllowPause(false);
        Smeltry::VendorRuntime::SetUserPresent(c.present);
        Smeltry::VendorRuntime::SetInputFocus(c.focus);
        RunFrames(5);
        EXPECT_FALSE(menu->IsOpen()) << "not while the player is moved";
        EXPECT_TRUE(invoker->IsPauseRequestPending());

        invoker->SetAllowPause(true);
        RunFrames(1);
        EXPECT_TRUE(menu->IsOpen()) << "as soon as pausing is allowed again";
        EXPECT_FALSE(invoker->IsPauseRequestPending());
        // IsOpen is already true during the opening transition, but an Unpause before its end
        // would be dropped.
        Settle();

        // Presence and focus come back before the menu closes, so no reason to pause is left for
        // the frames that follow.
        Smeltry::VendorRuntime::SetUserPresent(true);
        Smeltry::VendorRuntime::SetInputFocus(true);
        menu->Unpause();
        Settle();
        RunFrames(2);
    }
}

// After the session's end the request is discarded and does not become pending, in contrast with a
// pause that is merely forbidden. The end is requested on the same service object that the invoker
// was injected with.
TEST_F(PauseMenuTest, NoPauseOpensOnceTheSessionHasEnded) {
    endSession->RequestEndSession();
    Smeltry::VendorRuntime::SetUserPresent(false);
    RunFrames(5);
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_FALSE(invoker->IsPauseRequestPending());
}

}  // namespace
}  // namespace Grimhollow::Gameplay::UI::PauseMenu
