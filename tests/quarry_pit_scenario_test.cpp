#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "app/scripted_mission_player.h"
#include "app/scripted_player.h"
#include "combat/enemies/special/zombie_projectile.h"
#include "combat/enemies/special/zombie_screamer_behaviour.h"
#include "combat/enemies/special/zombie_throwing_behaviour.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/guns/gun.h"
#include "core/loading/scene_loader.h"
#include "core/save/end_mission_reason.h"
#include "core/save/mission_summary_info.h"
#include "core/save/save_game_data.h"
#include "engine/app/application.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "mission/level/sequential_level_controller.h"
#include "mission/player/abstract_player_gun_behaviour.h"
#include "mission/player/gameplay_player_rig.h"

// The Quarry's pit as the bundled content plays it: past the gate the runner's scripted player meets
// a screamer and a thrower, silences the one and shoots the other's projectiles out of the air.
namespace Grimhollow::QuarryPitScenario {
namespace {

namespace fs = std::filesystem;
using Gameplay::Enemies::ZombieProjectile;
using Gameplay::Enemies::ZombieRig;
using Gameplay::Enemies::ZombieScreamerBehaviour;
using Gameplay::Enemies::ZombieThrowingBehaviour;

constexpr const char* kQuarry = "Game/Configs/Missions/Quarry.asset.json";
// A mission run begins with the landing page's logos and questions, about 13 s before the mission.
constexpr int kRunFrames = 72 * 90;
// The time trial the Quarry's task sets.
constexpr float kTimeTrialSeconds = 240.0f;

ZombieRig* PitZombie(const std::string& name) {
    for (ZombieRig* rig : Smeltry::FindObjectsOfType<ZombieRig>(true)) {
        const Smeltry::Transform* parent = rig->GetTransform()->Parent();
        if (rig->GetTrellin()->Name() == name && parent != nullptr && parent->GetTrellin()->Name() == "Pit")
            return rig;
    }
    return nullptr;
}

// The player's guns, each locked or freed.
void LockGuns(bool locked) {
    const auto* controller = Smeltry::FindObjectOfType<Gameplay::SequentialLevelController>();
    const auto* rig = controller != nullptr ? controller->PlayerRig() : nullptr;
    const auto* guns = rig != nullptr ? rig->GunBehaviour() : nullptr;
    if (guns == nullptr) return;
    for (Gameplay::Weapons::Gun* gun : {guns->PrimaryGun(), guns->SecondaryGun()}) {
        if (gun != nullptr) gun->SetLockedFiring(locked);
    }
}

// What the pit's specials did in one run.
struct PitRun {
    bool reached = false;
    int exitCode = -1;
    std::vector<bool> screamStops;
    std::vector<ZombieProjectile::ProjectileResult> projectiles;
    bool screamerKilledBeforeItsScream = false;
    bool walkerCalled = false;
    // The specials in the order they fell.
    std::vector<std::string> fallen;
    std::shared_ptr<LevelSummary::MissionSummaryInfo> summary;
};

class ScriptedSpecialsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        data = fs::temp_directory_path() /
               ("grimhollow_quarry_pit_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(data);
    }
    void TearDown() override { fs::remove_all(data); }

    // Plays the Quarry with the runner's scripted player; with `holdFireThroughTheScream` the
    // player's guns stay locked from the screamer's wake until its scream has run to its end.
    PitRun Play(bool holdFireThroughTheScream) {
        RunOptions options;
        options.dataPath = data.string();
        options.mission = kQuarry;
        options.inputScript =
            (fs::path(GRIMHOLLOW_SOURCE_DIR) / "content/Input/Scripts/QuarryMission.json").string();
        App::UseRunnerInputScript(options);
        EXPECT_TRUE(BeginRun(options));
        Gameplay::ScriptedMissionPlayer player;
        PitRun run;
        Smeltry::Ref<ZombieRig> screamer;
        Smeltry::Ref<ZombieRig> thrower;
        Smeltry::Subscriptions heard;
        for (int frame = 0; frame < kRunFrames && !run.reached; ++frame) {
            Smeltry::Application::Step();
            player.Tick();
            if (screamer.Get() == nullptr && thrower.Get() == nullptr) {
                screamer = PitZombie("Screamer");
                thrower = PitZombie("Thrower");
                if (screamer.Get() != nullptr && thrower.Get() != nullptr) {
                    auto* screams = screamer->GetComponentInChildren<ZombieScreamerBehaviour>(true);
                    auto* throws = thrower->GetComponentInChildren<ZombieThrowingBehaviour>(true);
                    heard.Add(screams->OnScreamStop.Add(
                        [&run](bool completed) { run.screamStops.push_back(completed); }));
                    heard.Add(
                        throws->OnAnyThrowingCompleted.Add([&run](ZombieProjectile::ProjectileResult result) {
                            run.projectiles.push_back(result);
                        }));
                }
            }
            if (ZombieRig* rig = screamer.Get()) {
                const bool screamedThrough = !run.screamStops.empty() && run.screamStops.back();
                if (rig->Data().IsDead() && !run.screamerKilledBeforeItsScream && !screamedThrough)
                    run.screamerKilledBeforeItsScream = true;
                if (holdFireThroughTheScream && rig->GetTrellin()->ActiveSelf() && !rig->Data().IsDead())
                    LockGuns(!screamedThrough);
            }
            for (const ZombieRig* special : {screamer.Get(), thrower.Get()}) {
                if (special == nullptr || !special->Data().IsDead()) continue;
                const std::string& name = special->GetTrellin()->Name();
                if (std::find(run.fallen.begin(), run.fallen.end(), name) == run.fallen.end())
                    run.fallen.push_back(name);
            }
            for (const char* walker : {"PitWalkerA", "PitWalkerB"}) {
                const ZombieRig* rig = PitZombie(walker);
                run.walkerCalled |= rig != nullptr && rig->GetTrellin()->ActiveSelf();
            }
            run.reached = Smeltry::SceneManager::GetSceneByPath("Game/Scenes/Hub/LevelSummary").IsValid() &&
                          !Core::Loading::SceneLoader::IsChangingScene();
        }
        heard.Clear();
        if (run.reached)
            run.summary = Save::SaveGameData::Instance()->CurrentSessionData().LastPlayedMissionSummary();
        run.exitCode = EndRun();
        return run;
    }

