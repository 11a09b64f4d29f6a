/*
 * Tests the summary panel against a course whose result each test dictates. The fixture builds the
 * panel with its buttons, texts and a five-row grade table, then attaches the course through Init,
 * so a call to Finish sets off the same event path as a real finish. The tests then advance frames
 * and check the payment, the order and state of the grade rows, and the buttons offered during
 * onboarding. References the fixture leaves unset rely on the panel's null checks.
 */
#include "range/menus/shooting_range_summary_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save/onboarding_data.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "range/menus/range_menu_format.h"
#include "range/menus/range_menu_test_support.h"

namespace Grimhollow::ShootingRange {
namespace {

using Grade = ShootingRangeGrade;
using RowState = ShootingRangeCourseSummaryGradeIndicator::RowState;

// A speed course whose run the test grades, as a finish would leave it.
class GradedSpeedCourse : public SpeedShootingRangeCourse {
    SMELTRY_TYPE(GradedSpeedCourse, SpeedShootingRangeCourse)

  public:
    // The class adds no members of its own to register.
    static void Describe(Smeltry::TypeBuilder<GradedSpeedCourse>&) {}
    // The results are stored before the event is raised, because the panel's handler reads both
    // the grade and the beaten list from the course.
    void Finish(Grade run, std::vector<Grade> beaten) {
        runGrade = run;
        newlyBeatenGrades = std::move(beaten);
        OnCourseFinished.Invoke();
    }
};

class ShootingRangeSummaryPanelTest : public Testing::RangeMenuFixture {
  protected:
    // Wires the panel by hand and ends with Init, without which the panel would not hear the
    // course finish.
    void SetUp() override {
        RangeMenuFixture::SetUp();
        // The test's own course type has to be known to the registry before it is added as a
        // component below.
        Smeltry::TypeRegistry::Instance().Register<GradedSpeedCourse>();
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Summary");
        // The object stays inactive until its references are filled in, because Awake reads the
        // buttons to subscribe to their clicks.
        object->SetActive(false);
        panel = object->AddComponent<ShootingRangeSummaryPanel>();
        panel->summaryCanvas = MakeCanvas(Smeltry::Trellin::Create("Canvas", object->GetTransform()));
        auto text = [object](const char* name) {
            return Smeltry::Trellin::Create(name, object->GetTransform())->AddComponent<Smeltry::Text>();
        };
        panel->toiletPaperText = text("Currency");
        panel->rankText = text("Rank");
        panel->missionTimeText = text("Time");
        auto button = [object](const char* name) {
            return Smeltry::Trellin::Create(name, object->GetTransform())->AddComponent<Smeltry::Button>();
        };
        panel->restartButton = button("Restart");
        panel->reselectCourseButton = button("Reselect");
        panel->hubButton = button("Hub");
        panel->buttonsAndHelpCanvasGroup = object->AddComponent<Smeltry::CanvasGroup>();
        auto* table = Smeltry::Trellin::Create("Grades", object->GetTransform())
                          ->AddComponent<ShootingRangeCourseGradesDisplay>();
        // The rows run from the lowest grade to the highest, which is also the order in which they
        // appear; the expected states in the row test depend on it.
        for (Grade grade : {Grade::D, Grade::C, Grade::B, Grade::A, Grade::S}) {
            Smeltry::Trellin* row = Smeltry::Trellin::Create("Row", table->GetTrellin()->GetTransform());
            auto* indicator = row->AddComponent<ShootingRangeCourseSummaryGradeIndicator>();
            indicator->grade = grade;
            indicator->canvasGroup = row->AddComponent<Smeltry::CanvasGroup>();
            indicator->strikeThrough = Smeltry::Trellin::Create("Strike", row->GetTransform());
            table->gradeIndicators.emplace_back(indicator);
        }
        panel->courseGradesDisplay = table;
        object->SetActive(true);

        // The config is owned by the fixture's list, and the course only refers to it.
        auto& made = configs.emplace_back(std::make_unique<Config::ShootingRangeCourseConfig>());
        // The row test stores its record under this same id.
        made->SetCourseId(3);
        made->SetGradeConfig(grades.get());
        Smeltry::Trellin* courseObject = Smeltry::Trellin::Create("Course");
        course = courseObject->AddComponent<GradedSpeedCourse>();
        course->courseConfig = made.get();
        AddRecords();
        panel->Init(course);
    }
    static Save::Inventory& Wallet() { return Save::SaveGameData::Instance()->Inventory(); }
    // Reads the object's own active flag, the one SetButtonsShown sets.
    bool Shown(const Smeltry::Ref<Smeltry::Button>& button) const {
        return button->GetTrellin()->ActiveSelf();
    }

