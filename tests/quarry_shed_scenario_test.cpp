/*
 * Plays a whole mission headlessly and checks how the shed's special zombies die. On each frame
 * the test steps the application, lets the marksman act and asks the combat service which enemies
 * are fighting, so that it can subscribe to each one when it first turns up. Kills and weak spot
 * hits reach local variables through those handlers, while the knockdown is caught by polling the
 * animation layer. Once the summary scene is up, or the frame limit is hit, the summary is taken,
 * the subscriptions are dropped and the run is ended, in that order. The collected deaths are
 * judged only after that.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "app/scripted_mission_player.h"
#include "app/scripted_player.h"
#include "combat/animation/animation_layer.h"
#include "combat/animation/animation_system.h"
#include "combat/damage/body_part.h"
#include "combat/damage/zombie_damage_info.h"
#include "combat/enemies/special/zombie_weak_spot.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_logic.h"
#include "combat/enemies/zombie_rig.h"
#include "core/config/identifiers.h"
#include "core/loading/scene_loader.h"
#include "core/save/end_mission_reason.h"
#include "core/save/mission_summary_info.h"
#include "core/save/save_game_data.h"
#include "engine/app/application.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/di/dependency_container.h"
#include "mission/flow/combat_service.h"
#include "mission/level/sequential_level_controller.h"
#include "mission/session/game_session.h"

namespace Grimhollow {
namespace {

namespace fs = std::filesystem;
using Gameplay::Damage::BodyPartType;
using Gameplay::Enemies::ZombieRig;
namespace Anims = Config::Identifiers::ZombieAnimations;
namespace Layers = Config::Identifiers::ZombieAnimationLayers;

// The whole Quarry, its opening and the shed behind the gate, with the runner's marksman.
constexpr int kShedRunMaxFrames = 72 * 120;

// Null until a level controller with a session exists, so the loop can ask on every frame,
// including those before the mission has loaded.
Gameplay::CombatService* ShedCombat() {
    const auto* controller = Smeltry::FindObjectOfType<Gameplay::SequentialLevelController>();
    Gameplay::GameSession* session = controller != nullptr ? controller->Session() : nullptr;
    return session != nullptr ? session->DependencyContainer().GetDependency<Gameplay::CombatService>()
                              : nullptr;
}

// The Quarry played to its summary by the bundled input script, the runner's marksman fighting the
// shed's crawlers and its pumpkin head among walkers as it fights any fight.
class ZombieSpecialBodiesScenarioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        data = fs::temp_directory_path() / ("grimhollow_shed_" + std::to_string(::getpid()));
        // The folder name holds only the process id, so this clears anything an earlier process
        // with the same id left behind. A missing folder is no error for remove_all.
        fs::remove_all(data);
        fs::create_directories(data);
    }
    // gtest runs this even when an ASSERT has left the test body early, so the folder does not
    // outlive the test.
    void TearDown() override { fs::remove_all(data); }

    // One kill as the health's OnKilled reported it. The name is copied, so the record can still
    // be read after the zombie and its scene are gone.
    struct Death {
        std::string zombie;
        BodyPartType part = BodyPartType::Torso;
        bool byRound = false;
    };

    // Compares the whole message, not a prefix: a line with one more word at its end does not
    // count.
    bool Logged(const std::string& line) const {
        const auto lines = log.Messages(Smeltry::LogType::Log);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    fs::path data;
    Smeltry::Testing::LogCapture log;
};

TEST_F(ZombieSpecialBodiesScenarioTest,
       TheMarksmanBurstsThePumpkinHeadsWeakSpotShootsTheCrawlersAndClearsTheShed) {
    RunOptions options;
    options.dataPath = (data / "save").string();
    options.mission = "Game/Configs/Missions/Quarry.asset.json";
    options.inputScript =
        (fs::path(GRIMHOLLOW_SOURCE_DIR) / "content/Input/Scripts/QuarryMission.json").string();
    App::UseRunnerInputScript(options);
    // An ASSERT returns from the test body, so nothing is stepped when the run cannot begin.
    ASSERT_TRUE(BeginRun(options));

    Gameplay::ScriptedMissionPlayer marksman;
    std::vector<Smeltry::Ref<ZombieRig>> followed;
    std::vector<Smeltry::Subscription> heard;
    std::vector<Death> deaths;
    int spotsHit = 0;
    bool knockedDown = false;
    bool reached = false;
    // Gives up after 72 * 120 = 8640 frames, and then `reached` stays false.
    for (int frame = 0; frame < kShedRunMaxFrames && !reached; ++frame) {
        Smeltry::Application::Step();
        marksman.Tick();
        if (Gameplay::CombatService* combat = ShedCombat()) {
            for (const auto& zombie : combat->EnemiesInCombat()) {
                ZombieRig* rig = zombie.Get();
                // This has to come before the check for zombies already followed: that check skips
                // the rest of the body, and the pose must be sampled on every frame the pumpkin
                // head is in combat.
                if (rig != nullptr && rig->GetTrellin()->Name() == "PumpkinHead") {
                    const auto* action = rig->AnimationSystem()->FindLayer(Layers::ACTION_LAYER);
                    // Latches, since the knockdown may be over long before the run ends. The null
                    // check keeps an idle layer from matching an animation group that was not
                    // found.
                    knockedDown =
                        knockedDown ||
                        (action != nullptr && action->CurrentAnimationGroup() != nullptr &&
                         action->CurrentAnimationGroup() == rig->GetAnimationGroup(Anims::KNOCKDOWN));
                }
                // A zombie stays in the combat list for many frames, and a second subscription
                // would record its death twice and count its spot hits double.
                if (rig == nullptr || std::any_of(followed.begin(), followed.end(),
                                                  [rig](const auto& f) { return f.Get() == rig; }))
                    continue;
                followed.push_back(zombie);
                const std::string name = rig->GetTrellin()->Name();
                // `name` is captured by value because the handler outlives this pass of the loop,
                // while `deaths` belongs to the test body and can be held by reference.
                heard.push_back(rig->Logic()->Health()->OnKilled.Add(
                    [&deaths, name](const Gameplay::Damage::ZombieDamageInfo& info) {
                        // A kill without a body part is written down as a torso kill, so it can
                        // never pass for the headshots expected below.
                        deaths.push_back(
                            {name,
                             info.BodyPart != nullptr ? info.BodyPart->BodyPartType() : BodyPartType::Torso,
                             info.IsBulletDamage});
                    }));
                if (auto* spot = rig->GetComponentInChildren<Gameplay::Enemies::ZombieWeakSpot>(true))
                    heard.push_back(spot->OnWeakSpotHit.Add([&spotsHit] { ++spotsHit; }));
            }
        }
        reached = Smeltry::SceneManager::GetSceneByPath("Game/Scenes/Hub/LevelSummary").IsValid() &&
                  !Core::Loading::SceneLoader::IsChangingScene();
    }
    const auto summary =
        reached ? Save::SaveGameData::Instance()->CurrentSessionData().LastPlayedMissionSummary() : nullptr;
    // The handlers write to this function's locals, so they are let go before the run is torn
    // down.
    heard.clear();
    // Ends the run before the first ASSERT on its outcome, so a run that never reached its summary
    // is still shut down.
    EXPECT_EQ(EndRun(), 0) << ::testing::PrintToString(log.Errors());
    ASSERT_TRUE(reached) << ::testing::PrintToString(log.Errors());
    // gtest evaluates the streamed message only when the expectation fails, so front() is called
    // only on a list that has an entry.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();

    // Gives the first recorded death of that name, or null if it never died. The pointer points
    // into `deaths`, which no longer grows at this stage.
    const auto deathOf = [&deaths](const std::string& zombie) {
        const auto found =
            std::find_if(deaths.begin(), deaths.end(), [&](const Death& d) { return d.zombie == zombie; });
        return found != deaths.end() ? &*found : nullptr;
    };
    // Counts hits over all followed zombies, so a second hit on the same spot would fail this too.
    EXPECT_EQ(spotsHit, 1) << "the pumpkin head's spot, the only one";
    const Death* pumpkinHead = deathOf("PumpkinHead");
    ASSERT_NE(pumpkinHead, nullptr);
    EXPECT_TRUE(knockedDown) << "its burst spot stunned it, and a round into its head then knocked it down";
    EXPECT_EQ(pumpkinHead->part, BodyPartType::Head) << "the spot stuns, the head kills";
    EXPECT_TRUE(pumpkinHead->byRound);
    EXPECT_TRUE(Logged("PumpkinHead killed: head, B250"));
    for (const char* crawler : {"CrawlerA", "CrawlerB"}) {
        const Death* death = deathOf(crawler);
        ASSERT_NE(death, nullptr) << crawler;
        EXPECT_EQ(death->part, BodyPartType::Head) << crawler << " shot in its head, low on the ground";
        EXPECT_TRUE(death->byRound) << crawler << " did not bleed out first";
    }
    // The walkers only have to fall: where they were hit, and by what, is left open.
    EXPECT_NE(deathOf("ShedWalkerA"), nullptr);
    EXPECT_NE(deathOf("ShedWalkerB"), nullptr);
    EXPECT_TRUE(Logged("The fight at Entry is cleared"));
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->endMissionReason, Gameplay::EndMissionReason::Completed);
}

}  // namespace
}  // namespace Grimhollow