    bool Logged(const std::string& prefix) const {
        for (const std::string& line : log.Messages(Smeltry::LogType::Log)) {
            if (line.rfind(prefix, 0) == 0) return true;
        }
        return false;
    }

    fs::path data;
    Smeltry::Testing::LogCapture log;
};

// The screamer is shot first, before its scream runs out, so it calls no one; a projectile flying
// at the player is shot out of the air; the pit is cleared and the phase ends there, well within
// the time trial.
TEST_F(ScriptedSpecialsTest, InThePitTheScreamerIsSilencedFirstAndAThrownProjectileIsShotDown) {
    using Result = ZombieProjectile::ProjectileResult;
    const PitRun run = Play(false);
    ASSERT_TRUE(run.reached) << ::testing::PrintToString(log.Errors());
    EXPECT_EQ(run.exitCode, 0) << ::testing::PrintToString(log.Errors());
    EXPECT_TRUE(run.screamerKilledBeforeItsScream);
    EXPECT_EQ(run.fallen, (std::vector<std::string>{"Screamer", "Thrower"})) << "the nearer thrower waits";
    for (bool completed : run.screamStops) EXPECT_FALSE(completed) << "no scream ran to its end";
    EXPECT_FALSE(run.walkerCalled) << "a silenced screamer calls no one";
    EXPECT_NE(std::find(run.projectiles.begin(), run.projectiles.end(), Result::FlightIntercepted),
              run.projectiles.end());
    EXPECT_EQ(std::find(run.projectiles.begin(), run.projectiles.end(), Result::HitTarget),
              run.projectiles.end())
        << "none reached the player";
    EXPECT_TRUE(Logged("Screamer killed: head, ")) << "the special's end is named";
    EXPECT_TRUE(Logged("Thrower killed: "));
    EXPECT_TRUE(Logged("Thrower's projectile shot down"));
    EXPECT_TRUE(Logged("The fight at Entry is cleared"));
    ASSERT_NE(run.summary, nullptr);
    EXPECT_EQ(run.summary->endMissionReason, Gameplay::EndMissionReason::Completed);
    EXPECT_LT(run.summary->thisRunTime, kTimeTrialSeconds);
}

// A player who holds fire lets the scream run out: it calls the pit's two walkers, who are shot
// down with the rest, and the phase still ends at the pit's exit.
TEST_F(ScriptedSpecialsTest, AScreamLeftToRunCallsThePitsWalkersAndThePitIsStillCleared) {
    const PitRun run = Play(true);
    ASSERT_TRUE(run.reached) << ::testing::PrintToString(log.Errors());
    EXPECT_EQ(run.exitCode, 0) << ::testing::PrintToString(log.Errors());
    ASSERT_FALSE(run.screamStops.empty());
    EXPECT_TRUE(run.screamStops.front()) << "the first scream ran to its end";
    EXPECT_TRUE(run.walkerCalled);
    EXPECT_TRUE(Logged("Screamer's scream called more zombies"));
    EXPECT_TRUE(Logged("PitWalkerA killed: "));
    EXPECT_TRUE(Logged("PitWalkerB killed: "));
    ASSERT_NE(run.summary, nullptr);
    EXPECT_EQ(run.summary->endMissionReason, Gameplay::EndMissionReason::Completed);
}

}  // namespace
}  // namespace Grimhollow::QuarryPitScenario
