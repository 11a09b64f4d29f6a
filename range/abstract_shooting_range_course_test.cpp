/*
 * Runs shooting range courses frame by frame, from StartGame through the waits, the shots and the
 * finish, and checks the clock, the events, the grades and what is saved. A test makes a course,
 * calls Init before StartGame, and moves time with RunFrames, one frame being 1/8 s. Tests that
 * need a finish wait for a group to come up, shoot it within one frame, then keep running frames,
 * because OnCourseFinished comes later than the last hit. Records and unlocks live in the
 * SaveGameData singleton, so tests seed it before a run and read it or its file afterwards.
 */
#include "range/abstract_shooting_range_course.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/config/unlock_config.h"
#include "core/save/save_game_data.h"
#include "engine/object/exceptions.h"
#include "engine/object/time.h"
#include "range/course_test_support.h"

namespace Grimhollow::ShootingRange {
namespace {

using Grade = ShootingRangeGrade;

class AbstractShootingRangeCourseTest : public Testing::CourseFixture {
  protected:
    // The frames after StartGame until the group at `group` is up (its first target shows).
    int FramesUntilUp(const AbstractShootingRangeCourse& course, int group, int maxFrames = 200) {
        // A frame runs before the first check, so the result is at least 1 even for a group that
        // is already up, and the count begins at this call.
        for (int frame = 1; frame <= maxFrames; ++frame) {
            RunFrames(1);
            if (IsUp(TargetOf(course, group, 0))) return frame;
        }
        // Callers assert a result above 0, so a group that does not show within maxFrames fails
        // right at the wait.
        return -1;
    }
    // Hits the targets one after another without running a frame, so the shots themselves add no
    // frame time to the clock.
    void ShootGroup(const AbstractShootingRangeCourse& course, int group) {
        for (const auto& target : course.Groups()[static_cast<std::size_t>(group)]->shootingRangeTargets)
            Shoot(*target);
    }
    // A file that does not exist gives an empty string, so callers can search the text without
    // checking for the file first.
    static std::string SaveFileText() {
        std::ifstream in(Save::SaveGameData::Instance()->SaveFilePath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(AbstractShootingRangeCourseTest, ReleasesTheFirstGroupAfterTheGunLockAndBothDelays) {
    auto* course = MakeCourse<SpeedShootingRangeCourse>({1}, 1.0f);
    course->Init();
    course->StartGame();
    // 0.75 s of locked gun, then 3 s between groups and the group's own 1 s: 38 frames of 1/8 s.
    for (int frame = 1; frame < 38; ++frame) {
        // The waits add up to 0.75 + 3 + 1 = 4.75 s, and 4.75 / 0.125 = 38, so this loop covers
        // frames 1 to 37 and the release falls on the frame after it.
        RunFrames(1);
        ASSERT_FALSE(IsUp(TargetOf(*course, 0, 0))) << "frame " << frame;
        ASSERT_FALSE(course->IsTimerRunning());
        ASSERT_EQ(course->RunTime(), 0.0f) << "the clock waits for the release";
    }
    RunFrames(1);
    EXPECT_TRUE(IsUp(TargetOf(*course, 0, 0)));
    EXPECT_TRUE(course->IsTimerRunning());
    EXPECT_EQ(course->RunDps(), 0.0f);
    // Four frames giving exactly 0.5 s shows that the release frame adds nothing, so RunDps above
    // was read at a run time of zero.
    RunFrames(4);
    EXPECT_FLOAT_EQ(course->RunTime(), 0.5f);
}

TEST_F(AbstractShootingRangeCourseTest, RunsItsGroupsInTurnAndFinishesAfterTheBoardAnswers) {
    auto* course = MakeCourse<SpeedShootingRangeCourse>({2, 1});
    // One list takes three events, so comparing it checks their order as well as their number.
    std::vector<std::string> heard;
    Smeltry::Subscription hits = course->OnTargetHit.Add([&] { heard.push_back("hit"); });
    Smeltry::Subscription groups = course->OnGroupFinished.Add([&] { heard.push_back("group"); });
    Smeltry::Subscription finished = course->OnCourseFinished.Add([&] { heard.push_back("finished"); });
    Smeltry::Testing::LogCapture log;
    course->Init();
    course->StartGame();
    ASSERT_GT(FramesUntilUp(*course, 0), 0);
    // Eight frames are 1 s. The second group is shot on the very frame it comes up and adds no
    // time, which is why the log line below expects 1.000.
    RunFrames(8);
    ShootGroup(*course, 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"hit", "hit", "group"}));
    const float firstGroupTime = course->RunTime();
    EXPECT_FLOAT_EQ(firstGroupTime, 1.0f);
    EXPECT_FALSE(course->IsTimerRunning());
    RunFrames(10);
    EXPECT_FLOAT_EQ(course->RunTime(), firstGroupTime) << "no clock between groups";
    ASSERT_GT(FramesUntilUp(*course, 1), 0);
    ShootGroup(*course, 1);
    EXPECT_EQ(heard.back(), "group") << "the finish waits for the board's answer";
    ASSERT_TRUE(RunUntil([&] { return heard.back() == "finished"; }, 100))
        << ::testing::PrintToString(log.Errors())
        << ::testing::PrintToString(log.Messages(Smeltry::LogType::Log));
    EXPECT_FLOAT_EQ(course->RunScore(), 3.0f);
    EXPECT_FLOAT_EQ(course->BestTime(), course->RunTime());
    EXPECT_EQ(course->RunGrade(), Grade::S);
    EXPECT_TRUE(log.Contains("Range course Practice finished: 1.000, grade S"))
        << ::testing::PrintToString(log.Messages(Smeltry::LogType::Log));

    Save::ShootingRangeDataEntry entry;
    ASSERT_TRUE(Save::SaveGameData::Instance()->ShootingRangeData().TryGetCourseData(7, entry));
    EXPECT_TRUE(entry.IsCompleted());
    EXPECT_FLOAT_EQ(entry.BestTime(), course->RunTime());
    EXPECT_EQ(entry.BestGrade(), Grade::S);
}

TEST_F(AbstractShootingRangeCourseTest, AFirstFinishAlwaysSavesAndALaterOneOnlyWhenItBeatsSomething) {
    struct Case {
        const char* name;
        float storedBest;
        bool storedCompleted;
        bool saves;
    };
    // The first two cases differ only in the completed flag and the last two only in the stored
    // time, so each change in the outcome has a single cause.
    for (const Case& c : {Case{"first finish, nothing beaten", 0.001f, false, true},
                          Case{"later finish, nothing beaten", 0.001f, true, false},
                          Case{"later finish, best beaten", 30.0f, true, true}}) {
        NewGame();
        Save::SaveGameData::Instance()->ShootingRangeData().UpdateCourseRecords(
            Save::ShootingRangeDataEntry(7, c.storedCompleted, true, 0.0f, c.storedBest, 0.0f, Grade::F));
        // Removed after the record is seeded, so a file found at the end was written during this
        // run.
        std::filesystem::remove(Save::SaveGameData::Instance()->SaveFilePath());
        auto* course = MakeCourse<SpeedShootingRangeCourse>({1});
        bool finished = false;
        Smeltry::Subscription done = course->OnCourseFinished.Add([&] { finished = true; });
        course->Init();
        course->StartGame();
        ASSERT_GT(FramesUntilUp(*course, 0), 0) << c.name;
        ShootGroup(*course, 0);
        ASSERT_TRUE(RunUntil([&] { return finished; }, 100)) << c.name;
        EXPECT_EQ(std::filesystem::exists(Save::SaveGameData::Instance()->SaveFilePath()), c.saves) << c.name;
        Smeltry::Object::DestroyImmediate(course->GetTrellin());
    }
}

TEST_F(AbstractShootingRangeCourseTest, ARunThatBeatsTheBestGradeListsEveryGradeItPassed) {
    struct Case {
        float storedBest;
        float penalty;  // seconds a target adds, which sets the run's grade
        Grade run;
        std::vector<Grade> beaten;
        std::vector<Grade> raised;
    };
    // Grades by time: S below 2, A below 4, B below 6, C below 8, D below 10. The run itself lasts
    // the frame it takes to shoot (1/8 s).
    for (const Case& c : {Case{7.0f, 3.0f, Grade::A, {Grade::B, Grade::A}, {Grade::A}},
                          Case{20.0f, 20.0f, Grade::F, {}, {}}, Case{3.0f, 5.0f, Grade::B, {}, {}}}) {
        // The stored grade is F in each case, yet the first run is not expected to list D and C:
        // the grade to beat follows from the stored time.
        Save::SaveGameData::Instance()->ShootingRangeData().UpdateCourseRecords(
            Save::ShootingRangeDataEntry(7, true, true, 0.0f, c.storedBest, 0.0f, Grade::F));
        auto* course = MakeCourse<SpeedShootingRangeCourse>({1});
        std::vector<Grade> raised;
        bool finished = false;
        Smeltry::Subscription grade = course->OnGradeChanged.Add([&](Grade g) { raised.push_back(g); });
        Smeltry::Subscription done = course->OnCourseFinished.Add([&] { finished = true; });
        course->Init();
        course->StartGame();
        ASSERT_GT(FramesUntilUp(*course, 0), 0);
        RunFrames(1);
        // A target's time change lands on the run at once.
        auto* receiver = TargetOf(*course, 0, 0).Receiver();
        // The penalty has to be in before ShootGroup, because hitting the group's one target ends
        // the run and settles its grade.
        receiver->OnHitCallback(TargetHitData{0.0f, c.penalty});
        ShootGroup(*course, 0);
        ASSERT_TRUE(RunUntil([&] { return finished; }, 100));
        EXPECT_EQ(course->RunGrade(), c.run) << c.storedBest;
        EXPECT_EQ(course->NewlyBeatenGrades(), c.beaten) << c.storedBest;
        EXPECT_EQ(raised, c.raised) << c.storedBest;
        Smeltry::Object::DestroyImmediate(course->GetTrellin());
    }
}

TEST_F(AbstractShootingRangeCourseTest, AGoodEnoughRunGrantsTheUnlockOnceAndTheFileHoldsIt) {
    auto unlockConfig = std::make_unique<Config::UnlockConfig>();
    Config::UnlockConfig& unlock = *unlockConfig;
    struct Case {
        float penalty;
        bool granted;
    };
    // The save is not reset between cases, so the refused run must come first: a granted unlock
    // stays. By the limits of the grade test, 20 s is an F and 9 s still a D. The last case runs
    // with the unlock already held.
    for (const Case& c : {Case{20.0f, false}, Case{9.0f, true}, Case{0.0f, true}}) {
        auto* course = MakeCourse<SpeedShootingRangeCourse>({1});
        course->unlockConfig = &unlock;
        bool finished = false;
        Smeltry::Subscription done = course->OnCourseFinished.Add([&] { finished = true; });
        course->Init();
        course->StartGame();
        ASSERT_GT(FramesUntilUp(*course, 0), 0);
        TargetOf(*course, 0, 0).Receiver()->OnHitCallback(TargetHitData{0.0f, c.penalty});
        ShootGroup(*course, 0);
        ASSERT_TRUE(RunUntil([&] { return finished; }, 100));
        EXPECT_EQ(Save::SaveGameData::Instance()->UnlocksData().HasUnlock(unlock), c.granted) << c.penalty;
        EXPECT_EQ(SaveFileText().find(unlock.Guid()) != std::string::npos, c.granted)
            << "a granted unlock is written with the records, penalty " << c.penalty;
        Smeltry::Object::DestroyImmediate(course->GetTrellin());
    }
}

TEST_F(AbstractShootingRangeCourseTest, GivingUpBeforeTheReleaseReleasesNothing) {
    auto* course = MakeCourse<AccuracyShootingRangeCourse>({1});
    int givenUp = 0;
    Smeltry::Subscription gaveUp = course->OnCourseGivenUp.Add([&] { ++givenUp; });
    course->Init();
    course->StartGame();
    // At 1/8 s a frame these are 0.25 s, inside the 0.75 s gun lock, and 2.5 s, after the lock but
    // before the release at 3.75 s.
    for (int frames : {2, 20}) {  // during the gun lock, then during the wait for the group
        course->StartGame();
        RunFrames(frames);
        course->GiveUp();
        // These 10 s reach well past the release, so a wait that outlived GiveUp would show its
        // group here.
        RunFrames(80);
        EXPECT_FALSE(IsUp(TargetOf(*course, 0, 0))) << frames;
        EXPECT_FALSE(course->IsTimerRunning()) << frames;
    }
    EXPECT_EQ(givenUp, 2);
    EXPECT_FALSE(std::filesystem::exists(Save::SaveGameData::Instance()->SaveFilePath()))
        << "nothing is saved";
}

TEST_F(AbstractShootingRangeCourseTest, ATimeScaleOfZeroHoldsTheWaitsAndTheClock) {
    auto* course = MakeCourse<SpeedShootingRangeCourse>({1});
    course->Init();
    course->StartGame();
    Smeltry::Time::SetTimeScale(0.0f);
    // At normal speed this would be 12.5 s, far beyond the release, so a target that stays down
    // shows that the waits follow scaled time.
    RunFrames(100);
    EXPECT_FALSE(IsUp(TargetOf(*course, 0, 0)));
    Smeltry::Time::SetTimeScale(1.0f);
    ASSERT_EQ(FramesUntilUp(*course, 0), 30) << "0.75 s and 3 s, none of it spent while paused";
    // Puts 0.25 s on the clock first, so the held value is not merely that of a clock yet to
    // start.
    RunFrames(2);
    Smeltry::Time::SetTimeScale(0.0f);
    const float held = course->RunTime();
    RunFrames(20);
    EXPECT_EQ(course->RunTime(), held);
    Smeltry::Time::SetTimeScale(1.0f);
}

TEST_F(AbstractShootingRangeCourseTest, InitWithoutTheRangeGunBehaviourThrows) {
    auto* course = MakeCourse<SpeedShootingRangeCourse>({1});
    access->guns = nullptr;
    try {
        course->Init();
        // Reached when Init returns normally. An exception of another type passes the catch below,
        // and gtest reports that as a failure too.
        ADD_FAILURE() << "a course needs the range's gun behaviour";
    } catch (const Smeltry::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), AbstractShootingRangeCourse::kNoRangeGunBehaviourMessage);
    }
}

}  // namespace
}  // namespace Grimhollow::ShootingRange
