/*
 * Plays one whole tutorial mission headlessly with scripted input and checks what happened along
 * the way. After the run begins, a loop steps the application frame by frame until the hub scene
 * has settled or the frame budget is spent. Short-lived facts are latched into flags, counters and
 * an ordered list of step names while the loop runs, because the objects behind them may be gone
 * by the end. The expectations afterwards read those latches, the audio record, the save data and
 * the captured log. Teardown ends the run before deleting its data folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "app/scripted_player.h"
#include "combat/guns/gun.h"
#include "combat/guns/gun_breaker.h"
#include "combat/guns/magazine_reloader.h"
#include "combat/targets/basic_shooting_target.h"
#include "core/loading/scene_loader.h"
#include "core/save/save_game_data.h"
#include "engine/app/application.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/time.h"
#include "engine/physics/capsule_collider.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/engine_fixture.h"
#include "mission/player/abstract_player_gun_behaviour.h"
#include "mission/player/gameplay_player_rig.h"
#include "range/double_tap_dummy.h"
#include "story/cutscenes/cutscene_control.h"

namespace Grimhollow {
namespace {

namespace fs = std::filesystem;

// A mission run begins with the landing page's logos and questions, about 13 s before the mission.
constexpr int kTutorialMaxFrames = 72 * 110;
// Compared with the id of each posted sound to count how often the reminder was spoken.
constexpr Smeltry::AudioId kReminderLine = 1982935194;

// The counters a gun lesson would raise outside a tutorial.
std::vector<int> Stats() {
    // Returned as one vector so that a before and an after snapshot compare, and print on failure,
    // in a single expectation.
    const Save::PlayerStats& stats = Save::SaveGameData::Instance()->PlayerStats();
    return {stats.AmmoFired(), stats.RunsCompleted(), stats.KilledZombies()};
}

// Null while any link from rig to behaviour to gun is absent, so the frame loop can keep asking
// until the gun turns up.
Gameplay::Weapons::Gun* PrimaryGun() {
    const auto* rig = Smeltry::FindObjectOfType<Gameplay::GameplayPlayerRig>();
    const Gameplay::AbstractPlayerGunBehaviour* behaviour = rig != nullptr ? rig->GunBehaviour() : nullptr;
    return behaviour != nullptr ? behaviour->PrimaryGun() : nullptr;
}

// The sample tutorial mission through the runner's code path: its one node teaches the gun step by
// step while the bundled script alone plays the pupil: it ejects, brings the empty gun's well to the
// belt's magazine, and keeps pulling the trigger while its aim steps turn the barrel at each target.
class TutorialMissionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id plus test name keeps parallel test processes out of each other's folders; the
        // removal below clears leftovers from an earlier process that had the same id.
        data = fs::temp_directory_path() /
               ("grimhollow_tutorial_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(data);
    }
    void TearDown() override {
        // EndRun belongs only to a run that began: when BeginRun fails, its ASSERT leaves the test
        // before the flag is set, and only the folder is removed here.
        if (started) {
            EXPECT_EQ(EndRun(), 0) << ::testing::PrintToString(log.Errors());
        }
        fs::remove_all(data);
    }

    fs::path data;
    bool started = false;
    // A fixture member, so it captures from before BeginRun until after EndRun, whose failure
    // message prints it.
    Smeltry::Testing::LogCapture log;
};

TEST_F(TutorialMissionTest, TheGunLessonRunsStepByStepAndItsCompletionLeadsToTheCharacterIntroduction) {
    RunOptions options;
    options.dataPath = data.string();
    options.mission = "Game/Scenes/Tutorial/TutorialSample.mission.asset.json";
    options.inputScript =
        (fs::path(GRIMHOLLOW_SOURCE_DIR) / "content/Input/Scripts/TutorialSample.json").string();
    App::UseRunnerInputScript(options);
    ASSERT_TRUE(BeginRun(options));
    started = true;
    Smeltry::Ref<Gameplay::Weapons::Gun> gun;
    Smeltry::Ref<Smeltry::CapsuleCollider> zone;
    float fullRadius = 0.0f;
    std::vector<std::string> seen;
    // Keeps only the first occurrence of each name, so conditions polled on every frame become a
    // list of steps in the order they first held.
    const auto note = [&seen](const std::string& what) {
        if (std::find(seen.begin(), seen.end(), what) == seen.end()) seen.push_back(what);
    };
    std::vector<int> statsBefore;
    Smeltry::Subscription reloaded;
    bool cutscene = false;
    bool inHub = false;
    float radiusWhenEmpty = 0.0f;
    int broken = 0;
    // The double-tap lesson: the dummy's double taps, the slow motion they start, and the gun that
    // gives out once the lesson is over.
    int doubleTaps = 0;
    Smeltry::Subscription doubleTapped;
    Smeltry::Ref<Gameplay::Weapons::GunBreaker> breaker;
    bool slowedDown = false;
    bool gunBroke = false;
    for (int frame = 0; frame < kTutorialMaxFrames && !inHub; ++frame) {
        Smeltry::Application::Step();
        // Latched, since the cutscene need not still exist once the hub is reached.
        if (Smeltry::FindObjectOfType<Cutscene::CutsceneControl>(true) != nullptr) cutscene = true;
        // The hub counts only when its scene is valid and no scene change is in progress. The rest
        // of the body still runs on that last frame.
        inHub = Smeltry::SceneManager::GetSceneByPath("Game/Scenes/Hub/Hub").IsValid() &&
                !Core::Loading::SceneLoader::IsChangingScene();
        if (gun.Get() == nullptr) {
            if (Gameplay::Weapons::Gun* primary = PrimaryGun()) {
                gun = primary;
                zone = primary->Reloader()->reloadCollider.Get();
                ASSERT_NE(zone.Get(), nullptr) << "the rig's belt has its catch area";
                fullRadius = zone->radius();
                // The callback refers to locals of this test, so it is unsubscribed after the
                // loop, while they are still alive.
                reloaded = primary->OnReload.Add([&note] { note("inserted"); });
                statsBefore = Stats();
                breaker = primary->GetTrellin()->GetComponentInChildren<Gameplay::Weapons::GunBreaker>(true);
                if (auto* dummy = Smeltry::FindObjectOfType<ShootingRange::DoubleTapDummy>())
                    doubleTapped = dummy->OnDoubleTapSucceeded.Add([&doubleTaps] { ++doubleTaps; });
                // Drops everything posted before the gun was found, so the reminder count covers
                // the lesson alone.
                Smeltry::AudioEngine::ClearRecord();
            }
            continue;
        }
        // Recounted from zero on each frame until it reaches 3, then frozen. Without the freeze, a
        // count of 3 would fall back to 0 once the targets were unloaded with their scene.
        if (broken < 3) {
            broken = 0;
            // The lesson's own three, not the double-tap lesson's pair.
            for (const auto* target : Smeltry::FindObjectsOfType<Gameplay::Targets::BasicShootingTarget>()) {
                const Smeltry::Transform* parent = target->GetTransform()->Parent();
                if (parent != nullptr && parent->GetTrellin()->Name() == "Targets")
                    broken += target->IsBroken() ? 1 : 0;
            }
        }
        // Has to be caught during the loop, because the time scale is expected to be back at 1 by
        // the end.
        if (doubleTaps > 0 && Smeltry::Time::timeScale() < 0.5f) slowedDown = true;
        if (breaker.Get() != nullptr && breaker->IsBroken()) gunBroke = true;
        Gameplay::Weapons::Gun* primary = gun.Get();
        if (primary == nullptr) continue;
        // This check precedes the radius check, so if both first held on the same frame "ejected"
        // would be listed first. The expected order therefore needs the collider to shrink at
        // least one frame before the magazine is out.
        if (!primary->HasMagazine()) note("ejected");
        // Half the full size is the threshold: with a full radius of 0.2, anything under 0.1
        // counts as waiting.
        if (zone.Get() != nullptr && zone->radius() < 0.5f * fullRadius) note("insert waits");
        if (primary->HasMagazine() && primary->RemainingAmmo() == 0) {
            note("empty");
            // Overwritten on each such frame, so the last one is compared; if the gun never ran
            // empty it stays 0 and the comparison with the full radius fails.
            if (zone.Get() != nullptr) radiusWhenEmpty = zone->radius();
        }
    }
    EXPECT_TRUE(cutscene) << "the completed tutorial leads to the character introduction";
    EXPECT_TRUE(inHub) << ::testing::PrintToString(seen) << ::testing::PrintToString(log.Errors());
    reloaded.Unsubscribe();
    doubleTapped.Unsubscribe();
    EXPECT_GE(doubleTaps, 1) << "the dummy's head took two rounds in a row";
    EXPECT_TRUE(slowedDown) << "the double tap slows the lesson down until its targets are broken";
    EXPECT_TRUE(gunBroke) << "the gun gives out at the exit";
    EXPECT_FLOAT_EQ(Smeltry::Time::timeScale(), 1.0f) << "no slow motion is left over in the hub";
    // The eject step ends as the button goes (no line under way), so the insert step already waits
    // while the magazine drops out.
    EXPECT_EQ(seen, (std::vector<std::string>{"insert waits", "ejected", "inserted", "empty"}));
    EXPECT_EQ(broken, 3) << "the rounds struck the three targets";
    EXPECT_FLOAT_EQ(radiusWhenEmpty, fullRadius) << "the reload collider back to full size after the insert";
    int reminders = 0;
    for (const auto& post : Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::Posted))
        reminders += post.id == kReminderLine ? 1 : 0;
    EXPECT_GE(reminders, 3) << "the steps' reminders speak between them";
    const auto summary = Save::SaveGameData::Instance()->CurrentSessionData().LastPlayedMissionSummary();
    // Fatal, unlike most checks here, because the next line dereferences the summary.
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->EndMissionReason(), Gameplay::EndMissionReason::Completed);
    EXPECT_EQ(Stats(), statsBefore) << "a tutorial counts nothing";
    // The streamed message is evaluated only when the expectation fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_TRUE(log.Messages(Smeltry::LogType::Exception).empty())
        << "the characters of the introduction play their clips: "
        << ::testing::PrintToString(log.Messages(Smeltry::LogType::Exception));
}

}  // namespace
}  // namespace Grimhollow
