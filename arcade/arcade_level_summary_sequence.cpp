/*
 * Reveals a finished arcade level's summary step by step, then waits for continue. Awake hides the
 * elements and builds the whole animation script before any figures are known; ExecuteAsync later
 * fills the indicators and plays the script. That works because the script asks each indicator for
 * its tween only when the step begins. While the script plays, Update can speed it up once, and
 * its last step enables the continue button, whose handler sets the flag that ExecuteAsync waits
 * for.
 */
#include "arcade/arcade_level_summary_sequence.h"

#include <fmt/format.h>

#include <cmath>

#include "arcade/arcade_summary_score_indicators.h"
#include "core/config/mission_config.h"
#include "core/input/input_consumer.h"
#include "core/input/mapwright_consts.h"
#include "core/save/current_session_data.h"
#include "core/save/mission_summary_info.h"
#include "core/save/save_game_data.h"
#include "engine/async/waits.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/debug.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/async_utils.h"
#include "foundation/game_utils/localization_utils.h"
#include "foundation/game_utils/time_format_tool.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/common_animations.h"
#include "foundation/tween/delegate_animation.h"
#include "foundation/tween/sequenced_animation.h"
#include "foundation/tween/wait_animation.h"
#include "hub/ui/canvas_animator.h"
#include "ingame_ui/summary/mission_summary_adrenaline_time_indicator.h"
#include "ingame_ui/summary/mission_summary_time_indicator.h"

