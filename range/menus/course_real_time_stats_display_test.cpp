/*
 * Checks the placeholder for three course types and then follows a speed course from its start to
 * giving up. The display is bound before StartGame, since it learns of the run from the start
 * event and would otherwise stay idle.
 */
#include "range/menus/course_real_time_stats_display.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "foundation/game_utils/time_format_tool.h"
#include "range/menus/range_menu_test_support.h"

namespace Grimhollow::ShootingRange {
namespace {

class CourseRealTimeStatsDisplayTest : public Testing::RangeMenuFixture {
  protected:
    CourseRealTimeStatsDisplay* MakeDisplay(AbstractShootingRangeCourse* course) {
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Stats");
        auto* display = object->AddComponent<CourseRealTimeStatsDisplay>();
        // Without a text the display's methods return before writing anything, so it is wired up
        // by hand here.
        display->statValueText = object->AddComponent<Smeltry::Text>();
        display->Init(course);
        return display;
    }
};

TEST_F(CourseRealTimeStatsDisplayTest, EachKindStartsAtItsDashesAndASpeedCourseShowsItsClockWhileItRuns) {
    struct Case {
        ShootingRangeCourseType type;
        const char* start;
    };
    for (const Case& c :
         {Case{ShootingRangeCourseType::Speed, "--:--.---"}, Case{ShootingRangeCourseType::Accuracy, "-----"},
          Case{ShootingRangeCourseType::Quickdraw, "-.-- DPS"}}) {
        // The display goes by CourseType(), which follows this setting, so one course class can
        // serve for all three types.
        grades->SetCourseType(c.type);
        auto* course = MakeCourse<SpeedShootingRangeCourse>({1});
        CourseRealTimeStatsDisplay* display = MakeDisplay(course);
        course->Init();
        course->StartGame();
        // One frame lets Update run once. The speed timer is not running yet and no run time has
        // been counted, so the dashes must survive it.
        RunFrames(1);
        EXPECT_EQ(display->statValueText->text(), c.start) << static_cast<int>(c.type);
        // The course goes first, so the display's OnDestroy also meets a course that no longer
        // exists.
        Smeltry::Object::DestroyImmediate(course->GetTrellin());
        Smeltry::Object::DestroyImmediate(display->GetTrellin());
    }
    grades->SetCourseType(ShootingRangeCourseType::Speed);
    auto* course = MakeCourse<SpeedShootingRangeCourse>({1});
    CourseRealTimeStatsDisplay* display = MakeDisplay(course);
    course->Init();
    course->StartGame();
    // The timer starts some time after StartGame, so the test waits for it before it looks at the
    // clock.
    ASSERT_TRUE(RunUntil([&] { return course->IsTimerRunning(); }, 100));
    RunFrames(4);
    // Compared with the formatter's own output for the course's time, so the check does not depend
    // on how long the lead-in lasted.
    EXPECT_EQ(display->statValueText->text(), Utils::TimeFormatTool::FormatTime(course->RunTime()));
    course->GiveUp();
    RunFrames(1);
    EXPECT_EQ(display->statValueText->text(), "--:--.---") << "a given-up course shows the dashes again";
}

}  // namespace
}  // namespace Grimhollow::ShootingRange
