/*
 * Tests how the best, target and previous-best read-outs work together on one summary, and how the
 * best read-out shows a shooting range course. The fixture builds the three components on one
 * object. The first test runs a table of missions through Hide, Init and the show animations and
 * checks what is left on screen; the second goes through the course types, including one that does
 * not exist.
 */
#include "ingame_ui/summary/mission_summary_best_time_indicator.h"

#include <gtest/gtest.h>

#include <string>

#include "core/config/shooting_range_course_config.h"
#include "core/save/mission_summary_info.h"
#include "engine/object/exceptions.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "foundation/tween/abstract_animation.h"
#include "ingame_ui/summary/mission_summary_previous_best_time_indicator.h"
#include "ingame_ui/summary/mission_summary_target_time_indicator.h"
#include "range/abstract_shooting_range_course.h"

namespace Grimhollow::Gameplay::UI::LevelSummary {
namespace {

using Grimhollow::LevelSummary::MissionSummaryInfo;
using ShootingRange::ShootingRangeCourseType;

// Three colours that differ from each other and from white, so a check cannot pass on the default
// or on the wrong field.
const Smeltry::Color kNewBest{1.0f, 0.85f, 0.2f, 1.0f};
const Smeltry::Color kAchieved{0.0f, 0.8f, 0.3f, 1.0f};
const Smeltry::Color kMissed{0.9f, 0.2f, 0.2f, 1.0f};

// The best, target and previous-best read-outs of one summary, built the way the scene holds them.
class MissionSummaryBestTimeIndicatorTest : public Smeltry::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Smeltry::Trellin* root = Smeltry::Trellin::Create("Indicators");
        // Kept inactive until the fields are assigned, so that Awake, which builds an animation
        // from the texts, finds them in place.
        root->SetActive(false);
        best = root->AddComponent<MissionSummaryBestTimeIndicator>();
        best->timeLabelText = MakeText("BestLabel", root);
        best->timeValueText = MakeText("BestValue", root);
        best->newSticker =
            Smeltry::Trellin::Create("New", root->GetTransform())->AddComponent<Smeltry::CanvasGroup>();
        best->newBestTimeColor = kNewBest;
        // The target's completeSticker stays unset, so an achieved target here also covers a show
        // animation without a sticker.
        target = root->AddComponent<MissionSummaryTargetTimeIndicator>();
        target->timeLabelText = MakeText("TargetLabel", root);
        target->timeValueText = MakeText("TargetValue", root);
        target->achievedColor = kAchieved;
        target->notAchievedColor = kMissed;
        previous = root->AddComponent<MissionSummaryPreviousBestTimeIndicator>();
        previous->timeLabelText = MakeText("PreviousLabel", root);
        previous->timeValueText = MakeText("PreviousValue", root);
        root->SetActive(true);
    }
    static Smeltry::Text* MakeText(const std::string& name, Smeltry::Trellin* parent) {
        return Smeltry::Trellin::Create(name, parent->GetTransform())->AddComponent<Smeltry::Text>();
    }
    // Plays an indicator's show animation to its end.
    template <class Indicator>
    void Show(Indicator* indicator) {
        indicator->GetShowAnimation()->Play();
        // Steps the engine far enough for the animation to finish before the expectations read the
        // result.
        RunFrames(60);
    }

    MissionSummaryBestTimeIndicator* best = nullptr;
    MissionSummaryTargetTimeIndicator* target = nullptr;
    MissionSummaryPreviousBestTimeIndicator* previous = nullptr;
};

