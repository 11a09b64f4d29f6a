/*
 * Checks the board page against real save records: which text the personal best gets for each kind
 * of course, what reaches the leaderboard display, and when hiding is announced. The fixture
 * builds one page with its texts and display, and each test makes a course, gives it a record and
 * calls Show.
 */
#include "range/menus/shooting_range_leaderboard_menu_behaviour.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text.h"
#include "foundation/game_utils/time_format_tool.h"
#include "hub/leaderboards/leaderboard_display.h"
#include "range/menus/range_menu_test_support.h"

namespace Grimhollow::ShootingRange {
namespace {

class ShootingRangeLeaderboardMenuBehaviourTest : public Testing::RangeMenuFixture {
  protected:
    void SetUp() override {
        RangeMenuFixture::SetUp();
        page = MakePage<ShootingRangeLeaderboardMenuBehaviour>("Board", "");
        Smeltry::Trellin* object = page->GetTrellin();
        page->personalBestText =
            Smeltry::Trellin::Create("Best", object->GetTransform())->AddComponent<Smeltry::Text>();
        page->gradeText =
            Smeltry::Trellin::Create("Grade", object->GetTransform())->AddComponent<Smeltry::Text>();
        page->leaderboardDisplay = Smeltry::Trellin::Create("Display", object->GetTransform())
                                       ->AddComponent<Hub::Leaderboards::LeaderboardDisplay>();
        // MakePage hands the object over inactive; it is activated after the texts and the display
        // are attached.
        object->SetActive(true);
    }
    ShootingRangeLeaderboardMenuBehaviour* page = nullptr;
};

TEST_F(ShootingRangeLeaderboardMenuBehaviourTest,
       ThePersonalBestReadsInTheCoursesKindAndANeverFinishedTimeIsDashes) {
    // The format is held as the enum's number: the time cases expect 0 and the score cases 1.
    struct Case {
        ShootingRangeCourseType type;
        float time, score;
        std::string best;
        int format;
    };
    // The second and third rows lie on either side of the one-second tolerance around 3599.99. The
    // last two show that a zero score gives dashes and that 1234 is padded to five digits.
    for (const Case& c :
         {Case{ShootingRangeCourseType::Speed, 3599.99f, 0.0f, "--:--.---", 0},
          Case{ShootingRangeCourseType::Speed, 3599.2f, 0.0f, "--:--.---", 0},
          Case{ShootingRangeCourseType::Speed, 3598.5f, 0.0f, Utils::TimeFormatTool::FormatTime(3598.5f), 0},
          Case{ShootingRangeCourseType::Accuracy, 5.0f, 0.0f, "-----", 1},
          Case{ShootingRangeCourseType::Accuracy, 5.0f, 1234.0f, "01234", 1}}) {
        // Each round starts from a new save and an empty config list, because every round uses
        // course id 6 again.
        NewGame();
        configs.clear();
        // The page reads the course type from the shared grade table, so it is set there and not
        // on the course.
        grades->SetCourseType(c.type);
        AbstractShootingRangeCourse* course = MakeCourseTemplate(6, true);
        AddRecords();
        Save::SaveGameData::Instance()->ShootingRangeData().UpdateCourseRecords(
            Save::ShootingRangeDataEntry(6, true, true, c.score, c.time, 0.0f, ShootingRangeGrade::C));
        page->Show(course);
        EXPECT_EQ(page->personalBestText->text(), c.best) << c.time << " " << c.score;
        EXPECT_EQ(page->gradeText->text(), "C");
        EXPECT_EQ(page->leaderboardDisplay->CurrentLeaderboardApiName(), "range_6");
        EXPECT_EQ(static_cast<int>(page->leaderboardDisplay->CurrentDisplayFormat()), c.format);
        // The course points at its config, so it is destroyed before the next round clears the
        // configs.
        Smeltry::Object::DestroyImmediate(course->GetTrellin());
    }
}

TEST_F(ShootingRangeLeaderboardMenuBehaviourTest,
       AnEmptyBoardNameShowsThePageWithoutFillingItAndHidingSaysSoFirst) {
    AbstractShootingRangeCourse* course = MakeCourseTemplate(6, true);
    // The config is the one just made, hence the last in the list. With no board name Show skips
    // the filling, so the display's name stays empty while the canvas still appears.
    configs.back()->SetLeaderboardApiName("");
    AddRecords();
    page->Show(course);
    RunFrames(1);
    EXPECT_TRUE(page->leaderboardDisplay->CurrentLeaderboardApiName().empty());
    EXPECT_FALSE(page->canvasAnimator->IsHidden());

    // The listener records the canvas state at the moment of the event. It ends up true only if
    // OnHidden is raised while the page is still visible.
    bool shownWhenTold = false;
    Smeltry::Subscription told =
        page->OnHidden.Add([&] { shownWhenTold = !page->canvasAnimator->IsHidden(); });
    page->Hide();
    RunFrames(1);
    EXPECT_TRUE(shownWhenTold);
    EXPECT_TRUE(page->canvasAnimator->IsHidden());
}

}  // namespace
}  // namespace Grimhollow::ShootingRange
