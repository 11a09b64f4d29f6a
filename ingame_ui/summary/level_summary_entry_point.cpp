/*
 * Runs the screen after a mission, up to the load of the next scene. Awake hides the parts and
 * builds three reveal sequences, for success, death and practice, before the figures are filled
 * in. RunAsync then sets the figures, shows the popups that are due, plays the reveal that fits
 * the end reason and waits for a button. The button handlers only set flags that the coroutine
 * polls, so a click that comes before the wait is not lost. Awake has to run first, since the
 * coroutine uses the tournament service and the sequences made there.
 */
#include "ingame_ui/summary/level_summary_entry_point.h"

#include <string>

#include <fmt/format.h>

#include "core/config/mission_config.h"
#include "core/input/input_consumer.h"
#include "core/input/mapwright_consts.h"
#include "core/loading/landing_page_scene.h"
#include "core/save/save_game_data.h"
#include "engine/async/async.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/debug.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/async_utils.h"
#include "foundation/game_utils/localization_utils.h"
#include "foundation/game_utils/time_format_tool.h"
#include "foundation/scenes/scene_broadcaster.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/common_animations.h"
#include "foundation/tween/delegate_animation.h"
#include "foundation/tween/paralleled_animation.h"
#include "foundation/tween/sequenced_animation.h"
#include "foundation/tween/ui_fade_animation.h"
#include "foundation/tween/wait_animation.h"
#include "hub/leaderboards/leaderboard_display.h"
#include "hub/mission_tasks_summary_display.h"
#include "hub/tournament_service.h"
#include "hub/ui/canvas_animator.h"
#include "ingame_ui/summary/level_summary_buttons.h"
#include "ingame_ui/summary/mission_summary_adrenaline_time_indicator.h"
#include "ingame_ui/summary/mission_summary_best_time_indicator.h"
#include "ingame_ui/summary/mission_summary_previous_best_time_indicator.h"
#include "ingame_ui/summary/mission_summary_target_time_indicator.h"
#include "ingame_ui/summary/mission_summary_time_indicator.h"
#include "ingame_ui/summary/noob_screen_popup.h"
#include "mission/level/level.h"

