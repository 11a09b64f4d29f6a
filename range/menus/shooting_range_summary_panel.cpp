/*
 * Runs the end-of-course screen of the shooting range, from the course's finish event to the
 * player's next choice. Init subscribes to a course; its finish starts FinishFlow, which pays the
 * reward, fills the texts and the grade table, waits, and hands over to RevealFlow to show them
 * step by step. Both flows are coroutines that share revealGeneration: Hide raises it, and a flow
 * that wakes to a different number stops. Restart and course selection both go through Hide, so a
 * reveal in progress ends there. Rows must be initialised before their animation, which reads
 * their states.
 */
#include "range/menus/shooting_range_summary_panel.h"

#include <fmt/format.h>

#include "core/input/input_consumer.h"
#include "core/input/mapwright_consts.h"
#include "core/loading/landing_page_scene.h"
#include "core/save/save_game_data.h"
#include "engine/async/waits.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "hub/leaderboards/leaderboard_display.h"
#include "hub/ui/canvas_animator.h"
#include "ingame_ui/pause/pause_menu.h"
#include "mission/actions/session_exit.h"
#include "mission/session/end_session_service.h"
#include "range/abstract_shooting_range_course.h"
#include "range/menus/range_menu_format.h"
#include "range/targets/quit_course_button.h"
#include "story/dialogue/dialogue_service.h"

