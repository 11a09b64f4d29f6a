#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/headless_runner.h"
#include "app/scripted_player.h"
#include "engine/app/application.h"
#include "engine/object/time.h"
#include "engine/scene/object_queries.h"
#include "engine/testing/engine_fixture.h"
#include "range/abstract_shooting_range_course.h"
#include "range/course_launch_menu_behaviour.h"

namespace Grimhollow {
namespace {

namespace fs = std::filesystem;

// Plays a range course from its own scene with its script, through the runner's path, and follows
// the course the scene starts.
class RangeCourseRun : public ::testing::Test {
  protected:
    void SetUp() override {
        data = fs::temp_directory_path() /
               ("grimhollow_range_course_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(data);
    }
    void TearDown() override { fs::remove_all(data); }

    void Play(const char* scene, const char* script, int frames) {
        RunOptions options;
        options.dataPath = (data / "player").string();
        options.firstScene = scene;
        options.inputScript = (fs::path(GRIMHOLLOW_SOURCE_DIR) / script).string();
        App::UseRunnerInputScript(options);
        ASSERT_TRUE(BeginRun(options));
        for (int frame = 0; frame < frames; ++frame) {
            Smeltry::Application::Step();
            const auto* menu = Smeltry::FindObjectOfType<ShootingRange::CourseLaunchMenuBehaviour>();
            const ShootingRange::AbstractShootingRangeCourse* course =
                menu != nullptr ? menu->CurrentCourse() : nullptr;
            if (course == nullptr) continue;
            if (startTime < 0.0f) startTime = Smeltry::Time::time();
            if (releaseTime < 0.0f && course->IsTimerRunning()) releaseTime = Smeltry::Time::time();
            runTime = course->RunTime();
            finishedGroups = course->CurrentGroupIndex();
        }
        errors = log.Errors();
        EXPECT_EQ(EndRun(), 0);
    }
    nlohmann::json ReadJson(const fs::path& path) const {
        std::ifstream in(path);
        return nlohmann::json::parse(in);
    }
    // The saved record of a course among those of every course the content lists.
    static const nlohmann::json& CourseRecord(const nlohmann::json& save, int courseId) {
        for (const nlohmann::json& record : save["shootingRangeData"]["courseDataList"])
            if (record["courseId"] == courseId) return record;
        static const nlohmann::json none;
        return none;
    }
    fs::path Find(const std::string& name) const {
        for (const auto& entry : fs::recursive_directory_iterator(data))
            if (entry.path().filename() == name) return entry.path();
        return {};
    }

    fs::path data;
    Smeltry::Testing::LogCapture log;
    std::vector<std::string> errors;
    float startTime = -1.0f;
    float releaseTime = -1.0f;
    float runTime = 0.0f;
    int finishedGroups = 0;
};

class SpeedShootingRangeCourseTest : public RangeCourseRun {};
class AccuracyShootingRangeCourseTest : public RangeCourseRun {};
class QuickdrawShootingRangeCourseTest : public RangeCourseRun {};

TEST_F(SpeedShootingRangeCourseTest, TheScriptFinishesTheCourseAndItsRecordUnlockAndBoardAreKept) {
    Play("Game/Scenes/Range/SpeedCourse", "content/Input/Scripts/RangeSpeedCourse.json", 900);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_GE(startTime, 0.0f) << "the scene started its course";
    // The gun's 0.75 s, the course's 3 s and the first group's own 1 s.
    EXPECT_NEAR(releaseTime - startTime, 4.75f, 1.5f / 72.0f);
    EXPECT_EQ(finishedGroups, 2);

    std::string line;
    for (const auto& entry : log.Entries())
        if (entry.message.rfind("Range course Speed finished: ", 0) == 0) line = entry.message;
    EXPECT_EQ(line, fmt::format("Range course Speed finished: {:.3f}, grade S", runTime));

    const nlohmann::json save = ReadJson(Find("save.json"));
    const nlohmann::json& record = CourseRecord(save, 1);
    EXPECT_EQ(record["courseId"], 1);
    EXPECT_EQ(record["isCompleted"], true);
    EXPECT_FLOAT_EQ(record["bestTime"].get<float>(), runTime);
    bool unlocked = false;
    for (const auto& unlock : save["unlocksData"]["unlockDataEntries"])
        unlocked |= unlock["guid"] == "7c41d2e8-3b6a-4f05-a9e1-58d0b3c2e7a4";
    EXPECT_TRUE(unlocked) << "the course's unlock is in the file";

    const nlohmann::json online = ReadJson(Find("online_state.json"));
    EXPECT_EQ(online["users"]["1001"]["leaderboards"]["range_speed"]["score"],
              static_cast<long long>(runTime * 1000.0f));
}

// Two boards, the second thrown across the range, each hit in its centre ring; the dummy that must
// not be shot stands aside and the group ends without it.
TEST_F(AccuracyShootingRangeCourseTest, TheScriptHitsBothCentresAndTheCourseFinishes) {
    Play("Game/Scenes/Range/AccuracyCourse", "content/Input/Scripts/RangeAccuracyCourse.json", 900);
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(finishedGroups, 2);
    EXPECT_TRUE(log.Contains("Range course Accuracy finished: 20.000, grade C"));
    const nlohmann::json online = ReadJson(Find("online_state.json"));
    EXPECT_EQ(online["users"]["1001"]["leaderboards"]["range_accuracy"]["score"], 20000);
    const nlohmann::json save = ReadJson(Find("save.json"));
    EXPECT_FLOAT_EQ(CourseRecord(save, 2)["bestScore"].get<float>(), 20.0f);
}

// The holster rhythm: each group is released only while the gun sits in the holster, the hand
// draws it once the dummy is up, and lets go once the dummy is down so the next group is called.
TEST_F(QuickdrawShootingRangeCourseTest, TheScriptDrawsForEachGroupAndTheCourseFinishesOnItsDamagePerSecond) {
    Play("Game/Scenes/Range/QuickdrawCourse", "content/Input/Scripts/RangeQuickdrawCourse.json", 1500);
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(finishedGroups, 2);
    std::string line;
    for (const auto& entry : log.Entries())
        if (entry.message.rfind("Range course Quickdraw finished: ", 0) == 0) line = entry.message;
    EXPECT_FALSE(line.empty()) << "the course finished";
    const nlohmann::json save = ReadJson(Find("save.json"));
    EXPECT_EQ(CourseRecord(save, 3)["isCompleted"], true);
    EXPECT_GT(CourseRecord(save, 3)["bestDps"].get<float>(), 0.0f);
}

// The scripted player's own draw, from what it reads of the course: it waits on the holstered gun,
// draws a player's moment after each dummy rises, and the run's damage per second grades as a
// decent player's does, both dummies down well inside the time a D allows.
TEST_F(QuickdrawShootingRangeCourseTest, TheScriptedDrawGradesAsADecentPlayersRunDoes) {
    Play("Game/Scenes/Range/QuickdrawCourse", "content/Input/Scripts/RangeQuickdrawDraw.json", 1500);
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(finishedGroups, 2);
    std::string line;
    for (const auto& entry : log.Entries())
        if (entry.message.rfind("Range course Quickdraw finished: ", 0) == 0) line = entry.message;
    EXPECT_EQ(line.substr(line.size() < 7 ? 0 : line.size() - 7), "grade C") << line;
    EXPECT_LT(runTime, 2.0f) << "two draws, each well under a second";
}

}  // namespace
}  // namespace Grimhollow