    ShootingRangeSummaryPanel* panel = nullptr;
    GradedSpeedCourse* course = nullptr;
};

TEST_F(ShootingRangeSummaryPanelTest, EveryFinishPaysItsGradesRewardOnTopOfTheBalanceShown) {
    struct Case {
        Grade grade;
        int reward;
    };
    // The starting balance is read rather than assumed, and the running total then carries over
    // from one case to the next: 50 after S, 75 after A, and 91 in all after F.
    int balance = Wallet().CurrencyAmount();
    for (const Case& c : {Case{Grade::S, 50}, Case{Grade::A, 25}, Case{Grade::B, 10}, Case{Grade::C, 5},
                          Case{Grade::D, 1}, Case{Grade::F, 0}}) {
        // Each case starts with a fresh Init, which cancels the reveal still pending from the
        // previous finish.
        panel->Init(course);
        course->Finish(c.grade, {});
        // One frame is enough, since the texts and the payment come before FinishFlow's first
        // wait.
        RunFrames(1);
        EXPECT_EQ(panel->toiletPaperText->text(), std::to_string(balance) + "<color=#00CE4E><size=45> +" +
                                                      std::to_string(c.reward) + "</size></color>");
        balance += c.reward;
        EXPECT_EQ(Wallet().CurrencyAmount(), balance);
        EXPECT_EQ(panel->rankText->text(), MenuFormat::GradeLetter(c.grade));
    }
    EXPECT_TRUE(Shown(panel->restartButton));
    EXPECT_TRUE(Shown(panel->reselectCourseButton));
    EXPECT_FALSE(Shown(panel->hubButton));
}

TEST_F(ShootingRangeSummaryPanelTest, ImprovingFromCToADrawsBAndAAndTheRowsComeOneAfterAnother) {
    // The record is written by hand because Finish only sets the course's fields. With a best of A
    // and B and A newly beaten, D and C count as reached before, B and A as reached now, and S as
    // not reached.
    SetRecord(3, true, Grade::A);
    course->Finish(Grade::A, {Grade::B, Grade::A});
    // Runs past the wait before the reveal, so the frame count below starts once the reveal has
    // begun.
    ASSERT_TRUE(RunUntil([this] { return panel->IsRevealing(); }, 20));
    const auto& rows = panel->courseGradesDisplay->gradeIndicators;
    const std::vector<RowState> expected = {RowState::AchievedBefore, RowState::AchievedBefore,
                                            RowState::AchievedNow, RowState::AchievedNow,
                                            RowState::NotAchieved};
    // Holds the first frame in which each row was visible, or -1 for a row not seen yet. The loop
    // stops once the last row has appeared.
    std::vector<int> shownAt(rows.size(), -1);
    for (int frame = 0; frame < 40 && shownAt.back() < 0; ++frame) {
        RunFrames(1);
        for (std::size_t row = 0; row < rows.size(); ++row)
            if (shownAt[row] < 0 && rows[row]->canvasGroup->alpha() > 0.0f) shownAt[row] = frame;
    }
    for (std::size_t row = 0; row < rows.size(); ++row) {
        EXPECT_EQ(rows[row]->State(), expected[row]) << row;
        EXPECT_EQ(rows[row]->strikeThrough->ActiveSelf(), expected[row] != RowState::NotAchieved) << row;
        // The first row has no predecessor to compare with. A row that never appeared keeps -1 and
        // fails this check.
        if (row > 0) {
            EXPECT_EQ(shownAt[row], shownAt[row - 1] + 1) << "a tenth of a second apart, row " << row;
        }
    }
}

TEST_F(ShootingRangeSummaryPanelTest, TheRangeOnboardingOffersOnlyTheHubAndMovesOnToTheLoadout) {
    Save::OnboardingData& onboarding = Save::SaveGameData::Instance()->OnboardingData();
    // Brings the save from the stage before to the range stage; the assertion stops the test if
    // that did not work, as the rest would then check normal play.
    onboarding.TryMoveToNextState(Save::OnboardingState::State1_LevelSelect);
    ASSERT_EQ(onboarding.OnboardingState(), Save::OnboardingState::State2_GunRange);
    course->Finish(Grade::B, {});
    RunFrames(1);
    EXPECT_FALSE(Shown(panel->restartButton));
    EXPECT_FALSE(Shown(panel->reselectCourseButton));
    EXPECT_TRUE(Shown(panel->hubButton));
    // The finish itself moves the stage on, yet the hub button is still the one shown, because the
    // panel chose its buttons by the stage before the move.
    EXPECT_EQ(onboarding.OnboardingState(), Save::OnboardingState::State3_Loadout);
}

}  // namespace
}  // namespace Grimhollow::ShootingRange