namespace Grimhollow::Arcade {

namespace {

namespace C = VORN::Tween::AnimationCollectionExtensions;
using Gameplay::UI::LevelSummary::MissionSummaryAdrenalineTimeIndicator;
using Gameplay::UI::LevelSummary::MissionSummaryTimeIndicator;
using Utils::Animation::CommonAnimations;
using VORN::Tween::AbstractAnimation;
using VORN::Tween::AnimationCollection;

constexpr const char* kSummaryTickEvent = "PLAY_SFX_UI_SCORE_TIME_APPEAR";
constexpr const char* kSummaryTimeAppearEvent = "PLAY_SFX_UI_SCORE_COMPLETE_TIME_APPEAR";
constexpr const char* kSummaryTimeDeductEvent = "PLAY_SFX_UI_SCORE_COMPLETE_TIME_DEDUCT";
constexpr const char* kSummaryWhooshEvent = "PLAY_SFX_UI_SCORE_COMPLETE_WHOOSH";
constexpr const char* kSummaryClockUpEvent = "PLAY_SFX_UI_ARCADE_SCORE_CLOCK_UP";
constexpr const char* kSummaryScoreAddEvent = "PLAY_SFX_UI_ARCADE_SCORE_ADD";
constexpr const char* kSummaryClickEvent = "PLAY_SFX_UI_SCORE_CLICK";

// An indicator's tween asked for when its step starts: the indicators are filled after the script
// is built. A missing one is an empty step.
template <class Indicator>
std::shared_ptr<AbstractAnimation> AskedOf(const Smeltry::Ref<Indicator>& indicator,
                                           std::shared_ptr<AbstractAnimation> (Indicator::*get)() const) {
    // The reference and the getter are copied into the step, so nothing here depends on the
    // caller's arguments staying alive until it plays.
    return std::make_shared<VORN::Tween::DelegateAnimation<AbstractAnimation>>(
        [indicator, get]() -> std::shared_ptr<AbstractAnimation> {
            const Indicator* i = indicator.Get();
            std::shared_ptr<AbstractAnimation> animation = i != nullptr ? (i->*get)() : nullptr;
            // A wait of zero seconds lets the script move on. It covers both a missing indicator
            // and one whose getter returns no tween.
            return animation ? animation : std::make_shared<VORN::Tween::WaitAnimation>(0.0f);
        });
}

void AddTextFadeIn(AnimationCollection& collection, const Smeltry::Ref<Smeltry::Text>& text) {
    // Unlike AskedOf, this resolves the text while the script is being built; a text missing at
    // that moment gets no step at all.
    if (Smeltry::Text* t = text.Get()) collection.Add(CommonAnimations::FadeIn(t));
}

}  // namespace

ArcadeLevelSummarySequence::ArcadeLevelSummarySequence() = default;
ArcadeLevelSummarySequence::~ArcadeLevelSummarySequence() = default;

void ArcadeLevelSummarySequence::Describe(Smeltry::TypeBuilder<ArcadeLevelSummarySequence>& t) {
    t.Field("canvasAnimator", &ArcadeLevelSummarySequence::canvasAnimator);
    t.Field("inputConsumer", &ArcadeLevelSummarySequence::inputConsumer);
    t.Field("buttonCanvasGroup", &ArcadeLevelSummarySequence::buttonCanvasGroup);
    t.Field("mainTitleText", &ArcadeLevelSummarySequence::mainTitleText);
    t.Field("missionNameText", &ArcadeLevelSummarySequence::missionNameText);
    t.Field("rankText", &ArcadeLevelSummarySequence::rankText);
    t.Field("rankMarkerContainer", &ArcadeLevelSummarySequence::rankMarkerContainer);
    t.Field("adrenalineTimeIndicator", &ArcadeLevelSummarySequence::adrenalineTimeIndicator);
    t.Field("missionTimeText", &ArcadeLevelSummarySequence::missionTimeText);
    t.Field("remainingTimeIndicator", &ArcadeLevelSummarySequence::remainingTimeIndicator);
    t.Field("scoreBonusIndicator", &ArcadeLevelSummarySequence::scoreBonusIndicator);
    t.Field("currentScoreIndicator", &ArcadeLevelSummarySequence::currentScoreIndicator);
    t.Field("continueButton", &ArcadeLevelSummarySequence::continueButton);
    t.Field("adrenalineTimeSwitch", &ArcadeLevelSummarySequence::adrenalineTimeSwitch);
    t.Field("adrenalineNullSwitch", &ArcadeLevelSummarySequence::adrenalineNullSwitch);
    t.Field("nullSwitch", &ArcadeLevelSummarySequence::nullSwitch);
    t.Method("HandleContinuePressed", &ArcadeLevelSummarySequence::HandleContinuePressed);
}

void ArcadeLevelSummarySequence::Awake() {
    HideElements();
    SetAdrenalineSwitch();
    // The bonus part of the script is chosen once, from the run the screen opens on.
    const auto& run = Save::SaveGameData::Instance()->CurrentSessionData().ArcadeModeSessionData();
    // 100 percent is the neutral value: exactly 100 takes the plain branch, while 120 takes the
    // bonus branch. Without a run there is no bonus either.
    BuildSuccessAnimation(run != nullptr && run->CurrentBonusPercentage() > 100.0f);
    if (Smeltry::Button* button = continueButton.Get())
        button->onClick.Add(this, &ArcadeLevelSummarySequence::HandleContinuePressed);
}

void ArcadeLevelSummarySequence::OnDestroy() {
    // Stops a reveal that is still going, so its later steps do not play for a screen being
    // destroyed.
    if (successAnimation) successAnimation->Abort();
    if (Smeltry::Button* button = continueButton.Get())
        button->onClick.Remove(this, &ArcadeLevelSummarySequence::HandleContinuePressed);
}

void ArcadeLevelSummarySequence::HideElements() {
    for (Smeltry::Text* text : {missionNameText.Get(), mainTitleText.Get()})
        if (text != nullptr) text->SetEnabled(false);
    for (Smeltry::CanvasGroup* group : {buttonCanvasGroup.Get(), rankMarkerContainer.Get()})
        if (group != nullptr) group->SetAlpha(0.0f);
    // The script's last step turns it on again, so continue cannot be clicked before the reveal is
    // over.
    if (Smeltry::Button* button = continueButton.Get()) button->SetInteractable(false);
    if (auto* i = adrenalineTimeIndicator.Get()) i->Hide();
    if (auto* i = missionTimeText.Get()) i->Hide();
    if (auto* i = remainingTimeIndicator.Get()) i->Hide();
    if (auto* i = scoreBonusIndicator.Get()) i->Hide();
    if (auto* i = currentScoreIndicator.Get()) i->Hide();
}

// The screen's sounds take the slow-motion colour only when the level's slow motion saved time.
void ArcadeLevelSummarySequence::SetAdrenalineSwitch() {
    // Set first as the default, so it also holds when there is no summary. The slow-motion switch
    // below replaces it when needed.
    adrenalineNullSwitch.SetValue(GetTrellin());
    const auto& summary = Save::SaveGameData::Instance()->CurrentSessionData().LastPlayedMissionSummary();
    // The margin ignores rounding noise: times of 60.0 and 62.5 seconds differ by 2.5 and select
    // the switch, while 60.000 and 60.005 do not.
    if (summary != nullptr && std::abs(summary->thisRunUnscaledTime - summary->thisRunTime) > 0.01f)
        adrenalineTimeSwitch.SetValue(GetTrellin());
}

// Only lays out the steps; nothing is shown or heard until ExecuteAsync plays the script. Order
// matters throughout, because steps added straight to the sequence run one after another, while
// those inside a Parallel group run together.
void ArcadeLevelSummarySequence::BuildSuccessAnimation(bool withBonus) {
    const Smeltry::Ref<Smeltry::Trellin> self(GetTrellin());
    // Returns a callable for later use instead of posting now. It holds a reference to the screen
    // object and looks it up when the step runs, so a screen that has gone makes no sound.
    const auto post = [self](const char* eventName) {
        return [self, eventName] {
            if (Smeltry::Trellin* screen = self.Get()) Smeltry::AudioEngine::PostEvent(eventName, screen);
        };
    };
    // Capturing post by reference is enough, since tick is called only within this function. The
    // callable it adds carries its own copies.
    const auto tick = [&post](AnimationCollection& collection) {
        C::Invoke(collection, post(kSummaryTickEvent));
    };
    using Current = ArcadeSummaryCurrentScoreIndicator;
    using Delayed = ArcadeSummaryDelayedScoreIndicator;

    // The member keeps the script alive and gives Update, ExecuteAsync and OnDestroy the same
    // object; s is just a short name for it here.
    auto& s = *(successAnimation = std::make_shared<VORN::Tween::SequencedAnimation>());
    // The unscaled driver keeps the reveal at its own pace when the game's time scale is slowed or
    // zero.
    successAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
    const Smeltry::Ref<Hub::UI::CanvasAnimator> animator = canvasAnimator;
    // Calls Show rather than awaiting ShowAsync, so the script goes on to the titles without
    // waiting for the page's own animation.
    C::Invoke(s, [animator] {
        if (Hub::UI::CanvasAnimator* a = animator.Get()) a->Show();
    });
    C::Parallel(s, [&](AnimationCollection& p) {
        AddTextFadeIn(p, missionNameText);
        tick(p);
        AddTextFadeIn(p, mainTitleText);
    });
    C::Invoke(s, post(kSummaryTimeAppearEvent));
    // The mission time appears first, then the adrenaline time, and only then does the mission
    // time's text change, so the player sees the first figure before it is altered.
    s.Add(AskedOf(missionTimeText, &MissionSummaryTimeIndicator::GetShowAnimation));
    tick(s);
    s.Add(AskedOf(adrenalineTimeIndicator, &MissionSummaryAdrenalineTimeIndicator::GetShowAnimation));
    C::Invoke(s, post(kSummaryTimeDeductEvent));
    s.Add(AskedOf(missionTimeText, &MissionSummaryTimeIndicator::GetTextChangeAnimation));
    C::Invoke(s, post(kSummaryWhooshEvent));
    // The group is looked up now, not when the step starts. If it is missing at build time, the
    // fade is left out and the ticks around it remain.
    if (Smeltry::CanvasGroup* rank = rankMarkerContainer.Get())
        s.Add(CommonAnimations::FadeInAndScaleUpToOne(rank));
    tick(s);
    // Only the labels of the remaining time and the bonus appear here. Their values come later,
    // each together with the score change it explains.
    s.Add(AskedOf(remainingTimeIndicator, &Delayed::GetShowLabelAnimation));
    tick(s);
    s.Add(AskedOf(scoreBonusIndicator, &Delayed::GetShowLabelAnimation));
    tick(s);
    s.Add(AskedOf(currentScoreIndicator, &Current::GetShowAnimation));
    // The remaining time's value appears while the score indicator plays its time bonus, with the
    // clock-up sound over both.
    C::Parallel(s, [&](AnimationCollection& p) {
        tick(p);
        p.Add(AskedOf(currentScoreIndicator, &Current::GetBonusTimeAnimation));
        C::Invoke(p, post(kSummaryClockUpEvent));
        p.Add(AskedOf(remainingTimeIndicator, &Delayed::GetShowValueAnimation));
    });
    C::Wait(s, INDICATOR_INTERSTITIAL_DELAY);
    // Both branches reveal the bonus percentage. Only this one also animates the multiplier and
    // then, after half a second, joins the bonus to the time part of the score.
    if (withBonus) {
        C::Parallel(s, [&](AnimationCollection& p) {
            tick(p);
            p.Add(AskedOf(currentScoreIndicator, &Current::GetBonusMultiplierAnimation));
            tick(p);
            p.Add(AskedOf(scoreBonusIndicator, &Delayed::GetShowValueAnimation));
        });
        C::Wait(s, 0.5f);
        C::Invoke(s, post(kSummaryTickEvent));
        s.Add(AskedOf(currentScoreIndicator, &Current::GetBonusToTimeAnimation));
    } else {
        // The percentage is still shown at 100 or below, but the score indicator has no bonus to
        // animate.
        C::Parallel(s, [&](AnimationCollection& p) {
            tick(p);
            p.Add(AskedOf(scoreBonusIndicator, &Delayed::GetShowValueAnimation));
        });
    }
    C::Wait(s, 0.5f);
    C::Invoke(s, post(kSummaryScoreAddEvent));
    // The last score step, common to both branches, so it must follow whichever bonus part was
    // chosen.
    s.Add(AskedOf(currentScoreIndicator, &Current::GetScoreToTotalAnimation));
    tick(s);
    // Fading the buttons in does not make them clickable; that waits for the delay and the step
    // below.
    if (Smeltry::CanvasGroup* buttons = buttonCanvasGroup.Get()) s.Add(CommonAnimations::FadeIn(buttons));
    C::Wait(s, BUTTONS_ACTIVATIONS_DELAY);
    // Copied to a local so that the step captures the reference itself and not this.
    const Smeltry::Ref<Smeltry::Button> button = continueButton;
    C::Invoke(s, [button] {
        if (Smeltry::Button* b = button.Get()) b->SetInteractable(true);
    });
}

// False before ExecuteAsync starts the script and again once it has finished, which limits the
// speed-up to the reveal itself.
bool ArcadeLevelSummarySequence::IsRevealing() const {
    return successAnimation && successAnimation->IsPlaying();
}

void ArcadeLevelSummarySequence::Update() {
    Core::Input::InputConsumer* consumer = inputConsumer.Get();
    // The speed is changed at most once for each screen, as isAccelerated is never cleared.
    // Releases outside the reveal are ignored and do not use up that one chance.
    if (isAccelerated || consumer == nullptr || !IsRevealing() ||
        !consumer->GetButtonUp(Core::Input::MapwrightConsts::Actions::Default::ACTION_BUTTON))
        return;
    successAnimation->ChangeSpeed(ANIMATION_ACCELERATION);
    isAccelerated = true;
}

std::string ArcadeLevelSummarySequence::InfoLine(int levelNumber, float time, const std::string& rank,
                                                 int points) {
    return fmt::format("Arcade level summary: level {}, time {}, rank {}, points {}", levelNumber,
                       Utils::TimeFormatTool::FormatTime(time), rank, points);
}

// Every indicator has to be initialised before the script is played, because the steps fetch their
// tweens from the indicators as they start.
Smeltry::Task<> ArcadeLevelSummarySequence::ExecuteAsync(const LevelSummary::MissionSummaryInfo& summary,
                                                         const Save::ArcadeModeSessionData& run,
                                                         int levelNumber, int points) {
    // Stays a dash when the summary has no mission. The name and rank texts are then left as they
    // were, but the log line is still written.
    std::string rank = "-";
    if (const Config::MissionConfig* mission = summary.missionConfig.Get()) {
        // The rank is judged on thisRunTime, the same time the log line reports, and not on the
        // unscaled one.
        rank = Config::MissionRankConfig::GetRankString(
            mission->MissionRankConfig().GetMissionRankForTime(summary.thisRunTime));
        if (Smeltry::Text* name = missionNameText.Get())
            name->SetText(Utils::LocalizationUtils::GetTranslation(mission->DisplayName()));
        if (Smeltry::Text* rankLetter = rankText.Get()) rankLetter->SetText(rank);
    }
    if (auto* time = missionTimeText.Get()) time->Init(summary);
    if (auto* adrenaline = adrenalineTimeIndicator.Get()) adrenaline->Init(summary);
    if (auto* remaining = remainingTimeIndicator.Get())
        remaining->Init(Utils::TimeFormatTool::FormatTime(run.RemainingTime()));
    // The percentage is rounded to a whole number before the suffix is added: 112.6 is shown as
    // 113.
    if (auto* bonus = scoreBonusIndicator.Get())
        bonus->Init(fmt::format("{:.0f}{}", run.CurrentBonusPercentage(), BONUS_SUFFIX));
    if (auto* score = currentScoreIndicator.Get()) score->Init(run);
    // Written before the reveal begins, so the result is logged even if the screen is closed
    // during the animation.
    Smeltry::Debug::Log(InfoLine(levelNumber, summary.thisRunTime, rank, points), this);

    co_await Utils::AsyncUtils::PlayAsync(successAnimation);
    // The press is kept as a flag, so one that arrives before this wait begins is not lost and the
    // wait completes at once.
    co_await Smeltry::WaitUntil([this] { return isContinuePressed; }, DestroyCancellationToken());
    if (Hub::UI::CanvasAnimator* animator = canvasAnimator.Get()) co_await animator->HideAsync();
}

void ArcadeLevelSummarySequence::HandleContinuePressed() {
    // The click is posted on the button group's object, not on the screen's. Setting the null
    // switch there keeps the slow-motion switch, which was set on the screen object, from being
    // the one chosen for this sound.
    if (Smeltry::CanvasGroup* group = buttonCanvasGroup.Get()) {
        nullSwitch.SetValue(group->GetTrellin());
        Smeltry::AudioEngine::PostEvent(kSummaryClickEvent, group->GetTrellin());
    }
    // Set outside the check, so continue still works when there is no button group and therefore
    // no sound.
    isContinuePressed = true;
}

}  // namespace Grimhollow::Arcade
