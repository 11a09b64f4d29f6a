#include "range/quickdraw_shooting_range_course.h"

#include <gtest/gtest.h>

#include "engine/scene/trellin.h"
#include "engine/ui/text.h"
#include "range/course_test_support.h"

namespace Grimhollow::ShootingRange {
namespace {

class QuickdrawShootingRangeCourseTest : public Testing::CourseFixture {};

// Without a gun in hand between groups, each group follows the last after the random wait alone
// (here always 1 s), with the ready text up while it waits.
TEST_F(QuickdrawShootingRangeCourseTest, EachGroupWaitsForTheReadyTimeAndTheRunIsGradedPerSecond) {
    grades->SetCourseType(ShootingRangeCourseType::Quickdraw);
    auto* course = MakeCourse<QuickdrawShootingRangeCourse>({1, 1});
    course->randomDelayRange = {1.0f, 1.0f};
    auto* tip = Smeltry::Trellin::Create("Tip")->AddComponent<Smeltry::Text>();
    course->toolTipText = tip;
    bool finished = false;
    Smeltry::Subscription done = course->OnCourseFinished.Add([&] { finished = true; });
    course->Init();
    course->StartGame();
    for (int group = 0; group < 2; ++group) {
        int frames = 0;
        while (!IsUp(TargetOf(*course, group, 0)) && frames < 100) {
            RunFrames(1);
            ++frames;
            if (!IsUp(TargetOf(*course, group, 0))) {
                ASSERT_EQ(course->CurrentLocalizationId(),
                          QuickdrawShootingRangeCourse::READY_TEXT_LOCALIZATION_ID);
            }
        }
        // The first group: the gun lock's 0.75 s and the ready time; the second: the ready time only.
        EXPECT_EQ(frames, group == 0 ? 14 : 8) << group;
        EXPECT_FALSE(tip->GetTrellin()->ActiveSelf()) << "the text goes when the group comes";
        RunFrames(4);
        Shoot(TargetOf(*course, group, 0));
    }
    ASSERT_TRUE(RunUntil([&] { return finished; }, 100));
    EXPECT_FLOAT_EQ(course->RunScore(), 2.0f);
    EXPECT_GT(course->RunTime(), 0.0f);
    EXPECT_FLOAT_EQ(course->RunDps(), course->RunScore() / course->RunTime());
    EXPECT_FLOAT_EQ(course->BestDps(), course->RunDps());
}

}  // namespace
}  // namespace Grimhollow::ShootingRange