// Follows the rule that splits the work between the read-outs: while no earlier run has met the
// target, the target shows; after that it disappears, and the old best shows if this run improved
// on it.
TEST_F(MissionSummaryBestTimeIndicatorTest, TheThreeReadOutsShowTheTargetUntilBeatenAndTheImprovementAfter) {
    struct Case {
        const char* name;
        float run, previousBest, targetTime;
        Gameplay::EndMissionReason reason;
        std::string bestText;
        Smeltry::Color bestColor;
        bool newSticker;
        std::string targetText;  // empty: nothing shown
        // Compared only when targetText is not empty, so its value does not matter in the cases
        // that hide the target.
        Smeltry::Color targetColor;
        std::string previousText;
    };
    // The first run of 80 is a new best and meets the target of 90. With an old best of 70 the
    // target is hidden; a run of 95 leaves 70 standing in white, while a run of 60 becomes the new
    // best and brings up 70 as the previous one. The death at 30 seconds still sets a best, but
    // the target of 90 counts as missed.
    const Case cases[] = {
        {"first completion", 80.0f, 0.0f, 90.0f, Gameplay::EndMissionReason::Completed, "01:20.000", kNewBest,
         true, "01:30.000", kAchieved, ""},
        {"slower after the target was beaten", 95.0f, 70.0f, 90.0f, Gameplay::EndMissionReason::Completed,
         "01:10.000", Smeltry::Color::white(), false, "", kAchieved, ""},
        {"faster after the target was beaten", 60.0f, 70.0f, 90.0f, Gameplay::EndMissionReason::Completed,
         "01:00.000", kNewBest, true, "", kAchieved, "01:10.000"},
        {"a death under the target", 30.0f, 0.0f, 90.0f, Gameplay::EndMissionReason::Died, "00:30.000",
         kNewBest, true, "01:30.000", kMissed, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionSummaryInfo info;
        info.thisRunTime = c.run;
        info.previousBestTime = c.previousBest;
        info.targetTime = c.targetTime;
        info.endMissionReason = c.reason;
        // The cases share the same components, so the texts are emptied to keep a value left by
        // one case from satisfying the next.
        for (auto* text :
             {best->timeLabelText.Get(), best->timeValueText.Get(), target->timeLabelText.Get(),
              target->timeValueText.Get(), previous->timeLabelText.Get(), previous->timeValueText.Get()}) {
            text->SetText("");
        }
        // Hide comes first, as in a fresh summary: a read-out with nothing to show plays an empty
        // animation, which would leave an earlier case's text visible.
        best->Hide();
        target->Hide();
        previous->Hide();
        best->Init(info);
        target->Init(info);
        previous->Init(info);
        Show(best);
        Show(target);
        Show(previous);

        EXPECT_EQ(best->timeValueText->text(), c.bestText);
        EXPECT_EQ(best->timeValueText->color(), c.bestColor);
        // Hide set the alpha to zero, so one here means the show animation included the sticker.
        EXPECT_EQ(best->newSticker->alpha(), c.newSticker ? 1.0f : 0.0f);
        // Being enabled is what tells a shown read-out from a hidden one; text and colour are
        // checked only for a shown one.
        EXPECT_EQ(target->timeValueText->Enabled(), !c.targetText.empty());
        if (!c.targetText.empty()) {
            EXPECT_EQ(target->timeValueText->text(), c.targetText);
            EXPECT_EQ(target->timeValueText->color(), c.targetColor);
        }
        EXPECT_EQ(previous->timeValueText->Enabled(), !c.previousText.empty());
        if (!c.previousText.empty()) {
            EXPECT_EQ(previous->timeValueText->text(), c.previousText);
        }
    }
}

// Each course type has its own format, and the course gets its type through its config from the
// grade config, so changing the grades is enough to switch types between rounds.
TEST_F(MissionSummaryBestTimeIndicatorTest, ARangeCourseShowsItsBestInItsOwnUnit) {
    Smeltry::Trellin* courseObject = Smeltry::Trellin::Create("Course");
    auto* course = courseObject->AddComponent<ShootingRange::SpeedShootingRangeCourse>();
    Config::ShootingRangeCourseConfig config;
    ShootingRange::ShootingRangeGradeConfig grades;
    config.SetGradeConfig(&grades);
    course->courseConfig = &config;
    struct Case {
        ShootingRangeCourseType type;
        float value;
        const char* text;
    };
    for (const Case& c : {Case{ShootingRangeCourseType::Speed, 65.25f, "01:05.250"},
                          Case{ShootingRangeCourseType::Accuracy, 830.0f, "00830"},
                          Case{ShootingRangeCourseType::Quickdraw, 12.5f, "12.50 DPS"}}) {
        grades.SetCourseType(c.type);
        // Passing false for a new best should give white, even though newBestTimeColor is set to
        // another colour.
        best->Init(*course, c.value, false);
        EXPECT_EQ(best->timeValueText->text(), c.text);
        EXPECT_EQ(best->timeValueText->color(), Smeltry::Color::white());
    }
    // A number that matches no case in Init's switch, to reach its default branch.
    grades.SetCourseType(static_cast<ShootingRangeCourseType>(7));
    try {
        best->Init(*course, 1.0f, true);
        // Reached only if Init returns without throwing.
        ADD_FAILURE() << "an unknown course type is refused";
    } catch (const Smeltry::ArgumentOutOfRangeException& e) {
        // Compares the characters and expects the message alone, without the argument name that is
        // passed along with it.
        EXPECT_STREQ(e.what(), MissionSummaryBestTimeIndicator::kUnknownCourseTypeMessage);
    }
}

}  // namespace
}  // namespace Grimhollow::Gameplay::UI::LevelSummary
