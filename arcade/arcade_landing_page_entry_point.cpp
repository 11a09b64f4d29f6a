/*
 * Runs the arcade landing page from the moment the loading screen goes away until the first
 * mission is loaded. The flow coroutine and the frame update talk through two flags: the coroutine
 * opens the input window, the update turns a select release inside it into the start signal, and
 * the coroutine waits for that signal. The calibration sequences write to whichever arcade run the
 * session holds, so the flow must install its fresh run before a question is asked. The tutorial
 * answer stored on that run then picks the mission.
 */
#include "arcade/arcade_landing_page_entry_point.h"

#include <memory>

#include "core/config/content_library.h"
#include "core/input/hand_actions.h"
#include "core/input/hand_input.h"
#include "core/loading/blackscreen.h"
#include "core/save/current_session_data.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "core/vr/vr_player_rig.h"
#include "engine/async/waits.h"
#include "engine/object/debug.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "foundation/scenes/scene_broadcaster.h"
#include "hub/calibration/calibration_steps.h"
#include "hub/calibration/language_calibration_step.h"
#include "hub/calibration/skin_tone_calibration_step.h"
#include "hub/splash_screen_logo_sequence.h"
#include "mission/level/level.h"

namespace Grimhollow::Arcade {

namespace {

// Looked up anew on each call, because the landing flow replaces the session's run partway
// through. Callers must allow for null.
std::shared_ptr<Save::ArcadeModeSessionData> LandingRun() {
    return Save::SaveGameData::Instance()->CurrentSessionData().ArcadeModeSessionData();
}

}  // namespace

void TutorialCalibrationStep::Describe(Smeltry::TypeBuilder<TutorialCalibrationStep>& t) {
    t.Field("playTutorialButton", &TutorialCalibrationStep::playTutorialButton);
    t.Field("skipTutorialButton", &TutorialCalibrationStep::skipTutorialButton);
}

// Without a run the answer is dropped, but the step still completes. The flag is set last, so the
// waiting coroutine resumes with the answer already stored.
void TutorialCalibrationStep::Choose(bool skipping) {
    if (const std::shared_ptr<Save::ArcadeModeSessionData> run = LandingRun())
        run->SetIsSkippingTutorial(skipping);
    hasMadeSelection = true;
}

Smeltry::Task<> TutorialCalibrationStep::PerformCalibrationStep() {
    // Makes a repeated step wait for a new answer instead of finishing on the previous one.
    hasMadeSelection = false;
    if (Smeltry::Button* play = playTutorialButton.Get())
        clicks.Add(play->onClick.Add(this, [this] { Choose(false); }));
    if (Smeltry::Button* skip = skipTutorialButton.Get())
        clicks.Add(skip->onClick.Add(this, [this] { Choose(true); }));
    co_await Smeltry::WaitUntil([this] { return hasMadeSelection; }, DestroyCancellationToken());
    // Otherwise a second pass through the step would stack another pair of handlers on the
    // buttons.
    clicks.Clear();
}

void ArcadeModeCalibrationSequence::Describe(Smeltry::TypeBuilder<ArcadeModeCalibrationSequence>& t) {
    t.Field("tutorialCalibrationStep", &ArcadeModeCalibrationSequence::tutorialCalibrationStep);
}

void ArcadeModeCalibrationSequence::Awake() {
    // Keeps the questions switched off until ExecuteAsync turns the object back on.
    GetTrellin()->SetActive(false);
}

Smeltry::Task<> ArcadeModeCalibrationSequence::ExecuteAsync() {
    GetTrellin()->SetActive(true);
    // The argument is the question's number, counted from 1. With no step bound, the run is still
    // marked as calibrated below.
    if (TutorialCalibrationStep* step = tutorialCalibrationStep.Get()) co_await step->ExecuteAsync(1);
    if (const std::shared_ptr<Save::ArcadeModeSessionData> run = LandingRun())
        run->OptionsData().SetHasBeenCalibrated(true);
}

void ArcadeModeStandaloneCalibrationSequence::Describe(
    Smeltry::TypeBuilder<ArcadeModeStandaloneCalibrationSequence>& t) {
    using Sequence = ArcadeModeStandaloneCalibrationSequence;
    t.Field("primaryHandCalibrationStep", &Sequence::primaryHandCalibrationStep);
    t.Field("sittingOrStandingCalibrationStep", &Sequence::sittingOrStandingCalibrationStep);
    t.Field("skinToneCalibrationStep", &Sequence::skinToneCalibrationStep);
    t.Field("subtitleCalibrationStep", &Sequence::subtitleCalibrationStep);
    t.Field("tutorialCalibrationStep", &Sequence::tutorialCalibrationStep);
    t.Field("languageCalibrationStep", &Sequence::languageCalibrationStep);
}

void ArcadeModeStandaloneCalibrationSequence::Awake() {
    GetTrellin()->SetActive(false);
}

Smeltry::Task<> ArcadeModeStandaloneCalibrationSequence::ExecuteAsync() {
    GetTrellin()->SetActive(true);
    // The steps run strictly one after another, in an order that differs from the field order. The
    // numbers are fixed: if the skin tone step is missing, the next question is still number 3.
    if (auto* hand = primaryHandCalibrationStep.Get()) co_await hand->ExecuteAsync(1);
    if (auto* tone = skinToneCalibrationStep.Get()) co_await tone->ExecuteAsync(2);
    if (auto* body = sittingOrStandingCalibrationStep.Get()) co_await body->ExecuteAsync(3);
    if (auto* subtitles = subtitleCalibrationStep.Get()) co_await subtitles->ExecuteAsync(4);
    if (auto* tutorial = tutorialCalibrationStep.Get()) co_await tutorial->ExecuteAsync(5);
    if (const std::shared_ptr<Save::ArcadeModeSessionData> run = LandingRun())
        run->OptionsData().SetHasBeenCalibrated(true);
}

void ArcadeLandingPageEntryPoint::Describe(Smeltry::TypeBuilder<ArcadeLandingPageEntryPoint>& t) {
    t.Field("calibrationSequence", &ArcadeLandingPageEntryPoint::calibrationSequence);
    t.Field("splashScreenLogoSequence", &ArcadeLandingPageEntryPoint::splashScreenLogoSequence);
    t.Field("playerRig", &ArcadeLandingPageEntryPoint::playerRig);
    t.Field("arcadeMachine", &ArcadeLandingPageEntryPoint::arcadeMachine);
}

void ArcadeLandingPageEntryPoint::Awake() {
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
}

void ArcadeLandingPageEntryPoint::Update() {
    // Releases count only while the cabinet waits. The start signal is a one-way latch, since
    // nothing sets it back to false.
    if (shouldStartGame || !isReceivingInput) return;
    const Core::VR::Rig::VrPlayerRig* rig = playerRig.Get();
    if (rig == nullptr) return;
    // Either hand can start the game; a hand without input simply counts as not released.
    const auto released = [](const Core::Input::HandInput* hand) {
        return hand != nullptr && hand->GetButtonUp(Core::Input::HandActions::UI_SELECT);
    };
    if (released(rig->RightHandInput()) || released(rig->LeftHandInput())) shouldStartGame = true;
}

void ArcadeLandingPageEntryPoint::HandleLoadingScreenHidden() {
    LandingFlowAsync().Forget(this);
}

Smeltry::Task<> ArcadeLandingPageEntryPoint::LandingFlowAsync() {
    // Read before the run is replaced, because the wish to skip the logos is carried by the old
    // run. No run at all counts as a first arrival, so the logos play.
    const std::shared_ptr<Save::ArcadeModeSessionData> held = LandingRun();
    if (held == nullptr || !held->SkipSplashScreen())
        if (Hub::SplashScreenLogoSequence* splash = splashScreenLogoSequence.Get())
            co_await splash->ExecuteAsync();

    auto run = std::make_shared<Save::ArcadeModeSessionData>();
    // The session and this coroutine share one object, so the answer the tutorial question stores
    // through LandingRun() is the one read from run further down.
    Save::SaveGameData::Instance()->CurrentSessionData().SetArcadeModeSessionData(run);
    run->Init();
    run->SetIsArcadeMode(true);
    // Later landings of this run go straight to the cabinet.
    run->SetSkipSplashScreen(true);

    Core::Loading::Blackscreen* blackout = Core::Loading::Blackscreen::Instance();
    co_await blackout->Show(BLACKOUT_FADE_DURATION);
    // The cabinet is switched on only after the fade to black has finished, so it does not pop
    // into view. It is removed the same way below.
    if (Smeltry::Trellin* machine = arcadeMachine.Get()) machine->SetActive(true);
    co_await blackout->Hide(BLACKOUT_FADE_DURATION);

    // Opened after the fade back in, so a release made during the blackout cannot start the game.
    isReceivingInput = true;
    Smeltry::Debug::Log(kWaitingMessage, this);
    co_await Smeltry::WaitUntil([this] { return shouldStartGame; }, DestroyCancellationToken());
    isReceivingInput = false;
    co_await blackout->Show(BLACKOUT_FADE_DURATION);
    if (Smeltry::Trellin* machine = arcadeMachine.Get()) machine->SetActive(false);
    co_await blackout->Hide(BLACKOUT_FADE_DURATION);

    if (ArcadeModeCalibrationSequence* questions = calibrationSequence.Get())
        co_await questions->ExecuteAsync();
    const Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    if (library == nullptr) co_return;
    // Skipping goes straight to the initial mission; otherwise the tutorial mission loads first.
    Config::MissionConfig* first = run->IsSkippingTutorial() ? library->ArcadeInitialMissionConfig()
                                                             : library->ArcadeTutorialMissionConfig();
    co_await Gameplay::Level::SequentialLoadAsync(first, {});
}

}  // namespace Grimhollow::Arcade