namespace Grimhollow::LevelSummary {
namespace {

namespace C = VORN::Tween::AnimationCollectionExtensions;
using Gameplay::EndMissionReason;
using Utils::Animation::CommonAnimations;
using VORN::Tween::AbstractAnimation;
using VORN::Tween::AnimationCollection;
using VORN::Tween::DelegateAnimation;

// Mission names are "Menus/" terms; a name already written as its term is used as it stands.
std::string MissionNameTerm(const std::string& displayName) {
    static const std::string prefix = "Menus/";
    // rfind from position 0 can match only at the start, which makes it a prefix test: "Docks"
    // becomes "Menus/Docks", and "Menus/Docks" is returned unchanged.
    return displayName.rfind(prefix, 0) == 0 ? displayName : prefix + displayName;
}

// These helpers accept null, so an unassigned reference drops its own part of the screen and the
// rest still runs. This one disables just the component and leaves its object active.
void SetComponentEnabled(Smeltry::Cogwork* component, bool enabled) {
    if (component != nullptr) component->SetEnabled(enabled);
}

// Switches the object that carries the component, and with it whatever else sits on it or below
// it.
void SetObjectActive(Smeltry::Cogwork* component, bool active) {
    if (component != nullptr) component->GetTrellin()->SetActive(active);
}

void SetObjectActive(Smeltry::Trellin* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

void SetAlpha(Smeltry::CanvasGroup* group, float alpha) {
    if (group != nullptr) group->SetAlpha(alpha);
}

// With null no step is added at all, so the sequence loses no time on it.
void AddFadeIn(AnimationCollection& collection, Smeltry::Text* text) {
    if (text != nullptr) collection.Add(CommonAnimations::FadeIn(text));
}

void AddFadeIn(AnimationCollection& collection, Smeltry::CanvasGroup* group) {
    if (group != nullptr) collection.Add(CommonAnimations::FadeIn(group));
}

// An indicator builds its animations in its Init, after the reveal is built: ask for the one in
// force when the step begins.
template <class Indicator>
std::shared_ptr<AbstractAnimation> Asked(const Smeltry::Ref<Indicator>& indicator,
                                         std::shared_ptr<AbstractAnimation> (Indicator::*get)() const) {
    // The member function is called when the step begins, not here. The lambda holds a Ref, so an
    // indicator destroyed in the meantime reads as null.
    return std::make_shared<DelegateAnimation<AbstractAnimation>>(
        [indicator, get]() -> std::shared_ptr<AbstractAnimation> {
            const Indicator* i = indicator.Get();
            std::shared_ptr<AbstractAnimation> animation = i != nullptr ? (i->*get)() : nullptr;
            // A wait of 0 takes the place of a missing indicator or animation, so the sequence
            // gets a real step and moves straight on.
            return animation ? animation : std::make_shared<VORN::Tween::WaitAnimation>(0.0f);
        });
}

}  // namespace

LevelSummaryEntryPoint::LevelSummaryEntryPoint() = default;
// Defined here, after the include that completes Hub::TournamentService, because deleting an
// object through a unique owning pointer needs the full type.
LevelSummaryEntryPoint::~LevelSummaryEntryPoint() = default;

// The strings are the names the members are registered under, apart from their C++ identifiers.
// RefreshTranslations is registered as a method beside the fields, which lets it be found by name.
void LevelSummaryEntryPoint::Describe(Smeltry::TypeBuilder<LevelSummaryEntryPoint>& t) {
    t.Method("RefreshTranslations", &LevelSummaryEntryPoint::RefreshTranslations);
    t.Field("playerHeadTransform", &LevelSummaryEntryPoint::playerHeadTransform);
    t.Field("summaryCanvas", &LevelSummaryEntryPoint::summaryCanvas);
    t.Field("apprenticePerkSuggestionPopup", &LevelSummaryEntryPoint::apprenticePerkSuggestionPopup);
    t.Field("gunsSuggestionPopup", &LevelSummaryEntryPoint::gunsSuggestionPopup);
    t.Field("adrenalineSuggestionPopup", &LevelSummaryEntryPoint::adrenalineSuggestionPopup);
    t.Field("projectilesSuggestionPopup", &LevelSummaryEntryPoint::projectilesSuggestionPopup);
    t.Field("trainingWheelsPopup", &LevelSummaryEntryPoint::trainingWheelsPopup);
    t.Field("buttonsAndHelpCanvasGroup", &LevelSummaryEntryPoint::buttonsAndHelpCanvasGroup);
    t.Field("levelSummaryButtons", &LevelSummaryEntryPoint::levelSummaryButtons);
    t.Field("mainTitleText", &LevelSummaryEntryPoint::mainTitleText);
    t.Field("missionNameText", &LevelSummaryEntryPoint::missionNameText);
    t.Field("failedText", &LevelSummaryEntryPoint::failedText);
    t.Field("practiceTitle", &LevelSummaryEntryPoint::practiceTitle);
    t.Field("practiceText", &LevelSummaryEntryPoint::practiceText);
    t.Field("practiceTimeText", &LevelSummaryEntryPoint::practiceTimeText);
    t.Field("rankMarkerContainer", &LevelSummaryEntryPoint::rankMarkerContainer);
    t.Field("rankText", &LevelSummaryEntryPoint::rankText);
    t.Field("iconsContainer", &LevelSummaryEntryPoint::iconsContainer);
    t.Field("toiletPaperText", &LevelSummaryEntryPoint::toiletPaperText);
    t.Field("timeIndicator", &LevelSummaryEntryPoint::timeIndicator);
    t.Field("adrenalineTimeIndicator", &LevelSummaryEntryPoint::adrenalineTimeIndicator);
    t.Field("bestTimeIndicator", &LevelSummaryEntryPoint::bestTimeIndicator);
    t.Field("targetTimeIndicator", &LevelSummaryEntryPoint::targetTimeIndicator);
    t.Field("previousBestTimeIndicator", &LevelSummaryEntryPoint::previousBestTimeIndicator);
    t.Field("helpIcon", &LevelSummaryEntryPoint::helpIcon);
    t.Field("failHelpIcon", &LevelSummaryEntryPoint::failHelpIcon);
    t.Field("inputConsumer", &LevelSummaryEntryPoint::inputConsumer);
    t.Field("missionTasksDisplay", &LevelSummaryEntryPoint::missionTasksDisplay);
    t.Field("tasksCanvas", &LevelSummaryEntryPoint::tasksCanvas);
    t.Field("leaderboardCanvas", &LevelSummaryEntryPoint::leaderboardCanvas);
    t.Field("leaderboardDisplay", &LevelSummaryEntryPoint::leaderboardDisplay);
    t.Field("testMissionSummaryInfo", &LevelSummaryEntryPoint::testMissionSummaryInfo);
    t.Field("adrenalineTimeSwitch", &LevelSummaryEntryPoint::adrenalineTimeSwitch);
    t.Field("adrenalineNullSwitch", &LevelSummaryEntryPoint::adrenalineNullSwitch);
    t.Field("nullSwitch", &LevelSummaryEntryPoint::nullSwitch);
    t.Field("clickEvent", &LevelSummaryEntryPoint::clickEvent);
}

// Falls back to the registered test record when the session holds no played mission. The result is
// a reference into the session data or this object, so copy it to keep it across a suspension.
const MissionSummaryInfo& LevelSummaryEntryPoint::Record() const {
    const auto& last = Save::SaveGameData::Instance()->CurrentSessionData().LastPlayedMissionSummary();
    return last != nullptr ? *last : testMissionSummaryInfo;
}

void LevelSummaryEntryPoint::Awake() {
    tournamentService = std::make_unique<Hub::TournamentService>();
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
    hideButtonsAnimation =
        std::make_shared<VORN::Tween::UIFadeAnimation>(buttonsAndHelpCanvasGroup.Get(), 1.0f, 0.0f, 0.25f);

    // The null switch first, so a run without slow motion keeps it.
    Utils::VellumDropdowns::WiseSwitch nullAdrenaline;
    // Pairs the group of the time switch with the value of the null switch, so a later SetValue on
    // the time switch replaces this one within the same group.
    nullAdrenaline.wiseSwitchPair = {adrenalineTimeSwitch.Group(), adrenalineNullSwitch.Value()};
    nullAdrenaline.SetValue(GetTrellin());
    const MissionSummaryInfo& record = Record();
    // The comparison is exact: 95 against 90 sets the time switch, 90 against 90 leaves the null
    // value in force.
    if (record.thisRunUnscaledTime != record.thisRunTime) adrenalineTimeSwitch.SetValue(GetTrellin());

    Init();
    BuildReveals();
    if (auto* buttons = levelSummaryButtons.Get()) {
        // Both subscriptions go into one collection, so the first click can drop the pair
        // together.
        buttonSubscriptions.Add(
            buttons->OnContinueClicked.Subscribe(this, &LevelSummaryEntryPoint::HandleContinueClicked));
        buttonSubscriptions.Add(
            buttons->OnRestartClicked.Subscribe(this, &LevelSummaryEntryPoint::HandleRestartClicked));
    }
}

// Puts the screen into its state before a reveal; Test calls it again for a replay. Texts are
// disabled as components, while the groups are only made transparent.
void LevelSummaryEntryPoint::Init() {
    for (Smeltry::Text* text : {missionNameText.Get(), mainTitleText.Get(), failedText.Get(),
                                practiceText.Get(), practiceTitle.Get(), practiceTimeText.Get()}) {
        SetComponentEnabled(text, false);
    }
    for (Smeltry::CanvasGroup* group : {rankMarkerContainer.Get(), iconsContainer.Get(), tasksCanvas.Get(),
                                        leaderboardCanvas.Get(), buttonsAndHelpCanvasGroup.Get()}) {
        SetAlpha(group, 0.0f);
    }
    // The leaderboard's object is switched off as well as transparent, so the common tail must
    // activate it before fading it in.
    SetObjectActive(leaderboardCanvas.Get(), false);
    if (auto* i = timeIndicator.Get()) i->Hide();
    if (auto* i = adrenalineTimeIndicator.Get()) i->Hide();
    if (auto* i = bestTimeIndicator.Get()) i->Hide();
    if (auto* i = targetTimeIndicator.Get()) i->Hide();
    if (auto* i = previousBestTimeIndicator.Get()) i->Hide();
}

// Builds the three sequences from the references as they are set at this time. Steps run in the
// order they are added, and those inside a Parallel block start together. A sound is a step of its
// own just ahead of the part it belongs to, so moving an indicator means moving its sound with it.
void LevelSummaryEntryPoint::BuildReveals() {
    using namespace Gameplay::UI::LevelSummary;
    const Smeltry::Ref<LevelSummaryEntryPoint> self(this);
    // Makes a step that posts an audio event on this object, or does nothing once the object is
    // gone. Just the pointer to the name is captured, so the text has to outlive the sequence, as
    // the string literals here do.
    const auto post = [self](const char* eventName) {
        return [self, eventName] {
            if (LevelSummaryEntryPoint* entry = self.Get())
                Smeltry::AudioEngine::PostEvent(eventName, entry->GetTrellin());
        };
    };

    successAnimation = std::make_shared<VORN::Tween::SequencedAnimation>();
    C::Parallel(*successAnimation, [&](AnimationCollection& p) {
        C::Invoke(p, post("PLAY_SFX_UI_SCORE_COMPLETE_WHOOSH"));
        AddFadeIn(p, missionNameText.Get());
        AddFadeIn(p, mainTitleText.Get());
    });
    C::Invoke(*successAnimation, post("PLAY_SFX_UI_SCORE_COMPLETE_TIME_APPEAR"));
    successAnimation->Add(Asked(timeIndicator, &MissionSummaryTimeIndicator::GetShowAnimation));
    C::Invoke(*successAnimation, post("PLAY_SFX_UI_SCORE_TIME_APPEAR"));
    successAnimation->Add(
        Asked(adrenalineTimeIndicator, &MissionSummaryAdrenalineTimeIndicator::GetShowAnimation));
    C::Invoke(*successAnimation, post("PLAY_SFX_UI_SCORE_COMPLETE_TIME_DEDUCT"));
    // Second use of the time indicator: its text changes only after it and the adrenaline time
    // have had their turn, so this step cannot move ahead of those two.
    successAnimation->Add(Asked(timeIndicator, &MissionSummaryTimeIndicator::GetTextChangeAnimation));
    // A plain group has no Init to wait for, so its animation can be built now. Without a group
    // the step is left out.
    if (Smeltry::CanvasGroup* rank = rankMarkerContainer.Get()) {
        successAnimation->Add(CommonAnimations::FadeInAndScaleUpToOne(rank));
    }
    C::Invoke(*successAnimation, post("PLAY_SFX_UI_SCORE_TIME_APPEAR"));
    successAnimation->Add(Asked(bestTimeIndicator, &MissionSummaryBestTimeIndicator::GetShowAnimation));
    C::Invoke(*successAnimation, post("PLAY_SFX_UI_SCORE_TIME_APPEAR"));
    successAnimation->Add(Asked(targetTimeIndicator, &MissionSummaryTargetTimeIndicator::GetShowAnimation));
    C::Invoke(*successAnimation, post("PLAY_SFX_UI_SCORE_TIME_APPEAR"));
    successAnimation->Add(
        Asked(previousBestTimeIndicator, &MissionSummaryPreviousBestTimeIndicator::GetShowAnimation));
    successAnimation->Add(BuildCommonTail());

    // The failure reveal leaves out the run's own times and the rank, and goes from the headline
    // straight to the target time.
    failedAnimation = std::make_shared<VORN::Tween::SequencedAnimation>();
    C::Parallel(*failedAnimation, [&](AnimationCollection& p) {
        C::Invoke(p, post("PLAY_SFX_UI_SCORE_COMPLETE_WHOOSH"));
        AddFadeIn(p, failedText.Get());
    });
    failedAnimation->Add(Asked(targetTimeIndicator, &MissionSummaryTargetTimeIndicator::GetShowAnimation));
    failedAnimation->Add(BuildCommonTail());

    practiceAnimation = std::make_shared<VORN::Tween::SequencedAnimation>();
    C::Parallel(*practiceAnimation, [&](AnimationCollection& p) {
        C::Invoke(p, post("PLAY_SFX_UI_SCORE_COMPLETE_WHOOSH"));
        AddFadeIn(p, practiceTitle.Get());
        AddFadeIn(p, practiceText.Get());
    });
    C::Invoke(*practiceAnimation, post("PLAY_SFX_UI_SCORE_COMPLETE_TIME_APPEAR"));
    if (Smeltry::Text* time = practiceTimeText.Get())
        practiceAnimation->Add(CommonAnimations::SwipeFadeDown(time));
    practiceAnimation->Add(BuildCommonTail());
}

// Ends all three reveals, with a new sequence per call so that they share no steps. Icons, tasks,
// leaderboard and buttons appear in turn. Activating the buttons is the last step, after their
// fade and the delay, so they take no clicks until a reveal has run to its end.
std::shared_ptr<VORN::Tween::SequencedAnimation> LevelSummaryEntryPoint::BuildCommonTail() const {
    auto tail = std::make_shared<VORN::Tween::SequencedAnimation>();
    AddFadeIn(*tail, iconsContainer.Get());
    // The steps hold copies of the references instead of this, and look the objects up when they
    // run.
    const Smeltry::Ref<Smeltry::CanvasGroup> tasks = tasksCanvas;
    // The group becomes opaque in one go, and the tasks display plays its own show animation in
    // the next step.
    C::Invoke(*tail, [tasks] { SetAlpha(tasks.Get(), 1.0f); });
    tail->Add(Asked(missionTasksDisplay, &Hub::MissionTasksSummaryDisplay::GetShowAnimation));
    if (Smeltry::CanvasGroup* leaderboard = leaderboardCanvas.Get()) {
        // Activated before the fade, because Init switched the object off.
        C::Activate(*tail, leaderboard->GetTrellin(), true);
        AddFadeIn(*tail, leaderboard);
    }
    AddFadeIn(*tail, buttonsAndHelpCanvasGroup.Get());
    C::Wait(*tail, BUTTONS_ACTIVATIONS_DELAY);
    const Smeltry::Ref<Gameplay::UI::LevelSummary::LevelSummaryButtons> buttons = levelSummaryButtons;
    C::Invoke(*tail, [buttons] {
        if (auto* b = buttons.Get()) b->ActivateButtons();
    });
    return tail;
}

// Starts the coroutine without waiting for it, so this returns before the player has chosen.
void LevelSummaryEntryPoint::HandleLoadingScreenHidden() {
    RunAsync().Forget(this);
}

// Replays the screen with the sequences from Awake, which are not rebuilt.
void LevelSummaryEntryPoint::Test() {
    Init();
    RunAsync().Forget(this);
}

// Looks the record up anew instead of taking RunAsync's copy, so it does not need the coroutine to
// be running. The shown name is left alone when the text or the mission is missing.
void LevelSummaryEntryPoint::RefreshTranslations() {
    const Config::MissionConfig* mission = Record().MissionConfig();
    if (Smeltry::Text* name = missionNameText.Get(); name != nullptr && mission != nullptr) {
        name->SetText(Utils::LocalizationUtils::GetTranslation(MissionNameTerm(mission->DisplayName())));
    }
}

Smeltry::Task<> LevelSummaryEntryPoint::RunAsync() {
    // The record is copied: the next run's end replaces the session data's.
    const MissionSummaryInfo record = Record();
    // Held as a Ref and tested again after suspensions, because the config object may be gone when
    // the coroutine resumes.
    const Smeltry::Ref<Config::MissionConfig> mission(record.MissionConfig());
    Save::SaveGameData* save = Save::SaveGameData::Instance();

    if (Hub::UI::CanvasAnimator* canvas = summaryCanvas.Get();
        canvas != nullptr && playerHeadTransform.Get() != nullptr) {
        glm::vec3 position = canvas->GetTransform()->Position();
        // Only the height follows the player's head: a canvas at (0, 1.2, 3) with the head at 1.65
        // moves to (0, 1.65, 3).
        position.y = playerHeadTransform->Position().y;
        canvas->GetTransform()->SetPosition(position);
    }
    // Stays "-" in the log when the run has no mission to take rank limits from.
    std::string rankLetter = "-";
    if (mission.Get() != nullptr) {
        RefreshTranslations();
        const Config::MissionRankConfig& ranks = mission->MissionRankConfig();
        rankLetter =
            Config::MissionRankConfig::GetRankString(ranks.GetMissionRankForTime(record.thisRunTime));
        if (Smeltry::Text* rank = rankText.Get()) rank->SetText(rankLetter);
    }
    Smeltry::Debug::Log(fmt::format("Level summary: {} in {}, rank {}",
                                    Smeltry::TypeRegistry::Instance().EnumName(record.endMissionReason),
                                    Utils::TimeFormatTool::FormatTime(record.thisRunTime), rankLetter),
                        this);
    if (Smeltry::Text* time = practiceTimeText.Get())
        time->SetText(Utils::TimeFormatTool::FormatTime(record.thisRunTime));
    // These calls have to come before a reveal plays, or its steps would ask for animations that
    // are not built for this record.
    if (auto* i = timeIndicator.Get()) i->Init(record);
    if (auto* i = adrenalineTimeIndicator.Get()) i->Init(record);
    if (auto* i = bestTimeIndicator.Get()) i->Init(record);
    if (auto* i = targetTimeIndicator.Get()) i->Init(record);
    if (auto* i = previousBestTimeIndicator.Get()) i->Init(record);
    if (Smeltry::Text* loot = toiletPaperText.Get()) {
        // The wallet is taken to hold this run's loot already, so the loot is subtracted from the
        // first figure: a wallet of 120 with 20 collected reads "100 +20".
        const int wallet = save->Inventory().CurrencyAmount();
        loot->SetText(std::to_string(wallet - record.collectedLoot) + "<color=#00CE4E><size=45> +" +
                      std::to_string(record.collectedLoot) + "</size></color>");
    }
    if (auto* tasks = missionTasksDisplay.Get()) tasks->Init(mission.Get());

    // Runs on scaled time, so it would not end while the time scale is 0.
    co_await Smeltry::Delay(1.0f, Smeltry::Clock::Scaled);

    // One row per suggestion. notify stays null where nothing is recorded in the onboarding data.
    struct Popup {
        bool shouldShow;
        Smeltry::Ref<NoobScreenPopup> popup;
        void (Save::OnboardingData::*notify)();
    };
    const Popup popups[] = {
        {record.shouldShowApprenticePerkSuggestionPopup, apprenticePerkSuggestionPopup, nullptr},
        {record.shouldShowNoobGunSuggestionPopup, gunsSuggestionPopup,
         &Save::OnboardingData::NotifyGunNoobPopupShown},
        {record.shouldShowAdrenalinePopup, adrenalineSuggestionPopup, nullptr},
        {record.shouldShowProjectilePopup, projectilesSuggestionPopup,
         &Save::OnboardingData::NotifyProjectileNoobPopupShown},
        {record.shouldShowTrainingWheelsPopup, trainingWheelsPopup, nullptr},
    };
    // Popups that are due appear one after another in table order, since one is awaited before the
    // next row is looked at.
    for (const Popup& entry : popups) {
        if (!entry.shouldShow) continue;
        // Recorded before the popup appears, so it counts as shown even if the screen is left
        // while it is open or its reference is unassigned.
        if (entry.notify != nullptr) (save->OnboardingData().*entry.notify)();
        // The canvas makes way for the popup and comes back only after the last one, with the
        // ShowInstant below.
        if (Hub::UI::CanvasAnimator* canvas = summaryCanvas.Get()) canvas->HideInstant();
        if (NoobScreenPopup* popup = entry.popup.Get()) co_await popup->ShowAsync();
    }
    // Runs whether or not a popup was shown, so the reveal plays on a visible canvas.
    if (Hub::UI::CanvasAnimator* canvas = summaryCanvas.Get()) canvas->ShowInstant();

    const Save::OnboardingState onboarding = save->OnboardingData().OnboardingState();
    auto* buttons = levelSummaryButtons.Get();
    if (record.endMissionReason == EndMissionReason::Died ||
        record.endMissionReason == EndMissionReason::Practice) {
        // A player still at State1_LevelSelect who dies or practises gets no Continue and can only
        // restart.
        if (onboarding == Save::OnboardingState::State1_LevelSelect && buttons != nullptr)
            buttons->DeactivateContinue();
        // Death and practice have headlines of their own, so the success title, the mission name
        // and the normal help icon are switched off.
        SetObjectActive(mainTitleText.Get(), false);
        SetObjectActive(missionNameText.Get(), false);
        SetObjectActive(helpIcon.Get(), false);
        SetObjectActive(failHelpIcon.Get(), true);
        if (record.endMissionReason == EndMissionReason::Died) {
            SetObjectActive(failedText.Get(), true);
            co_await Utils::AsyncUtils::PlayAsync(failedAnimation);
        } else {
            SetObjectActive(practiceText.Get(), true);
            SetObjectActive(practiceTitle.Get(), true);
            SetObjectActive(practiceTimeText.Get(), true);
            co_await Utils::AsyncUtils::PlayAsync(practiceAnimation);
        }
    } else {
        // Every other end reason comes here. The states compare as numbers, and below State5_Done
        // the player gets no Restart, which leaves Continue as the way on. This is the reverse of
        // the case above.
        if (Save::OboardingStateExtensions::StateValue(onboarding) <
                Save::OboardingStateExtensions::StateValue(Save::OnboardingState::State5_Done) &&
            buttons != nullptr) {
            buttons->DeactivateRestart();
        }
        co_await Utils::AsyncUtils::PlayAsync(successAnimation);
    }

    // Comes after the whole reveal, when the buttons already take clicks. While the mission is
    // active in a tournament its event board is filled in, otherwise its ordinary one.
    if (mission.Get() != nullptr) {
        if (auto* leaderboard = leaderboardDisplay.Get()) {
            const bool inTournament = tournamentService->GetIsMissionActiveInTournament(mission.Get());
            leaderboard->PopulateLeaderboard(
                inTournament ? mission->EventLeaderboardApiName() : mission->LeaderboardApiName(),
                Hub::Leaderboards::LeaderboardDisplayFormat::Time);
        }
    }

    const Smeltry::Ref<LevelSummaryEntryPoint> self(this);
    // Once the entry point is destroyed this stays false, so the coroutine does not go on to the
    // lines below, which use its members.
    const auto decided = [self] {
        return self.Get() != nullptr && (self->continuePressed || self->restartPressed);
    };
    co_await Smeltry::WaitUntil(decided);

    // Input is switched off before the fade, so no further presses are read from it while the
    // screen closes.
    if (Core::Input::InputConsumer* consumer = inputConsumer.Get()) consumer->SetEnabled(false);
    co_await Utils::AsyncUtils::PlayAsync(hideButtonsAnimation);
    Smeltry::AudioEngine::SetState("ScoreScreen", "SCORE_SCREEN_EXIT");
    // The hide is awaited, so the canvas has finished closing before a load starts.
    if (Hub::UI::CanvasAnimator* canvas = summaryCanvas.Get()) co_await canvas->HideAsync();
    if (mission.Get() != nullptr) mission->DeathNodeMusicState().SetValue();

    // Only one of the two flags can be set, as the first click drops both subscriptions. A restart
    // loads the same mission again, while the way to the hub first unloads the mission's audio
    // banks.
    if (restartPressed) {
        co_await Gameplay::Level::SequentialLoadAsync(mission.Get(), {});
    } else {
        if (mission.Get() != nullptr) Gameplay::Level::UnloadAudioBanks(mission->LoadedAudioBanks());
        co_await Core::Loading::HubScene::LoadAsync();
    }
}

// Releasing the action button speeds up a running success or failure reveal, at most once per
// screen. A release during the opening delay or a popup finds no reveal playing, leaves
// isAccelerated false and so does not use up the chance. The practice reveal keeps its pace.
void LevelSummaryEntryPoint::Update() {
    Core::Input::InputConsumer* consumer = inputConsumer.Get();
    if (isAccelerated || consumer == nullptr ||
        !consumer->GetButtonUp(Core::Input::MapwrightConsts::Actions::Default::ACTION_BUTTON)) {
        return;
    }
    for (const auto& reveal : {successAnimation, failedAnimation}) {
        // isAccelerated is tested again here, so one press cannot change the speed of two
        // sequences.
        if (!isAccelerated && reveal && reveal->IsPlaying()) {
            reveal->ChangeSpeed(ANIMATION_ACCELERATION);
            isAccelerated = true;
        }
    }
}

void LevelSummaryEntryPoint::HandleContinueClicked() {
    HandleButtonClicked(true);
}

void LevelSummaryEntryPoint::HandleRestartClicked() {
    HandleButtonClicked(false);
}

// Sets the null switch before posting the click on the same object, so the sound plays under that
// value. Then it records the choice for the waiting coroutine.
void LevelSummaryEntryPoint::HandleButtonClicked(bool isContinue) {
    if (Smeltry::CanvasGroup* group = buttonsAndHelpCanvasGroup.Get()) {
        nullSwitch.SetValue(group->GetTrellin());
        clickEvent.Post(group->GetTrellin());
    }
    (isContinue ? continuePressed : restartPressed) = true;
    // Drops both handlers, so a second click cannot set the other flag while the screen closes.
    buttonSubscriptions.Clear();
}

// A reveal can still be playing when the object goes. Aborting it keeps its remaining steps from
// running against objects that are being destroyed.
void LevelSummaryEntryPoint::OnDestroy() {
    for (const auto& reveal : {successAnimation, failedAnimation, practiceAnimation}) {
        if (reveal) reveal->Abort();
    }
    tournamentService.reset();
}

}  // namespace Grimhollow::LevelSummary
