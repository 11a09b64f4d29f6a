/*
 * Shows the finished run's figures as six lines that fade in one after another with sound, then
 * waits for continue. Awake builds the display script and hides the lines; ExecuteAsync later
 * fills them, shows the canvas, plays the script and posts the score. Because the script exists
 * before the values do, it asks each line for its fade only when that line's turn comes. Update
 * can speed the script up while it plays, and HandleContinuePressed sets the flag that lets
 * ExecuteAsync finish.
 */
#include "arcade/arcade_points_summary_sequence.h"

#include <fmt/format.h>

#include "arcade/arcade_mode_shop.h"
#include "arcade/arcade_run_records.h"
#include "core/input/input_consumer.h"
#include "core/input/mapwright_consts.h"
#include "core/save/current_session_data.h"
#include "engine/async/waits.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/trellin.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/async_utils.h"
#include "foundation/game_utils/time_format_tool.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/common_animations.h"
#include "foundation/tween/delegate_animation.h"
#include "foundation/tween/paralleled_animation.h"
#include "foundation/tween/sequenced_animation.h"
#include "foundation/tween/wait_animation.h"
#include "hub/ui/canvas_animator.h"

namespace Grimhollow::Arcade {

namespace {

namespace C = VORN::Tween::AnimationCollectionExtensions;

// The whoosh opens the script, the line event comes before each of the six lines, the appear event
// marks the button becoming usable, and the click answers continue.
constexpr const char* kPointsWhooshEvent = "PLAY_SFX_UI_SCORE_COMPLETE_WHOOSH";
constexpr const char* kPointsLineEvent = "PLAY_SFX_UI_SCORE_COMPLETE_TIME_APPEAR";
constexpr const char* kPointsAppearEvent = "PLAY_SFX_UI_SCORE_TIME_APPEAR";
constexpr const char* kPointsClickEvent = "PLAY_SFX_UI_SCORE_CLICK";

void SetTextEnabled(Smeltry::Text* text, bool enabled) {
    if (text != nullptr) text->SetEnabled(enabled);
}

}  // namespace

void ArcadeSummaryBasicFadeIndicator::Describe(Smeltry::TypeBuilder<ArcadeSummaryBasicFadeIndicator>& t) {
    t.Field("labelText", &ArcadeSummaryBasicFadeIndicator::labelText);
    t.Field("valueText", &ArcadeSummaryBasicFadeIndicator::valueText);
}

// Builds a new fade on each call, covering whichever of the two texts is set. It has to run before
// the display script reaches this line, or the script finds no fade to play.
void ArcadeSummaryBasicFadeIndicator::Init(const std::string& value) {
    if (Smeltry::Text* text = valueText.Get()) text->SetText(value);
    showAnimation = std::make_shared<VORN::Tween::ParalleledAnimation>();
    for (Smeltry::Text* text : {labelText.Get(), valueText.Get()})
        if (text != nullptr) showAnimation->Add(Utils::Animation::CommonAnimations::FadeIn(text));
}

// Aborts the fade first so that it cannot go on working on texts that are being disabled. Before
// the first Init there is no fade, and only the texts are switched off.
void ArcadeSummaryBasicFadeIndicator::Hide() {
    if (showAnimation) showAnimation->Abort();
    SetTextEnabled(labelText.Get(), false);
    SetTextEnabled(valueText.Get(), false);
}

ArcadePointsSummarySequence::ArcadePointsSummarySequence() = default;
ArcadePointsSummarySequence::~ArcadePointsSummarySequence() = default;

void ArcadePointsSummarySequence::Describe(Smeltry::TypeBuilder<ArcadePointsSummarySequence>& t) {
    t.Field("inputConsumer", &ArcadePointsSummarySequence::inputConsumer);
    t.Field("canvasAnimator", &ArcadePointsSummarySequence::canvasAnimator);
    t.Field("pointsIndicator", &ArcadePointsSummarySequence::pointsIndicator);
    t.Field("timeRemainingIndicator", &ArcadePointsSummarySequence::timeRemainingIndicator);
    t.Field("timeSpentIndicator", &ArcadePointsSummarySequence::timeSpentIndicator);
    t.Field("multiplierIndicator", &ArcadePointsSummarySequence::multiplierIndicator);
    t.Field("remainingMedPacksIndicator", &ArcadePointsSummarySequence::remainingMedPacksIndicator);
    t.Field("totalSpentTpIndicator", &ArcadePointsSummarySequence::totalSpentTpIndicator);
    t.Field("continueButton", &ArcadePointsSummarySequence::continueButton);
    t.Field("nullSwitch", &ArcadePointsSummarySequence::nullSwitch);
}

// The number is written in its shortest form with no fixed count of decimals, so 12.5 gives "12.5"
// followed by the suffix.
std::string ArcadePointsSummarySequence::BonusText(float percentage) {
    return fmt::format("{}{}", percentage, PERCENTAGE_SUFFIX);
}

// The lines are hidden here so that none shows before its own fade. Building the script first is
// fine, since it does not touch the fades until it plays.
void ArcadePointsSummarySequence::Awake() {
    BuildDisplayAnimation();
    if (ArcadeContinueButton* button = continueButton.Get())
        button->OnClick.Add(this, &ArcadePointsSummarySequence::HandleContinuePressed);
    for (const auto* line : {&pointsIndicator, &timeRemainingIndicator, &timeSpentIndicator,
                             &multiplierIndicator, &remainingMedPacksIndicator, &totalSpentTpIndicator}) {
        if (ArcadeSummaryBasicFadeIndicator* indicator = line->Get()) indicator->Hide();
    }
}

void ArcadePointsSummarySequence::BuildDisplayAnimation() {
    // The callbacks hold a reference to the page object and test it when they run, instead of
    // capturing this, so a callback that runs late finds null and posts nothing.
    const Smeltry::Ref<Smeltry::Trellin> self(GetTrellin());
    const auto post = [self](const char* eventName) {
        return [self, eventName] {
            if (Smeltry::Trellin* page = self.Get()) Smeltry::AudioEngine::PostEvent(eventName, page);
        };
    };
    displayAnimation = std::make_shared<VORN::Tween::SequencedAnimation>();
    displayAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
    C::Invoke(*displayAnimation, post(kPointsWhooshEvent));
    // The list holds copies of the references and each delegate keeps its own, so nothing points
    // into the list after the loop. An unset line still gets its sound.
    for (const auto& line : {pointsIndicator, timeRemainingIndicator, timeSpentIndicator, multiplierIndicator,
                             remainingMedPacksIndicator, totalSpentTpIndicator}) {
        C::Invoke(*displayAnimation, post(kPointsLineEvent));
        // The lines are filled after the script is built: each line's fade is asked for as it starts.
        displayAnimation->Add(
            std::make_shared<VORN::Tween::DelegateAnimation<VORN::Tween::AbstractAnimation>>(
                [line]() -> std::shared_ptr<VORN::Tween::AbstractAnimation> {
                    ArcadeSummaryBasicFadeIndicator* indicator = line.Get();
                    std::shared_ptr<VORN::Tween::AbstractAnimation> shown =
                        indicator != nullptr ? indicator->GetShowAnimation() : nullptr;
                    // A line that is unset or was never filled yields a wait of zero, so the
                    // delegate always has an animation to run and the script moves straight on.
                    return shown ? shown : std::make_shared<VORN::Tween::WaitAnimation>(0.0f);
                }));
    }
    C::Wait(*displayAnimation, BUTTON_ACTIVATION_DELAY);
    C::Invoke(*displayAnimation, post(kPointsAppearEvent));
    const Smeltry::Ref<ArcadeContinueButton> button = continueButton;
    // Enables the button as the script's last step, so continue cannot be pressed while lines are
    // still appearing.
    C::Invoke(*displayAnimation, [button] {
        if (ArcadeContinueButton* b = button.Get()) b->SetInteractable(true);
    });
}

// Acts on the button's release, and only while the script is playing, so a release before it
// starts has no effect. isAccelerated lets the speed change once: further releases do nothing.
void ArcadePointsSummarySequence::Update() {
    Core::Input::InputConsumer* consumer = inputConsumer.Get();
    if (isAccelerated || consumer == nullptr || !displayAnimation || !displayAnimation->IsPlaying() ||
        !consumer->GetButtonUp(Core::Input::MapwrightConsts::Actions::Default::ACTION_BUTTON))
        return;
    displayAnimation->ChangeSpeed(ANIMATION_ACCELERATION);
    isAccelerated = true;
}

// Aborts the script so its remaining steps do not run for a destroyed page, and undoes the
// subscription made in Awake.
void ArcadePointsSummarySequence::OnDestroy() {
    if (displayAnimation) displayAnimation->Abort();
    if (ArcadeContinueButton* button = continueButton.Get())
        button->OnClick.Remove(this, &ArcadePointsSummarySequence::HandleContinuePressed);
}

// run is read again after two suspensions, when the score is posted, so the caller must keep it
// alive until the task ends. The lines must be filled before playback, because the script picks up
// the fades that Init makes.
Smeltry::Task<> ArcadePointsSummarySequence::ExecuteAsync(Save::ArcadeModeSessionData& run) {
    const auto fill = [](const Smeltry::Ref<ArcadeSummaryBasicFadeIndicator>& line,
                         const std::string& value) {
        if (ArcadeSummaryBasicFadeIndicator* indicator = line.Get()) indicator->Init(value);
    };
    fill(pointsIndicator, ArcadeRunRecords::PointsText(run.Score()));
    fill(timeRemainingIndicator, Utils::TimeFormatTool::FormatTime(run.RemainingTime()));
    fill(timeSpentIndicator, Utils::TimeFormatTool::FormatTime(run.TimeSpent()));
    fill(multiplierIndicator, BonusText(run.CurrentBonusPercentage()));
    fill(remainingMedPacksIndicator, std::to_string(run.MedPacks()));
    fill(totalSpentTpIndicator, std::to_string(run.TotalSpentTp()));
    // Switched off before the canvas appears, so the button cannot be pressed during the show
    // animation.
    if (ArcadeContinueButton* button = continueButton.Get()) button->SetInteractable(false);
    if (Hub::UI::CanvasAnimator* animator = canvasAnimator.Get()) co_await animator->ShowAsync();
    co_await Utils::AsyncUtils::PlayAsync(displayAnimation);
    // The score is posted once the display has finished, without waiting for the player to press
    // continue.
    ArcadeRunRecords::PostScore(run);
    if (ArcadeContinueButton* button = continueButton.Get()) button->SetInteractable(true);
    // The button is already live at the end of the script, so a press can come before this wait
    // begins. The flag keeps it, and the wait then passes at once.
    co_await Smeltry::WaitUntil([this] { return isContinuePressed; }, DestroyCancellationToken());
    if (Hub::UI::CanvasAnimator* animator = canvasAnimator.Get()) co_await animator->HideAsync();
}

// Leaves the closing of the page to ExecuteAsync, which is waiting on the flag set here.
void ArcadePointsSummarySequence::HandleContinuePressed() {
    nullSwitch.SetValue(GetTrellin());
    Smeltry::AudioEngine::PostEvent(kPointsClickEvent, GetTrellin());
    isContinuePressed = true;
}

}  // namespace Grimhollow::Arcade