namespace Grimhollow::ShootingRange {

namespace {

// Without a save this answers false, so the callers fall back to the normal, non-onboarding
// behaviour.
bool SummaryInGunRangeOnboarding() {
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    return save != nullptr &&
           save->OnboardingData().OnboardingState() == Save::OnboardingState::State2_GunRange;
}

void SetGroupAlpha(const Smeltry::Ref<Smeltry::CanvasGroup>& group, float alpha) {
    if (Smeltry::CanvasGroup* found = group.Get()) found->SetAlpha(alpha);
}

// Switches the text component itself and leaves its object's active flag alone.
void SetTextShown(const Smeltry::Ref<Smeltry::Text>& text, bool shown) {
    if (Smeltry::Text* found = text.Get()) found->SetEnabled(shown);
}

using PauseMenuType = Gameplay::UI::PauseMenu::PauseMenu;

}  // namespace

// --- a grade row ---------------------------------------------------------------------------------

void ShootingRangeCourseSummaryGradeIndicator::Describe(
    Smeltry::TypeBuilder<ShootingRangeCourseSummaryGradeIndicator>& t) {
    t.Field("canvasGroup", &ShootingRangeCourseSummaryGradeIndicator::canvasGroup);
    t.Field("gradeValue", &ShootingRangeCourseSummaryGradeIndicator::gradeValue);
    t.Field("strikeThrough", &ShootingRangeCourseSummaryGradeIndicator::strikeThrough);
    t.Field("taskDescriptionText", &ShootingRangeCourseSummaryGradeIndicator::taskDescriptionText);
    t.Field("grade", &ShootingRangeCourseSummaryGradeIndicator::grade);
    t.Field("completedSfx", &ShootingRangeCourseSummaryGradeIndicator::completedSfx);
    t.Field("uncompletedSfx", &ShootingRangeCourseSummaryGradeIndicator::uncompletedSfx);
    t.Field("freshlyCompletedSfx", &ShootingRangeCourseSummaryGradeIndicator::freshlyCompletedSfx);
}

// The letter depends only on the row's own grade, not on a course or a run, so it is set once here
// and Init leaves it alone.
void ShootingRangeCourseSummaryGradeIndicator::Awake() {
    if (Smeltry::Text* letter = gradeValue.Get()) letter->SetText(MenuFormat::GradeLetter(grade));
}

// A disabled row drops to zero alpha, so it is still invisible when Init activates it again and
// stays so until PlayShowAnimation reaches it.
void ShootingRangeCourseSummaryGradeIndicator::OnDisable() {
    SetGroupAlpha(canvasGroup, 0.0f);
}

// Works out the row's state from two sources: the saved record says whether the grade is reached
// at all, the course's list of newly beaten grades says whether this run did it. With no record to
// read, the row is activated but its state, strike and text stay as they were.
void ShootingRangeCourseSummaryGradeIndicator::Init(const AbstractShootingRangeCourse* course) {
    GetTrellin()->SetActive(true);
    const Config::ShootingRangeCourseConfig* config = course != nullptr ? course->CourseConfig() : nullptr;
    Save::ShootingRangeDataEntry record;
    if (!MenuFormat::TryGetRecord(config, record)) return;
    // Better grades have smaller enum values, so a best grade reaches every row whose value is
    // equal or larger. A best of B therefore counts for B, C and D, but not for A or S.
    const bool achieved = static_cast<int>(record.BestGrade()) <= static_cast<int>(grade);
    const auto& beaten = course->NewlyBeatenGrades();
    const bool now = std::find(beaten.begin(), beaten.end(), grade) != beaten.end();
    // The record is checked first, so a grade in the beaten list still counts as NotAchieved
    // unless the best grade reaches it. With a best of C and only C newly beaten, D is
    // AchievedBefore, C is AchievedNow and B is NotAchieved.
    state = !achieved ? RowState::NotAchieved : (now ? RowState::AchievedNow : RowState::AchievedBefore);
    if (Smeltry::Trellin* strike = strikeThrough.Get()) strike->SetActive(achieved);
    if (Smeltry::Text* text = taskDescriptionText.Get()) {
        // The target is formatted by course type, the same way as the run's value on the panel, so
        // the two can be compared. A course without a grade config shows a target of zero.
        const ShootingRangeGradeConfig* grades = MenuFormat::GradesOf(config);
        text->SetText(MenuFormat::FormatValue(
            MenuFormat::CourseTypeOf(config),
            grades != nullptr ? grades->GetGradeBoundaryTargetScore(grade) : 0.0f, 2));
    }
}

// --- the grade table -----------------------------------------------------------------------------

void ShootingRangeCourseGradesDisplay::Describe(Smeltry::TypeBuilder<ShootingRangeCourseGradesDisplay>& t) {
    t.Field("gradeIndicators", &ShootingRangeCourseGradesDisplay::gradeIndicators);
}

// Prepares each row for a new run and leaves it transparent, so the table takes its place on the
// panel without showing results before PlayShowAnimation.
void ShootingRangeCourseGradesDisplay::Init(const AbstractShootingRangeCourse* course) {
    for (const auto& row : gradeIndicators) {
        if (ShootingRangeCourseSummaryGradeIndicator* indicator = row.Get()) {
            indicator->Init(course);
            SetGroupAlpha(indicator->canvasGroup, 0.0f);
        }
    }
}

Smeltry::Task<> ShootingRangeCourseGradesDisplay::PlayShowAnimation() {
    // The loop works on its own copy of the list because it is suspended between rows; a change to
    // gradeIndicators during a wait cannot invalidate the iteration.
    const std::vector<Smeltry::Ref<ShootingRangeCourseSummaryGradeIndicator>> rows = gradeIndicators;
    for (const auto& row : rows) {
        ShootingRangeCourseSummaryGradeIndicator* indicator = row.Get();
        // A missing row is skipped before the wait, so it leaves no gap in the rhythm.
        if (indicator == nullptr) continue;
        using RowState = ShootingRangeCourseSummaryGradeIndicator::RowState;
        // The sound follows the state that Init stored, so Init has to run for the current course
        // before this animation starts.
        switch (indicator->State()) {
            case RowState::NotAchieved:
                indicator->uncompletedSfx.Post(indicator->GetTrellin());
                break;
            case RowState::AchievedNow:
                indicator->freshlyCompletedSfx.Post(indicator->GetTrellin());
                break;
            case RowState::AchievedBefore:
                indicator->completedSfx.Post(indicator->GetTrellin());
                break;
        }
        SetGroupAlpha(indicator->canvasGroup, 1.0f);
        // The wait also follows the last row: a table of five rows takes about half a second
        // before the caller continues.
        co_await Smeltry::Delay(WAIT_BETWEEN_TASKS, Smeltry::Clock::Unscaled);
    }
}

// --- the panel -----------------------------------------------------------------------------------

void ShootingRangeSummaryPanel::Describe(Smeltry::TypeBuilder<ShootingRangeSummaryPanel>& t) {
    // The two services are registered with Inject, unlike the scene references below, which are
    // plain fields. The dialogue service is checked for null before use, so the panel works
    // without it.
    t.Inject("endSessionService", &ShootingRangeSummaryPanel::endSessionService);
    t.Inject("dialogueService", &ShootingRangeSummaryPanel::dialogueService);
    t.Field("summaryCanvas", &ShootingRangeSummaryPanel::summaryCanvas);
    t.Field("buttonsAndHelpCanvasGroup", &ShootingRangeSummaryPanel::buttonsAndHelpCanvasGroup);
    t.Field("restartButton", &ShootingRangeSummaryPanel::restartButton);
    t.Field("reselectCourseButton", &ShootingRangeSummaryPanel::reselectCourseButton);
    t.Field("hubButton", &ShootingRangeSummaryPanel::hubButton);
    t.Field("mainTitleText", &ShootingRangeSummaryPanel::mainTitleText);
    t.Field("missionNameText", &ShootingRangeSummaryPanel::missionNameText);
    t.Field("missionTimeText", &ShootingRangeSummaryPanel::missionTimeText);
    t.Field("rankText", &ShootingRangeSummaryPanel::rankText);
    t.Field("toiletPaperText", &ShootingRangeSummaryPanel::toiletPaperText);
    t.Field("inputConsumer", &ShootingRangeSummaryPanel::inputConsumer);
    t.Field("courseGradesDisplay", &ShootingRangeSummaryPanel::courseGradesDisplay);
    t.Field("leaderboardDisplay", &ShootingRangeSummaryPanel::leaderboardDisplay);
    t.Field("quitCourseButton", &ShootingRangeSummaryPanel::quitCourseButton);
    t.Field("onboardingLines", &ShootingRangeSummaryPanel::onboardingLines);
    t.Field("nullSwitch", &ShootingRangeSummaryPanel::nullSwitch);
    t.Field("clickEvent", &ShootingRangeSummaryPanel::clickEvent);
    t.Method("RestartCourse", &ShootingRangeSummaryPanel::RestartCourse);
    t.Method("BackToReselect", &ShootingRangeSummaryPanel::BackToReselect);
    t.Method("BackToHub", &ShootingRangeSummaryPanel::BackToHub);
    t.Method("RefreshTranslation", &ShootingRangeSummaryPanel::RefreshTranslation);
}

// Maps the run's own grade to currency, not the best grade, so repeating a good run pays again. An
// S gives 50, a D gives 1 and an F gives nothing.
int ShootingRangeSummaryPanel::RewardFor(ShootingRangeGrade grade) {
    switch (grade) {
        case ShootingRangeGrade::S:
            return S_GRADE_REWARD;
        case ShootingRangeGrade::A:
            return A_GRADE_REWARD;
        case ShootingRangeGrade::B:
            return B_GRADE_REWARD;
        case ShootingRangeGrade::C:
            return C_GRADE_REWARD;
        case ShootingRangeGrade::D:
            return D_GRADE_REWARD;
        case ShootingRangeGrade::F:
            return 0;
    }
    // Reached only by a value outside the enum, which earns nothing.
    return 0;
}

// Subscribes to the sources that live as long as the panel. The course's finish event is left to
// Init, because the course can change. Each Add here needs its matching Remove in OnDestroy.
void ShootingRangeSummaryPanel::Awake() {
    if (QuitCourseButton* quit = quitCourseButton.Get())
        quit->OnCourseQuit.Add(this, &ShootingRangeSummaryPanel::HandleCourseQuit);
    if (PauseMenuType* menu = PauseMenuType::Instance()) {
        menu->OnQuit.Add(this, &ShootingRangeSummaryPanel::HandlePauseMenuQuit);
        menu->OnRestart.Add(this, &ShootingRangeSummaryPanel::HandlePauseMenuRestart);
    }
    if (Smeltry::Button* button = restartButton.Get())
        button->onClick.Add(this, &ShootingRangeSummaryPanel::RestartCourse);
    // A click carries no argument, while BackToCourseSelect needs one; BackToReselect fills in
    // false.
    if (Smeltry::Button* button = reselectCourseButton.Get())
        button->onClick.Add(this, &ShootingRangeSummaryPanel::BackToReselect);
    if (Smeltry::Button* button = hubButton.Get())
        button->onClick.Add(this, &ShootingRangeSummaryPanel::BackToHub);
}

// Undoes Awake's subscriptions and the one Init made on the current course, so none of these
// events can call into a destroyed panel. Each source is looked up again and skipped if it no
// longer exists.
void ShootingRangeSummaryPanel::OnDestroy() {
    if (QuitCourseButton* quit = quitCourseButton.Get())
        quit->OnCourseQuit.Remove(this, &ShootingRangeSummaryPanel::HandleCourseQuit);
    if (PauseMenuType* menu = PauseMenuType::Instance()) {
        menu->OnQuit.Remove(this, &ShootingRangeSummaryPanel::HandlePauseMenuQuit);
        menu->OnRestart.Remove(this, &ShootingRangeSummaryPanel::HandlePauseMenuRestart);
    }
    if (Smeltry::Button* button = restartButton.Get())
        button->onClick.Remove(this, &ShootingRangeSummaryPanel::RestartCourse);
    if (Smeltry::Button* button = reselectCourseButton.Get())
        button->onClick.Remove(this, &ShootingRangeSummaryPanel::BackToReselect);
    if (Smeltry::Button* button = hubButton.Get())
        button->onClick.Remove(this, &ShootingRangeSummaryPanel::BackToHub);
    if (AbstractShootingRangeCourse* course = currentCourse.Get())
        course->OnCourseFinished.Remove(this, &ShootingRangeSummaryPanel::HandleCourseFinished);
}

// Listens for the speed-up button only while a reveal is running, so a press during the one-second
// wait before it has no effect. Once isAccelerated is set there is nothing left to listen for, and
// the method returns early from then on.
void ShootingRangeSummaryPanel::Update() {
    const Core::Input::InputConsumer* consumer = inputConsumer.Get();
    if (consumer == nullptr || !isRevealing || isAccelerated) return;
    if (consumer->GetButtonUp(Core::Input::MapwrightConsts::Actions::Default::ACTION_BUTTON))
        isAccelerated = true;
}

// Puts the panel back to its unrevealed state and cancels any flow that is waiting. It can be
// called at any time, also when nothing is shown.
void ShootingRangeSummaryPanel::Hide() {
    // This is the cancel signal. A flow that noted generation 4 and wakes to find 5 returns
    // without touching the panel, so an old reveal cannot show texts over a new run.
    ++revealGeneration;
    isRevealing = false;
    SetTextShown(mainTitleText, false);
    SetTextShown(missionNameText, false);
    SetTextShown(missionTimeText, false);
    SetTextShown(rankText, false);
    SetTextShown(toiletPaperText, false);
    if (Hub::UI::CanvasAnimator* canvas = summaryCanvas.Get()) canvas->Hide();
    if (Smeltry::CanvasGroup* buttons = buttonsAndHelpCanvasGroup.Get()) {
        buttons->SetAlpha(0.0f);
        // Zero alpha only makes the buttons invisible; they are also made non-interactable so that
        // they cannot be used while hidden.
        buttons->SetInteractable(false);
    }
}

// Called for each course given to Init, because FinishFlow switches the quit button off at the end
// of a run. A course without a config is treated as one that may be quit.
void ShootingRangeSummaryPanel::ArmQuitButton(const AbstractShootingRangeCourse& course) {
    const Config::ShootingRangeCourseConfig* config = course.CourseConfig();
    // A training course cannot be given up during the range stage of the onboarding.
    if (SummaryInGunRangeOnboarding() && config != nullptr && config->IsTrainingCourse()) return;
    if (QuitCourseButton* quit = quitCourseButton.Get()) quit->Init();
}

// Moves the panel to another course, or to none when given null. The same course may be passed
// again, as RestartCourse does: it is reset, unsubscribed and subscribed anew, which leaves
// exactly one handler on it.
void ShootingRangeSummaryPanel::Init(AbstractShootingRangeCourse* course) {
    Hide();
    if (AbstractShootingRangeCourse* previous = currentCourse.Get()) {
        previous->ResetEverything();
        // Without this removal a restart would add a second handler to the same course, and one
        // finish would then start two flows and pay the reward twice.
        previous->OnCourseFinished.Remove(this, &ShootingRangeSummaryPanel::HandleCourseFinished);
    }
    currentCourse = course;
    if (course == nullptr) return;
    course->OnCourseFinished.Add(this, &ShootingRangeSummaryPanel::HandleCourseFinished);
    ArmQuitButton(*course);
}

void ShootingRangeSummaryPanel::SetButtonsShown(bool restart, bool reselect, bool hub) {
    if (Smeltry::Button* button = restartButton.Get()) button->GetTrellin()->SetActive(restart);
    if (Smeltry::Button* button = reselectCourseButton.Get()) button->GetTrellin()->SetActive(reselect);
    if (Smeltry::Button* button = hubButton.Get()) button->GetTrellin()->SetActive(hub);
}

// The event handler cannot wait for the flow, so it starts the coroutine and lets it go on, tied
// to this panel.
void ShootingRangeSummaryPanel::HandleCourseFinished() {
    FinishFlow().Forget(this);
}

// Does all the bookkeeping of a finished run before its first wait: onboarding step, texts,
// leaderboard and payment. Hiding the panel afterwards cancels only the display, never the reward.
Smeltry::Task<> ShootingRangeSummaryPanel::FinishFlow() {
    AbstractShootingRangeCourse* course = currentCourse.Get();
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    // Leaves before anything is changed, so without a course or a save nothing is paid and the
    // onboarding does not advance.
    if (course == nullptr || save == nullptr) co_return;
    // Read once and kept, because the state moves on a few lines below and a second query would
    // then give a different answer.
    const bool onboarding = SummaryInGunRangeOnboarding();
    SetButtonsShown(!onboarding, !onboarding, onboarding);
    if (onboarding) {
        // The argument names the stage being left. The stage advances even when no dialogue
        // service is there to speak the lines.
        save->OnboardingData().TryMoveToNextState(Save::OnboardingState::State2_GunRange);
        if (Dialogue::DialogueService* dialogue = dialogueService.Get())
            for (const auto& line : onboardingLines)
                dialogue->EnqueueDialogue(line.Value(), GetTrellin(), 0.3f);
    }
    const Config::ShootingRangeCourseConfig* config = course->CourseConfig();
    if (Smeltry::Text* name = missionNameText.Get(); name != nullptr && config != nullptr)
        name->SetText(MenuFormat::CourseName(*config));
    if (Smeltry::Text* rank = rankText.Get()) rank->SetText(MenuFormat::GradeLetter(course->RunGrade()));
    const int reward = RewardFor(course->RunGrade());
    std::string value;
    Hub::Leaderboards::LeaderboardDisplayFormat format = Hub::Leaderboards::LeaderboardDisplayFormat::Time;
    // Picks the measure that decides this kind of course and the leaderboard format that goes with
    // it: time for Speed, whole points for Accuracy, fractional points for Quickdraw. Any other
    // type throws, which happens before the reward is added.
    switch (course->CourseType()) {
        case ShootingRangeCourseType::Speed:
            value = MenuFormat::FormatValue(course->CourseType(), course->RunTime(), 2);
            break;
        case ShootingRangeCourseType::Accuracy:
            format = Hub::Leaderboards::LeaderboardDisplayFormat::IntPoints;
            value = MenuFormat::FormatValue(course->CourseType(), course->RunScore(), 2);
            break;
        case ShootingRangeCourseType::Quickdraw:
            format = Hub::Leaderboards::LeaderboardDisplayFormat::FloatPoints;
            value = MenuFormat::FormatValue(course->CourseType(), course->RunDps(), 2);
            break;
        default:
            throw Smeltry::ArgumentOutOfRangeException("courseType");
    }
    if (Smeltry::Text* time = missionTimeText.Get()) time->SetText(value);
    if (Hub::Leaderboards::LeaderboardDisplay* board = leaderboardDisplay.Get();
        board != nullptr && config != nullptr)
        board->PopulateLeaderboard(config->LeaderboardApiName(), format);
    // The run is over, so giving up is no longer offered; the next Init arms the button again
    // through ArmQuitButton.
    if (QuitCourseButton* quit = quitCourseButton.Get()) quit->SetButtonActive(false);
    // The text has to be built before the loot is added, since it shows the old balance with the
    // gain beside it. With 100 in the inventory and an A, it reads 100 and +25, and the inventory
    // then holds 125.
    Save::Inventory& inventory = save->Inventory();
    if (Smeltry::Text* currency = toiletPaperText.Get())
        currency->SetText(
            fmt::format("{}<color=#00CE4E><size=45> +{}</size></color>", inventory.CurrencyAmount(), reward));
    inventory.AddCollectedLoot(reward);
    if (ShootingRangeCourseGradesDisplay* grades = courseGradesDisplay.Get()) grades->Init(course);

    // Noted before the wait, so a restart or a return to course selection within that second is
    // noticed and the canvas stays hidden.
    const int generation = revealGeneration;
    co_await Smeltry::Delay(1.0f);
    if (generation != revealGeneration) co_return;
    // The canvas appears at once, but Hide left its texts disabled, so they still come in one at a
    // time through RevealFlow.
    if (Hub::UI::CanvasAnimator* canvas = summaryCanvas.Get()) canvas->ShowInstant();
    co_await RevealFlow();
}

// Shows title and name, then the run's value, grade, currency, table and buttons. The generation
// is checked after each wait, because the panel may have been hidden or given a new run in the
// meantime.
Smeltry::Task<> ShootingRangeSummaryPanel::RevealFlow() {
    const int generation = revealGeneration;
    isRevealing = true;
    SetTextShown(missionNameText, true);
    SetTextShown(mainTitleText, true);
    // Step is evaluated as each wait begins, so a speed-up press takes effect from the next step:
    // 0.2 seconds become 0.04. Unscaled time keeps the reveal independent of the game's time
    // scale.
    co_await Smeltry::Delay(Step(0.2f), Smeltry::Clock::Unscaled);
    if (generation != revealGeneration) co_return;
    SetTextShown(missionTimeText, true);
    co_await Smeltry::Delay(Step(0.2f), Smeltry::Clock::Unscaled);
    if (generation != revealGeneration) co_return;
    SetTextShown(rankText, true);
    co_await Smeltry::Delay(Step(0.2f), Smeltry::Clock::Unscaled);
    if (generation != revealGeneration) co_return;
    SetTextShown(toiletPaperText, true);
    co_await Smeltry::Delay(Step(0.2f), Smeltry::Clock::Unscaled);
    if (generation != revealGeneration) co_return;
    // The table is rebuilt for every run, so its pace never changes.
    if (ShootingRangeCourseGradesDisplay* grades = courseGradesDisplay.Get())
        co_await grades->PlayShowAnimation();
    if (generation != revealGeneration) co_return;
    // The buttons become visible first and accept input only after a further 0.3 seconds, or 0.06
    // when accelerated.
    SetGroupAlpha(buttonsAndHelpCanvasGroup, 1.0f);
    co_await Smeltry::Delay(Step(BUTTONS_ACTIVATIONS_DELAY), Smeltry::Clock::Unscaled);
    if (generation != revealGeneration) co_return;
    if (Smeltry::CanvasGroup* buttons = buttonsAndHelpCanvasGroup.Get()) buttons->SetInteractable(true);
    // Only a completed reveal clears the flag here. The early returns need not, since Hide has
    // already cleared it, and by then it may belong to a newer reveal.
    isRevealing = false;
}

// The course is given up before the selection opens. Passing true tells the listeners to keep the
// folder the player was in.
void ShootingRangeSummaryPanel::HandleCourseQuit() {
    if (AbstractShootingRangeCourse* course = currentCourse.Get()) course->GiveUp();
    BackToCourseSelect(true);
}

void ShootingRangeSummaryPanel::HandlePauseMenuQuit() {
    if (PauseMenuType* menu = PauseMenuType::Instance()) menu->ExitInstantAndUnpause(true);
    HandleCourseQuit();
}

// Closes the menu and ends the running attempt first; RestartCourse then resets the same course
// and starts it again.
void ShootingRangeSummaryPanel::HandlePauseMenuRestart() {
    if (PauseMenuType* menu = PauseMenuType::Instance()) menu->ExitInstantAndUnpause(true);
    if (AbstractShootingRangeCourse* course = currentCourse.Get()) course->GiveUp();
    RestartCourse();
}

// Serves both the restart button and the pause menu. The course is reset inside Init, so StartGame
// has to come after it; the other way round, the reset would hit the run just started.
void ShootingRangeSummaryPanel::RestartCourse() {
    Smeltry::AudioEngine::SetState("ScoreScreen", "SCORE_SCREEN_EXIT");
    if (Smeltry::Button* button = restartButton.Get()) clickEvent.Post(button->GetTrellin());
    AbstractShootingRangeCourse* course = currentCourse.Get();
    Init(course);
    SetGroupAlpha(buttonsAndHelpCanvasGroup, 0.0f);
    if (course == nullptr) return;
    course->StartGame();
}

// The panel is hidden before the event is raised, so listeners find it already out of the way. The
// course stays in currentCourse and is reset when Init is next called.
void ShootingRangeSummaryPanel::BackToCourseSelect(bool isFolderPersistent) {
    Smeltry::AudioEngine::SetState("ScoreScreen", "SCORE_SCREEN_EXIT");
    if (Smeltry::Button* button = reselectCourseButton.Get()) clickEvent.Post(button->GetTrellin());
    SetGroupAlpha(buttonsAndHelpCanvasGroup, 0.0f);
    Hide();
    OnSelectDifferentCourse.Invoke(isFolderPersistent);
}

void ShootingRangeSummaryPanel::BackToHub() {
    BackToHubFlow().Forget(this);
}

// Ends the session first and loads the hub only if that succeeds; otherwise the music state and
// the scene stay as they are.
Smeltry::Task<> ShootingRangeSummaryPanel::BackToHubFlow() {
    if (Smeltry::Button* button = hubButton.Get()) {
        // The switch is set on the button's object before the click is posted there, so that it
        // already applies to that sound.
        nullSwitch.SetValue(button->GetTrellin());
        clickEvent.Post(button->GetTrellin());
    }
    SetGroupAlpha(buttonsAndHelpCanvasGroup, 0.0f);
    // A local copy of the reference stays with the coroutine for both uses, the attempt to end the
    // session and the cleanup handed to the scene load.
    const Smeltry::Ref<Gameplay::EndSessionService> service = endSessionService;
    if (!Gameplay::NavNodes::Actions::TryEndSession(service.Get())) co_return;
    Smeltry::AudioEngine::SetState("MusicLevel", "NONE");
    co_await Core::Loading::HubScene::LoadAsync(
        Gameplay::NavNodes::Actions::DestroySessionOnCleanup(service));
}

// Sets only the course name again; the other texts keep what FinishFlow wrote. Without a course or
// a config the name is left unchanged.
void ShootingRangeSummaryPanel::RefreshTranslation() {
    const AbstractShootingRangeCourse* course = currentCourse.Get();
    const Config::ShootingRangeCourseConfig* config = course != nullptr ? course->CourseConfig() : nullptr;
    if (Smeltry::Text* name = missionNameText.Get(); name != nullptr && config != nullptr)
        name->SetText(MenuFormat::CourseName(*config));
}

}  // namespace Grimhollow::ShootingRange
