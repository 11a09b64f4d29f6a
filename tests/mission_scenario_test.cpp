#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "app/mission_launch.h"
#include "app/scripted_mission_player.h"
#include "app/scripted_player.h"
#include "combat/damage/body_part.h"
#include "combat/damage/zombie_damage_info.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_loot_dropper.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/guns/gun.h"
#include "combat/weapons/ammo.h"
#include "core/cameras/headset_camera.h"
#include "core/config/cool_shot_ability.h"
#include "core/config/gun_config.h"
#include "core/config/wise_ids.h"
#include "core/loading/landing_page_scene.h"
#include "core/loading/scene_loader.h"
#include "core/save/save_game_data.h"
#include "core/save/tutorial_data.h"
#include "engine/app/application.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/time.h"
#include "engine/online/online_service.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/testing/temporary_directory.h"
#include "engine/ui/text.h"
#include "foundation/di/dependency_container.h"
#include "mission/flow/combat_service.h"
#include "mission/flow/end_mission_service.h"
#include "mission/flow/player_health_service.h"
#include "mission/level/level.h"
#include "mission/level/mission_phase_entry_point.h"
#include "mission/level/sequential_level_controller.h"
#include "mission/loot/loot_nodes.h"
#include "mission/loot/loot_service.h"
#include "mission/navigation/nav_node.h"
#include "mission/navigation/player_movement_service.h"
#include "mission/player/abstract_holdable.h"
#include "mission/player/abstract_player_gun_behaviour.h"
#include "mission/player/gameplay_hand.h"
#include "mission/player/gameplay_player_rig.h"
#include "mission/player/mission_player_gun_behaviour.h"
#include "mission/session/end_session_service.h"
#include "mission/session/game_session.h"
#include "mission/session/time_service.h"
#include "scoring/coolshots/cool_shot_info.h"
#include "scoring/coolshots/cool_shot_service.h"
#include "story/actions/play_set_line_action.h"
#include "story/dialogue/dialogue_service.h"
#include "story/dialogue/subtitles.h"

namespace Grimhollow {
namespace {

namespace fs = std::filesystem;
using Gameplay::EndMissionReason;

constexpr const char* kMission = "Game/Configs/Missions/Quarry.asset.json";
constexpr const char* kMissionGuid = "3f2a9c4e-1b7d-4e6a-9f8c-2d5b7e9a1c3f";
constexpr const char* kEntrance = "quarry-entrance-5b1e";
constexpr const char* kCrossroads = "quarry-crossroads-8c42";
constexpr const char* kGate = "quarry-gate-2f97";
constexpr const char* kElevatorEntry = "quarry-elevator-entry-3d08";
constexpr const char* kElevatorYard = "quarry-elevator-yard-91ce";
constexpr const char* kElevatorExit = "quarry-elevator-exit-52ba";
constexpr const char* kPitEntry = "quarry-pit-entry-5b1d";
constexpr const char* kPitExit = "quarry-pit-exit-93c0";
constexpr const char* kShedEntry = "quarry-shed-entry-5b1e";
constexpr const char* kShedExit = "quarry-shed-exit-9d04";
// A mission run begins with the landing page's logos and questions, about 13 s before the mission,
// and the Quarry with its later stretches takes about 40 s more.
constexpr int kMissionMaxFrames = 72 * 100;

using Smeltry::Testing::ReadFile;

// A lifetime counter of the save's statistics, as the file holds it; -1 when it is not there.
int SavedStat(const std::string& save, const std::string& name) {
    const std::size_t at = save.find("\"" + name + "\":");
    return at == std::string::npos ? -1 : std::stoi(save.substr(at + name.size() + 3));
}

// What one run of the mission saw, frame by frame.
struct MissionRun {
    std::vector<std::string> nodesStoodOn;
    std::size_t zombiesWoken = 0;
    int killedByRounds = 0;
    int killedByHeadShots = 0;
    bool summaryReached = false;
    bool controllerLeftAtSummary = false;
    float timeScaleAtSummary = 0.0f;
};

Gameplay::GameSession* MissionSession() {
    const auto* controller = Smeltry::FindObjectOfType<Gameplay::SequentialLevelController>();
    return controller != nullptr ? controller->Session() : nullptr;
}

template <class T>
T* Service() {
    Gameplay::GameSession* session = MissionSession();
    return session != nullptr ? session->DependencyContainer().GetDependency<T>() : nullptr;
}

// Whether the save holds the entrance's secondary-gun lesson as learnt.
bool SwitchWeaponDone() {
    return Save::SaveGameData::Instance()->TutorialData().HasDoneTutorial(Save::TutorialItem::SwitchWeapon);
}

// Plays the sample mission through the runner's code path with the bundled scripted player, whose
// marksman shoots the zombies of a fight with the rig's gun; `atNode` runs once on the first frame
// the player stands on each node.
class SequentialLevelControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        data = fs::temp_directory_path() /
               ("grimhollow_mission_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(data);
    }
    void TearDown() override { fs::remove_all(data); }

    RunOptions Options() const {
        RunOptions options;
        options.dataPath = data.string();
        options.mission = kMission;
        options.inputScript =
            (fs::path(GRIMHOLLOW_SOURCE_DIR) / "content/Input/Scripts/QuarryMission.json").string();
        // Read as the runner reads it, aim steps and all.
        App::UseRunnerInputScript(options);
        return options;
    }

    MissionRun Play(const RunOptions& options, const std::function<void(const std::string&)>& atNode = {},
                    const std::function<void()>& eachFrame = {}) {
        MissionRun run;
        EXPECT_TRUE(BeginRun(options)) << ::testing::PrintToString(log.Messages(Smeltry::LogType::Exception));
        std::vector<Smeltry::Ref<Gameplay::Enemies::ZombieRig>> seen;
        std::vector<Smeltry::Subscription> kills;
        Gameplay::ScriptedMissionPlayer player;
        for (int frame = 0; frame < kMissionMaxFrames && !run.summaryReached; ++frame) {
            Smeltry::Application::Step();
            if (auto* movement = Service<Gameplay::PlayerMovementService>()) {
                const Gameplay::NavNodes::NavNode* node = movement->CurrentNode();
                if (node != nullptr && !movement->IsMoving() &&
                    (run.nodesStoodOn.empty() || run.nodesStoodOn.back() != node->Guid())) {
                    run.nodesStoodOn.push_back(node->Guid());
                    if (atNode) atNode(node->Guid());
                }
            }
            player.Tick();
            if (auto* combat = Service<Gameplay::CombatService>()) {
                for (const auto& zombie : combat->EnemiesInCombat()) {
                    bool known = false;
                    for (const auto& s : seen) known |= s.Get() == zombie.Get();
                    if (known) continue;
                    seen.push_back(zombie);
                    auto* health =
                        zombie->GetTrellin()->GetComponentInChildren<Gameplay::Enemies::ZombieHealth>(true);
                    if (health == nullptr) continue;
                    kills.push_back(
                        health->OnKilled.Add(health, [&run](const Gameplay::Damage::ZombieDamageInfo& info) {
                            run.killedByRounds += info.IsBulletDamage ? 1 : 0;
                            run.killedByHeadShots +=
                                info.BodyPart != nullptr &&
                                        info.BodyPart->BodyPartType() == Gameplay::Damage::BodyPartType::Head
                                    ? 1
                                    : 0;
                        }));
                }
            }
            if (eachFrame) eachFrame();
            if (Smeltry::SceneManager::GetSceneByPath("Game/Scenes/Hub/LevelSummary").IsValid() &&
                !Core::Loading::SceneLoader::IsChangingScene()) {
                run.summaryReached = true;
                run.controllerLeftAtSummary =
                    Smeltry::FindObjectOfType<Gameplay::SequentialLevelController>(true) == nullptr &&
                    Smeltry::Trellin::Find(Gameplay::SequentialLevelController::kObjectName) == nullptr;
                run.timeScaleAtSummary = Smeltry::Time::timeScale();
                summary = Save::SaveGameData::Instance()->CurrentSessionData().LastPlayedMissionSummary();
                wallet = Save::SaveGameData::Instance()->Inventory().CurrencyAmount();
            }
        }
        run.zombiesWoken = seen.size();
        exitCode = EndRun();
        return run;
    }

    fs::path SaveFile() const {
        for (const auto& entry : fs::recursive_directory_iterator(data)) {
            if (entry.path().filename() == "save.json" && entry.path().parent_path() != data)
                return entry.path();
        }
        return {};
    }

    // Sets the drop chance of every zombie of the mission and returns how many there are. At the
    // entrance, before any fight, so the loot a test counts does not hang on the random draws.
    static int SetZombieDropChance(float chance) {
        int droppers = 0;
        for (auto* dropper : Smeltry::FindObjectsOfType<Gameplay::Enemies::ZombieLootDropper>(true)) {
            dropper->currencyDropChance = chance;
            ++droppers;
        }
        return droppers;
    }

    // The saved entry of the sample mission, as text.
    std::string SavedEntry() const {
        const std::string text = ReadFile(SaveFile());
        const std::size_t at = text.find(kMissionGuid);
        if (at == std::string::npos) return {};
        const std::size_t rank = text.find("\"missionRank\"", at);
        return text.substr(at, text.find('}', rank) - at);
    }

    bool Logged(const std::string& prefix) const {
        for (const std::string& line : log.Messages(Smeltry::LogType::Log)) {
            if (line.rfind(prefix, 0) == 0) return true;
        }
        return false;
    }
    int IndexOf(const std::string& prefix) const {
        const auto all = log.Messages(Smeltry::LogType::Log);
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
        }
        return -1;
    }

    fs::path data;
    Smeltry::Testing::LogCapture log;
    std::shared_ptr<LevelSummary::MissionSummaryInfo> summary;
    int wallet = -1;
    int exitCode = -1;
};

TEST_F(SequentialLevelControllerTest, SampleMissionPlaysFromTheLandingPageToItsSummary) {
    int walletBefore = -1;
    int droppers = 0;
    int walkersShownAtTheEnd = -1;
    const MissionRun run = Play(
        Options(),
        [&](const std::string& node) {
            // Every zombie of the fight drops its currency where it dies, and one pickup dropped ahead of
            // the player falls onto the floor.
            if (node == kEntrance) droppers = SetZombieDropChance(1.0f);
            if (node != kCrossroads) return;
            walletBefore = Save::SaveGameData::Instance()->Inventory().CurrencyAmount();
            const auto* movement = Service<Gameplay::PlayerMovementService>();
            Service<Gameplay::LootService>()->TrySpawnLoot(
                1.0f, movement->CurrentNode()->GetTransform()->Position() + glm::vec3(0.0f, 1.0f, 1.0f));
        },
        [&] {
            if (walkersShownAtTheEnd >= 0 || !Logged("The mission ended: ")) return;
            walkersShownAtTheEnd = 0;
            for (auto* rig : Smeltry::FindObjectsOfType<Gameplay::Enemies::ZombieRig>(true)) {
                const std::string& name = rig->GetTrellin()->Name();
                // The crossroads' fight; the gate's walkers fall as the phase ends.
                for (const char* crossroads :
                     {"WalkerA", "WalkerB", "WalkerC", "WalkerD", "WalkerE", "WalkerF"}) {
                    if (name == crossroads) walkersShownAtTheEnd += rig->GetTrellin()->ActiveSelf() ? 1 : 0;
                }
            }
        });

    ASSERT_TRUE(run.summaryReached) << ::testing::PrintToString(log.Errors());
    EXPECT_EQ(exitCode, 0) << ::testing::PrintToString(log.Errors());
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_EQ(run.nodesStoodOn,
              (std::vector<std::string>{kEntrance, kCrossroads, kGate, kElevatorEntry, kElevatorYard,
                                        kElevatorExit, kPitEntry, kPitExit, kShedEntry, kShedExit}))
        << "a move by gaze and button, the automatic move after the fight, the ride down, the pit, the shed";
    EXPECT_EQ(run.zombiesWoken, 19u)
        << "the opening's two fights', the lower yard's, the pit's two specials and the shed's five";
    EXPECT_EQ(run.killedByRounds, 15) << "all but the lower yard's four, whom the barrels' blasts killed";
    EXPECT_EQ(run.killedByHeadShots, 15)
        << "the marksman aims at the head; the pumpkin head's weak spot only stuns it";
    EXPECT_EQ(walkersShownAtTheEnd, 0) << "the crossroads' corpses blinked out once the player moved on";
    const std::vector<std::string> said = {"Landing page reached", "Starting the mission ",
                                           std::string("Staring with ") + kEntrance, "Checkpoint[0]: "};
    for (std::size_t i = 0; i < said.size(); ++i) {
        ASSERT_GE(IndexOf(said[i]), 0) << said[i];
        if (i > 0) {
            EXPECT_LT(IndexOf(said[i - 1]), IndexOf(said[i])) << said[i];
        }
    }
    EXPECT_TRUE(run.controllerLeftAtSummary) << "no mission object reaches the summary";
    EXPECT_EQ(run.timeScaleAtSummary, 1.0f);

    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->endMissionReason, EndMissionReason::Completed);
    EXPECT_GT(summary->thisRunTime, 0.0f);
    EXPECT_EQ(droppers, 21) << "one on each zombie, the two the silenced screamer never called among them";
    EXPECT_EQ(summary->collectedLoot, 5 + 19 * 5)
        << "the pickups landed on the floor and counted their amount";
    EXPECT_EQ(wallet, walletBefore + 5 + 19 * 5);
    const std::string entry = SavedEntry();
    EXPECT_NE(entry.find("\"isCompleted\":true"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\"entryNode\":\"\""), std::string::npos)
        << "a completion clears the checkpoint node";
    EXPECT_EQ(entry.find("\"finalTime\":0"), std::string::npos) << "the best time is stored: " << entry;
    EXPECT_NE(entry.find("\"checkpoints\":["), std::string::npos) << entry;
    EXPECT_NE(entry.find("\"missionRank\":4"), std::string::npos) << "a run under the S rank time: " << entry;
}

// Also: the end of the mission runs once, so a later call changes nothing.
TEST_F(SequentialLevelControllerTest, DeathAfterTheCheckpointEndsTheRunThereAndTheNextRunStartsThere) {
    bool hurt = false;
    bool endedAgain = false;
    Smeltry::Ref<Gameplay::EndMissionService> end;
    MissionRun run = Play(Options(), {}, [&] {
        auto* health = Service<Gameplay::PlayerHealthService>();
        if (!hurt && health != nullptr && Logged("Checkpoint[0]: ")) {
            hurt = true;
            health->TakeDamage();
        }
        // Held across frames: the session lets go of its services in the frame the mission ends.
        if (auto* service = Service<Gameplay::EndMissionService>()) end = service;
        if (!endedAgain && end.Get() != nullptr && end->HasMissionEnded()) {
            endedAgain = true;
            end->EndMission(EndMissionReason::Completed);
        }
    });
    ASSERT_TRUE(run.summaryReached) << ::testing::PrintToString(log.Errors());
    EXPECT_EQ(exitCode, 0);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->endMissionReason, EndMissionReason::Died);
    EXPECT_TRUE(endedAgain);
    int ignored = 0;
    for (const std::string& warning : log.Warnings()) {
        ignored +=
            warning == std::string(Gameplay::EndMissionService::kAlreadyEndedMessage) + "Completed" ? 1 : 0;
    }
    EXPECT_EQ(ignored, 1) << "the later end is logged and ignored";
    std::string entry = SavedEntry();
    EXPECT_NE(entry.find(std::string("\"entryNode\":\"") + kCrossroads + "\""), std::string::npos) << entry;
    EXPECT_NE(entry.find("\"isCompleted\":false"), std::string::npos)
        << "the later end recorded nothing: " << entry;

    log.Clear();
    summary.reset();
    // The right hand fights whichever fight it finds from the first frame on, so a run resumed at the
    // checkpoint plays the bundled script as it is.
    run = Play(Options());
    ASSERT_TRUE(run.summaryReached) << ::testing::PrintToString(log.Errors());
    EXPECT_TRUE(Logged(std::string("Staring with ") + kCrossroads));
    EXPECT_TRUE(Logged(std::string("entry node guid = ") + kCrossroads));
    ASSERT_FALSE(run.nodesStoodOn.empty());
    EXPECT_EQ(run.nodesStoodOn.front(), kCrossroads);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->endMissionReason, EndMissionReason::Completed);
    EXPECT_GT(summary->thisRunTime, 0.0f) << "the clock ran from the checkpoint on";
    entry = SavedEntry();
    EXPECT_EQ(entry.find("\"finalTime\":0"), std::string::npos) << "a best time is stored: " << entry;
    const std::string saved = ReadFile(SaveFile());
    EXPECT_EQ(SavedStat(saved, "runsStarted"), 2) << "both runs started";
    EXPECT_EQ(SavedStat(saved, "runsCompleted"), 1);
}

// After a finished run the save is edited to hold the checkpoint node, as a run that died after it
// leaves it: with the mission's current checkpoint layout the next run starts there, its clock
// taking up the best run's split; with an older layout the stored node is dropped.
TEST_F(SequentialLevelControllerTest, ARunResumedAtTheCheckpointTakesUpItsStoredTimeAndAStaleOneIsDropped) {
    ASSERT_TRUE(Play(Options()).summaryReached) << ::testing::PrintToString(log.Errors());
    const std::string finished = ReadFile(SaveFile());
    const std::size_t splits = finished.find("\"checkpoints\":[", finished.find(kMissionGuid));
    ASSERT_NE(splits, std::string::npos) << finished;
    const float split = std::stof(finished.substr(splits + 15));
    ASSERT_GT(split, 0.0f);

    struct Case {
        const char* name;
        const char* storedVersion;
        const char* startsAt;
    };
    for (const Case& c :
         {Case{"the current layout", "1", kCrossroads}, Case{"an older layout", "0", kEntrance}}) {
        SCOPED_TRACE(c.name);
        std::string text = finished;
        const std::size_t entry = text.find(kMissionGuid);
        const std::string noNode = "\"entryNode\":\"\"";
        const std::string version = "\"checkpointVersion\":1";
        ASSERT_NE(text.find(noNode, entry), std::string::npos);
        text.replace(text.find(noNode, entry), noNode.size(),
                     std::string("\"entryNode\":\"") + kCrossroads + "\"");
        ASSERT_NE(text.find(version, entry), std::string::npos);
        text.replace(text.find(version, entry), version.size(),
                     std::string("\"checkpointVersion\":") + c.storedVersion);
        std::ofstream(SaveFile(), std::ios::trunc) << text;

        log.Clear();
        summary.reset();
        const MissionRun run = Play(Options());
        ASSERT_TRUE(run.summaryReached) << ::testing::PrintToString(log.Errors());
        ASSERT_FALSE(run.nodesStoodOn.empty());
        EXPECT_EQ(run.nodesStoodOn.front(), c.startsAt);
        ASSERT_NE(summary, nullptr);
        EXPECT_EQ(summary->endMissionReason, EndMissionReason::Completed);
        // A stale checkpoint starts the clock afresh at the entrance, where the lesson is learnt
        // already, so only a resumed run is sure to take longer than the first run's split.
        if (c.startsAt == std::string(kCrossroads)) {
            EXPECT_GT(summary->thisRunTime, split) << "the run's time goes on from the stored split";
        } else {
            EXPECT_GT(summary->thisRunTime, 0.0f);
        }
        const std::string saved = ReadFile(SaveFile());
        EXPECT_EQ(SavedStat(saved, "runsStarted"), 2);
        EXPECT_EQ(SavedStat(saved, "runsCompleted"), 2);
        const bool dropped = Logged(Gameplay::MissionPhaseEntryPoint::kStaleCheckpointMessage);
        EXPECT_EQ(dropped, c.startsAt == std::string(kEntrance));
    }
}

TEST_F(SequentialLevelControllerTest, StoredNodeThatNoNodeOfThePhaseHasStartsAtTheFirstNode) {
    RunOptions boot = Options();
    boot.mission.clear();
    boot.frames = 72 * 5;
    ASSERT_EQ(RunHeadless(boot), 0);
    const fs::path save = SaveFile();
    std::string text = ReadFile(save);
    const std::size_t entry = text.find(kMissionGuid);
    ASSERT_NE(entry, std::string::npos);
    const std::string empty = "\"entryNode\":\"\"";
    const std::size_t node = text.find(empty, entry);
    ASSERT_NE(node, std::string::npos) << text;
    text.replace(node, empty.size(), "\"entryNode\":\"no-such-node\"");
    std::ofstream(save, std::ios::trunc) << text;

    log.Clear();
    const MissionRun run = Play(Options());
    ASSERT_TRUE(run.summaryReached) << ::testing::PrintToString(log.Errors());
    EXPECT_TRUE(Logged("entry node guid = no-such-node"));
    EXPECT_TRUE(Logged(std::string("Staring with ") + kEntrance));
    ASSERT_FALSE(run.nodesStoodOn.empty());
    EXPECT_EQ(run.nodesStoodOn.front(), kEntrance);
}

// A copy of the content with `edit` applied to one file.
fs::path EditedContent(const fs::path& where, const std::string& file,
                       const std::function<void(std::string&)>& edit) {
    const fs::path content = where / "content";
    fs::create_directories(content);
    fs::copy(fs::path(GRIMHOLLOW_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    const fs::path path = content / file;
    std::string text = ReadFile(path);
    edit(text);
    std::ofstream(path, std::ios::trunc) << text;
    return content;
}

// `edit` applied to one more file of a copy EditedContent made.
void EditContentFile(const fs::path& content, const std::string& file,
                     const std::function<void(std::string&)>& edit) {
    const fs::path path = content / file;
    std::string text = ReadFile(path);
    edit(text);
    std::ofstream(path, std::ios::trunc) << text;
}

// The B250's magazine made to hold `rounds`, for runs whose walkers take two rounds each.
void HoldRounds(const fs::path& content, int rounds) {
    EditContentFile(content, "Resources/Guns/B250_Magazine.template.json", [rounds](std::string& text) {
        const std::string capacity = "\"autoPoolCapacity\": 12";
        ASSERT_NE(text.find(capacity), std::string::npos);
        text.replace(text.find(capacity), capacity.size(), "\"autoPoolCapacity\": " + std::to_string(rounds));
    });
}

// The mission enforces a loadout with the loot perk and hard mode: three pickups shot in a row add
// 6, 7 and 8, a fourth that lands adds 5 and ends the combo; hard mode shows no amounts.
TEST_F(SequentialLevelControllerTest, LootPerkBuildsACombo) {
    RunOptions options = Options();
    options.contentPath =
        EditedContent(data, kMission, [](std::string& text) {
            const std::string last = "\"checkpointVersion\": 1";
            ASSERT_NE(text.find(last), std::string::npos);
            text.replace(
                text.find(last), last.size(),
                last +
                    ",\n    \"enforceLoadout\": true,\n    \"overrideLoadout\": {\"primaryWeapon\": "
                    "{\"path\": "
                    "\"Game/Configs/Guns/B250_Level0.asset.json\"}, \"perk1\": \"LootScavenger\", \"perk2\": "
                    "\"HardMode\"}");
        }).string();
    // Hard mode halves the rounds' damage: each walker takes two in the head.
    HoldRounds(options.contentPath, 30);
    std::vector<int> bonuses;
    std::vector<std::string> shown;
    Smeltry::Subscription heard;
    int step = 0;
    int wait = 0;
    glm::vec3 ahead{0.0f};
    // The zombies drop nothing: the pickups are the test's own.
    const auto dropNothing = [](const std::string& node) {
        if (node == kEntrance) SetZombieDropChance(0.0f);
    };
    const MissionRun run = Play(options, dropNothing, [&] {
        auto* loot = Service<Gameplay::LootService>();
        const auto* movement = Service<Gameplay::PlayerMovementService>();
        if (loot == nullptr || movement == nullptr || movement->CurrentNode() == nullptr ||
            movement->CurrentNode()->Guid() != kCrossroads || step > 4 || ++wait < 9) {
            return;
        }
        wait = 0;
        if (step == 0) {
            heard = loot->OnCurrencyCollected.Add([&bonuses](int bonus) { bonuses.push_back(bonus); });
            ahead = movement->CurrentNode()->GetTransform()->Position() + glm::vec3(0.0f, 2.0f, 1.0f);
            for (int i = 0; i < 3; ++i) loot->TrySpawnLoot(1.0f, ahead);
            ++step;
            return;
        }
        if (step <= 3) {
            for (auto* node : Smeltry::FindObjectsOfType<Gameplay::Loot::CurrencyLootNode>(true)) {
                if (node->IsCollected() || !node->GetTrellin()->ActiveInHierarchy()) continue;
                node->HandleBulletHit(nullptr, Smeltry::RaycastHit{});
                const auto* text = node->feedbackAnimator->lootText.Get();
                shown.push_back(text->Enabled() ? text->text() : "hidden");
                break;
            }
            ++step;
            return;
        }
        loot->TrySpawnLoot(1.0f, ahead);
        ++step;
    });
    heard.Unsubscribe();
    ASSERT_TRUE(run.summaryReached) << ::testing::PrintToString(log.Errors());
    EXPECT_EQ(bonuses, (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(shown, (std::vector<std::string>{"hidden", "hidden", "hidden"})) << "hard mode shows no amount";
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->collectedLoot, 6 + 7 + 8 + 5);
}

// The gate's two walkers placed far off, as a run with a weakened gun needs: beside the gate, one is
// at arm's reach before four rounds can bring the pair down.
void GateWalkersFarOff(const fs::path& content) {
    EditContentFile(content, "Game/Scenes/Missions/Quarry_Phase1.smeltry", [](std::string& text) {
        for (const auto& [name, far] : {std::pair<std::string, std::string>{"WalkerG", "[-2.5, 0, 19]"},
                                        std::pair<std::string, std::string>{"WalkerH", "[2.5, 0, 20.5]"}}) {
            const std::size_t at = text.find("\"name\": \"" + name + "\"");
            ASSERT_NE(at, std::string::npos) << name;
            const std::size_t open = text.find('[', text.find("\"position\"", at));
            const std::size_t close = text.find(']', open);
            ASSERT_NE(close, std::string::npos) << name;
            text.replace(open, close - open + 1, far);
        }
    });
}

// The B250 given the double-tap ability and half its damage, so a walker's head takes two hits:
// the demo's head hits, half a second apart, start the double-tap cool shot; the world slows and
// comes back to full speed; the save's lifetime statistics grow as the run was played.
TEST_F(SequentialLevelControllerTest,
       AGunWithDoubleTapStartsItsCoolShotOnTheDemosHeadHitsAndTheStatisticsGrow) {
    RunOptions options = Options();
    options.contentPath =
        EditedContent(data, "Game/Configs/Guns/B250_Level0.asset.json", [](std::string& text) {
            const std::string id = "\"gunId\": 5,";
            ASSERT_NE(text.find(id), std::string::npos);
            text.replace(text.find(id), id.size(), id + " \"coolShotAbility\": \"DoubleTap\",");
            // Half the damage, so each walker's head takes the two hits a double tap is.
            const std::string damage = "\"damage\": 40";
            ASSERT_NE(text.find(damage), std::string::npos);
            text.replace(text.find(damage), damage.size(), "\"damage\": 20");
        }).string();
    HoldRounds(options.contentPath, 30);
    GateWalkersFarOff(options.contentPath);
    std::vector<Gameplay::CoolShots::CoolShotInfo> started;
    std::vector<bool> finished;
    float slowest = 1.0f;
    int rounds = 0;
    int combos = -1;
    std::vector<Smeltry::Subscription> heard;
    const MissionRun run = Play(options, {}, [&] {
        auto* coolShots = Service<Gameplay::CoolShots::CoolShotService>();
        const auto* controller = Smeltry::FindObjectOfType<Gameplay::SequentialLevelController>();
        const auto* rig = controller != nullptr ? controller->PlayerRig() : nullptr;
        auto* guns = rig != nullptr ? rig->GunBehaviour() : nullptr;
        if (coolShots != nullptr && guns != nullptr && heard.empty()) {
            heard.push_back(coolShots->OnCssTriggered.Add(
                [&started](const Gameplay::CoolShots::CoolShotInfo& info) { started.push_back(info); }));
            heard.push_back(
                coolShots->OnCssFinish.Add([&finished](bool ended) { finished.push_back(ended); }));
            heard.push_back(guns->OnAnyGunFired.Add([&rounds](Gameplay::Weapons::Ammo*) { ++rounds; }));
        }
        slowest = std::min(slowest, Smeltry::Time::timeScale());
        // The whole run's sounds, once, as the summary shows.
        if (combos < 0 && Gameplay::ScriptedMissionPlayer::IsSummaryReached()) {
            combos = 0;
            for (const auto& entry : Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::Posted))
                combos += entry.id == WiseIds::EVENTS::CSS_COMBO ? 1 : 0;
        }
    });
    heard.clear();
    ASSERT_TRUE(run.summaryReached) << ::testing::PrintToString(log.Errors());
    EXPECT_EQ(run.killedByHeadShots, 15);
    // The lower yard's standee and barrels start style cool shots of their own.
    std::vector<Gameplay::CoolShots::CoolShotInfo> gunStarted;
    std::copy_if(started.begin(), started.end(), std::back_inserter(gunStarted),
                 [](const Gameplay::CoolShots::CoolShotInfo& info) {
                     return info.CssType == Config::CoolShotType::Gun;
                 });
    ASSERT_GE(gunStarted.size(), 2u) << "no double tap started";
    for (const auto& info : gunStarted) EXPECT_EQ(info.CssAbility, Config::CoolShotAbility::DoubleTap);
    EXPECT_EQ(gunStarted[0].CurrentChainIndex, 0);
    EXPECT_EQ(gunStarted[1].CurrentChainIndex, 1) << "the second came while the first held the world slow";
    EXPECT_GE(combos, 1) << "and sounded the combo";
    EXPECT_LT(slowest, 1.0f) << "the world slowed";
    EXPECT_EQ(run.timeScaleAtSummary, 1.0f);
    ASSERT_FALSE(finished.empty());
    // The crossroads' walkers fall one after another quickly enough for the chain to hold the world
    // slow until the fight is cleared and the player moves on to the gate.
    EXPECT_TRUE(finished.back()) << "moving on ends the slow motion as a finish";
    int gunShots = 0;
    int combo = 0;
    for (const auto& info : started) {
        gunShots += info.CssType == Config::CoolShotType::Gun ? 1 : 0;
        combo = std::max(combo, info.CurrentChainIndex + 1);
    }

    const std::string save = ReadFile(SaveFile());
    const auto stat = [&save](const std::string& name) {
        const std::size_t at = save.find("\"" + name + "\":");
        return at == std::string::npos ? -1 : std::stoi(save.substr(at + name.size() + 3));
    };
    EXPECT_EQ(stat("killedZombies"), 19) << "the lower yard's four by blasts, the rest by rounds";
    EXPECT_EQ(stat("headshotKilledZombies"), 15);
    EXPECT_EQ(stat("ammoFired"), rounds) << "every round fired this run";
    EXPECT_EQ(stat("runsStarted"), 1);
    EXPECT_EQ(stat("runsCompleted"), 1);
    EXPECT_EQ(stat("doubleTapsPerformed"), gunShots);
    EXPECT_EQ(stat("highestCombo"), combo);
}

// The sample mission's time trial, given an unlock, and the head-kill achievement tier of 2: the
// demo's run within 240 s lands the task, its unlock and the tier in the save, the tier posted online.
TEST_F(SequentialLevelControllerTest, TheDemosRunLandsItsTimeTrialWithItsUnlockAndTheHeadKillTier) {
    RunOptions options = Options();
    options.contentPath = EditedContent(data, kMission, [](std::string& text) {
                              const std::string limit = "\"timeLimit\": 240";
                              ASSERT_NE(text.find(limit), std::string::npos);
                              text.replace(text.find(limit), limit.size(),
                                           limit +
                                               ", \"unlockConfig\": {\"path\": "
                                               "\"Game/Configs/Unlocks/Unlock_ToiletPaper.asset.json\"}");
                          }).string();
    std::vector<std::string> unlockedOnline;
    const MissionRun run = Play(options, {}, [&] {
        if (Gameplay::ScriptedMissionPlayer::IsSummaryReached())
            unlockedOnline = Smeltry::OnlineService::UnlockedAchievements();
    });
    ASSERT_TRUE(run.summaryReached) << ::testing::PrintToString(log.Errors());
    EXPECT_EQ(run.killedByHeadShots, 15);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->endMissionReason, EndMissionReason::Completed);
    EXPECT_LT(summary->thisRunTime, 240.0f);

    const std::string save = ReadFile(SaveFile());
    const std::string trial = "b7e4d2a1-9c3f-4e5b-8a6d-1f2e3c4b5a69";
    const auto listed = [&save, &trial](const std::string& list) {
        const std::size_t at = save.find("\"" + list + "\":[");
        return at != std::string::npos &&
               save.substr(at, save.find(']', at) - at).find(trial) != std::string::npos;
    };
    EXPECT_TRUE(listed("completeTasks")) << save;
    EXPECT_TRUE(listed("cashedTasks")) << save;
    const std::size_t unlocks = save.find("\"unlockDataEntries\":[");
    ASSERT_NE(unlocks, std::string::npos);
    EXPECT_NE(save.substr(unlocks, save.find(']', unlocks) - unlocks).find("\"taskGuid\":\"" + trial + "\""),
              std::string::npos)
        << "the unlock names its task";
    const std::size_t tiers = save.find("\"achievementsDataEntries\":[");
    ASSERT_NE(tiers, std::string::npos);
    EXPECT_NE(
        save.substr(tiers, save.find(']', tiers) - tiers).find("\"isCompleted\":true,\"isPosted\":true"),
        std::string::npos)
        << "the head-kill tier is saved completed and posted: " << save.substr(tiers, 200);
    EXPECT_NE(std::find(unlockedOnline.begin(), unlockedOnline.end(), "HEADSHOT_KILL_1"),
              unlockedOnline.end())
        << ::testing::PrintToString(unlockedOnline);
}

// The entrance's set line plays on the headset camera: its panel shows the line's sentences in turn,
// and nothing else speaks in a first run once the secondary-gun lesson before it is done (no best to
// measure the checkpoint by, no empty gun, no death) but the lower yard's remark on its first barrel. A
// second run in the same run of the game skips the set line, as heard, and its checkpoint, measured against
// the first run's best, speaks its colour's pool.
TEST_F(SequentialLevelControllerTest, TheEntrancesSetLinePlaysOnceARunAndTheCheckpointSpeaksAgainstTheBest) {
    const auto shownTexts = [](std::vector<std::string>& shown) {
        // What the panel showed as the lesson was stored is the lesson's.
        return [&shown, lessonsLast = std::optional<std::string>()]() mutable {
            // The runner answers the landing page's subtitles question with off, as the road does.
            if (Save::SaveGameData* save = Save::SaveGameData::Instance())
                save->OptionsData().SetSubtitlesEnabled(true);
            const auto* headset = Core::Cameras::HeadsetCamera::Instance();
            const Dialogue::Subtitles* panel = headset != nullptr ? headset->Subtitles() : nullptr;
            const auto* text = panel != nullptr && panel->GetTrellin()->ActiveInHierarchy()
                                   ? panel->GetComponentInChildren<Smeltry::Text>()
                                   : nullptr;
            const std::string now = text != nullptr ? text->text() : std::string();
            if (!SwitchWeaponDone()) return;
            if (!lessonsLast) lessonsLast = now;
            if (now.empty() || (shown.empty() && now == *lessonsLast)) return;
            if (shown.empty() || shown.back() != now) shown.push_back(now);
        };
    };
    // Set lines are heard once for as long as the process runs; earlier tests played this one too.
    Dialogue::DialogueService::RefreshSetDialogues();
    std::vector<std::string> first;
    MissionRun run = Play(Options(), {}, shownTexts(first));
    ASSERT_TRUE(run.summaryReached) << ::testing::PrintToString(log.Errors());
    // The shed's exit speaks one parting line drawn from three.
    const std::vector<std::string> parting = {"That's the quarry done.", "Quarry's clear.", "Good shooting.",
                                              "Nothing left standing.", "Nice."};
    const auto dropParting = [&parting](std::vector<std::string>& lines) {
        return std::erase_if(lines, [&parting](const std::string& line) {
            return std::find(parting.begin(), parting.end(), line) != parting.end();
        });
    };
    EXPECT_GE(dropParting(first), 1u);
    EXPECT_EQ(first, (std::vector<std::string>{
                         "Big one coming.", "Aim for the head!", "Two at the gate.", "Heads!", "Clean off!",
                         "That's the way.", "One down in the pit throws rocks.", "Pay it back for me.", "Ha!",
                         "Keep them near the barrels.", "A screamer!", "Shut it up before it calls the rest!",
                         "That pumpkin's armour.", "Hit the glowing spot on its chest!"}))
        << "the gate's call for heads and its praise, the ride's warning of the thrower, the lower yard's "
           "first blast, the pit's introduction and the shed's";
    EXPECT_FALSE(Logged(Gameplay::Actions::PlaySetLineAction::kSkippedPrefix));

    // Without the lesson the player moves on at once: one run at that pace sets the best that the
    // next is measured by, which a checkpoint far ahead of would not speak to.
    log.Clear();
    ASSERT_TRUE(Play(Options()).summaryReached) << ::testing::PrintToString(log.Errors());
    log.Clear();
    std::vector<std::string> second;
    run = Play(Options(), {}, shownTexts(second));
    ASSERT_TRUE(run.summaryReached) << ::testing::PrintToString(log.Errors());
    // Which colour depends on how the second fight went against the first (critical hits are
    // drawn); each pool is one line here.
    // The shed's exit draws its parting line again, and one not heard yet is spoken.
    dropParting(second);
    const std::vector<std::vector<std::string>> pools = {
        {"Ahead of your best!"}, {"Close to your best.", "Keep moving."}, {"You're falling behind."}};
    EXPECT_NE(std::find(pools.begin(), pools.end(), second), pools.end())
        << "the set line is not heard again and the checkpoint speaks its colour's pool: "
        << ::testing::PrintToString(second);
    EXPECT_TRUE(Logged(Gameplay::Actions::PlaySetLineAction::kSkippedPrefix));
}

// What the entrance's secondary-gun lesson did in one run, as the game's own events tell it.
struct LessonRun {
    // "grabbed" (by the secondary hand), "released", "reloaded", in order.
    std::vector<std::string> steps;
    // Each lesson line's key as it started, and the real time since the line before it ended (since
    // the reload for the first closing line).
    std::vector<std::string> lines;
    std::vector<float> gaps;
    int arrivalFrame = -1;
    // When the entrance's next action, its set line, was played or passed over.
    int setLineFrame = -1;
    float slowestWhileClosing = 1.0f;
    std::vector<Smeltry::Subscription> heard;
};

// Follows the lesson frame by frame: the secondary gun's grabs, releases and reload, the lines the
// session's dialogue service starts and stops, and when the entrance's set line comes after arrival
// (`skipped` tells whether it was passed over as heard).
// From the reload on, the world runs at a quarter of its speed until the lesson is stored, as a
// slow motion would hold it.
std::function<void()> FollowLesson(LessonRun& lesson, std::function<bool()> skipped) {
    return [&lesson, skipped] {
        const auto* controller = Smeltry::FindObjectOfType<Gameplay::SequentialLevelController>();
        const auto* rig = controller != nullptr ? controller->PlayerRig() : nullptr;
        const auto* guns = rig != nullptr ? rig->GunBehaviour() : nullptr;
        auto* dialogue = Service<Dialogue::DialogueService>();
        auto* time = Service<Gameplay::TimeService>();
        Gameplay::Weapons::Gun* secondary = guns != nullptr ? guns->SecondaryGun() : nullptr;
        if (lesson.heard.empty() && secondary != nullptr && dialogue != nullptr && time != nullptr) {
            auto lastEnd = std::make_shared<float>(-1.0f);
            const Smeltry::Ref<Gameplay::GameplayHand> secondaryHand(guns->SecondaryHand());
            Gameplay::AbstractHoldable* holdable = secondary->GunHoldable();
            lesson.heard.push_back(holdable->OnGrabbed.Add([&lesson,
                                                            secondaryHand](Gameplay::GameplayHand* hand) {
                lesson.steps.push_back(hand == secondaryHand.Get() ? "grabbed" : "grabbed by the other hand");
            }));
            lesson.heard.push_back(holdable->OnReleased.Add(
                [&lesson](Gameplay::GameplayHand*) { lesson.steps.push_back("released"); }));
            const Smeltry::Ref<Gameplay::TimeService> clock(time);
            lesson.heard.push_back(secondary->OnReload.Add([&lesson, lastEnd, clock] {
                lesson.steps.push_back("reloaded");
                *lastEnd = Smeltry::Time::unscaledTime();
                if (Gameplay::TimeService* service = clock.Get()) service->TransitionToTimeScale(0.25f, 0.0f);
            }));
            lesson.heard.push_back(
                dialogue->OnLineStart.Add([&lesson, lastEnd](Config::Npc, const std::string& key) {
                    if (key.find("intro_tough") != std::string::npos && lesson.setLineFrame < 0)
                        lesson.setLineFrame = Smeltry::Time::frameCount();
                    if (key.find("switch_weapon") == std::string::npos) return;
                    lesson.lines.push_back(key);
                    lesson.gaps.push_back(*lastEnd < 0.0f ? -1.0f : Smeltry::Time::unscaledTime() - *lastEnd);
                }));
            lesson.heard.push_back(dialogue->OnLineStop.Add([lastEnd] {
                if (*lastEnd >= 0.0f) *lastEnd = Smeltry::Time::unscaledTime();
            }));
        }
        if (!lesson.steps.empty() && lesson.steps.back() == "reloaded") {
            lesson.slowestWhileClosing = std::min(lesson.slowestWhileClosing, Smeltry::Time::timeScale());
            if (SwitchWeaponDone() && time != nullptr && lesson.slowestWhileClosing < 1.0f &&
                Smeltry::Time::timeScale() < 1.0f)
                time->TransitionToTimeScale(1.0f, 0.0f);
        }
        const auto* movement = Service<Gameplay::PlayerMovementService>();
        const Gameplay::NavNodes::NavNode* node = movement != nullptr ? movement->CurrentNode() : nullptr;
        if (lesson.arrivalFrame < 0 && node != nullptr && !movement->IsMoving() && node->Guid() == kEntrance)
            lesson.arrivalFrame = Smeltry::Time::frameCount();
        if (lesson.setLineFrame < 0 && skipped()) lesson.setLineFrame = Smeltry::Time::frameCount();
    };
}

// The entrance's first action teaches the secondary gun once: the bundled script takes it from the
// holster with the other hand, lets go, takes it again, ejects and brings its well to the belt; the
// closing lines each start 0.8 s of real time after the last one ended, slow motion or not, and the
// lesson is in the save. A second run with that save goes on at once.
TEST_F(SequentialLevelControllerTest, TheEntranceTeachesTheSecondaryGunOnceAndASecondRunGoesOnAtOnce) {
    const auto skipped = [this] { return Logged(Gameplay::Actions::PlaySetLineAction::kSkippedPrefix); };
    // Set lines are heard once for as long as the process runs; earlier tests played this one too.
    Dialogue::DialogueService::RefreshSetDialogues();
    LessonRun first;
    MissionRun run = Play(Options(), {}, FollowLesson(first, skipped));
    first.heard.clear();
    ASSERT_TRUE(run.summaryReached) << ::testing::PrintToString(log.Errors());
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_EQ(first.steps,
              (std::vector<std::string>{"grabbed", "released", "grabbed", "reloaded", "released"}))
        << "the script puts the gun back once the lesson has what it asked";
    EXPECT_LT(first.slowestWhileClosing, 1.0f);
    ASSERT_GE(first.lines.size(), 4u) << ::testing::PrintToString(first.lines);
    EXPECT_NE(first.lines.front().find("switch_weapon_intro"), std::string::npos) << first.lines.front();
    const std::vector<std::string> closing(first.lines.end() - 3, first.lines.end());
    const std::vector<float> gaps(first.gaps.end() - 3, first.gaps.end());
    const char* expected[] = {"switch_weapon_success", "switch_weapon_ending_01", "switch_weapon_ending_02"};
    for (std::size_t i = 0; i < closing.size(); ++i) {
        EXPECT_NE(closing[i].find(expected[i]), std::string::npos)
            << "the other hand holds the gun, so no strong-hand line: "
            << ::testing::PrintToString(first.lines);
        EXPECT_NEAR(gaps[i], 0.8f, 1.5f / 72.0f) << closing[i];
    }
    EXPECT_GT(first.setLineFrame - first.arrivalFrame, 72 * 5) << "the lesson holds the entrance";
    const std::string save = ReadFile(SaveFile());
    const std::size_t tutorials = save.find("\"finishedTutorials\":");
    ASSERT_NE(tutorials, std::string::npos) << save;
    EXPECT_EQ(std::stoul(save.substr(tutorials + 20)) & 2u, 2u) << "the weapon switch is stored";

    log.Clear();
    summary.reset();
    LessonRun second;
    run = Play(Options(), {}, FollowLesson(second, skipped));
    second.heard.clear();
    ASSERT_TRUE(run.summaryReached) << ::testing::PrintToString(log.Errors());
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->endMissionReason, EndMissionReason::Completed);
    EXPECT_TRUE(second.lines.empty()) << ::testing::PrintToString(second.lines);
    EXPECT_GE(second.arrivalFrame, 0);
    EXPECT_LE(second.setLineFrame - second.arrivalFrame, 1) << "the set line comes as the player arrives";
}

// The demo's script without a single event of the left hand: the player never takes the secondary
// gun, so the lesson never ends, and the route past the entrance stays shut however often the right
// trigger is pulled at the crossroads.
TEST_F(SequentialLevelControllerTest, ALessonNeverTakenHoldsThePlayerAtTheEntrance) {
    const fs::path source = fs::path(GRIMHOLLOW_SOURCE_DIR) / "content/Input/Scripts/QuarryMission.json";
    nlohmann::json script = nlohmann::json::parse(ReadFile(source));
    nlohmann::json events = nlohmann::json::array();
    for (const nlohmann::json& event : script["events"]) {
        if (event.value("device", "") != "LeftHand") events.push_back(event);
    }
    ASSERT_LT(events.size(), script["events"].size());
    script["events"] = events;
    fs::create_directories(data);
    const fs::path rightHandOnly = data / "RightHandOnly.json";
    std::ofstream(rightHandOnly) << script.dump(1);

    RunOptions options = Options();
    options.inputScript = rightHandOnly.string();
    App::UseRunnerInputScript(options);
    bool lessonDone = false;
    const MissionRun run = Play(options, {}, [&] { lessonDone |= SwitchWeaponDone(); });
    EXPECT_FALSE(run.summaryReached);
    EXPECT_EQ(run.nodesStoodOn, (std::vector<std::string>{kEntrance})) << "the way on never opened";
    EXPECT_FALSE(lessonDone);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

// Also: ten pickups are pooled, so an eleventh hands out the oldest again before it was collected,
// and that one still counts once.
TEST_F(SequentialLevelControllerTest, PracticeRunRecordsNothingButKeepsTheLoot) {
    int walletBefore = -1;
    const MissionRun run = Play(Options(), [&](const std::string& node) {
        if (node == kEntrance) {
            Save::SaveGameData::Instance()->CurrentSessionData().SetIsPracticeRun(true);
            // The zombies drop nothing: the pickups are the test's own.
            SetZombieDropChance(0.0f);
        }
        if (node != kCrossroads) return;
        walletBefore = Save::SaveGameData::Instance()->Inventory().CurrencyAmount();
        auto* loot = Service<Gameplay::LootService>();
        const glm::vec3 ahead =
            Service<Gameplay::PlayerMovementService>()->CurrentNode()->GetTransform()->Position() +
            glm::vec3(0.0f, 1.0f, 1.0f);
        for (int i = 0; i < Gameplay::LootService::POOL_SIZE + 1; ++i) loot->TrySpawnLoot(1.0f, ahead);
    });
    ASSERT_TRUE(run.summaryReached) << ::testing::PrintToString(log.Errors());
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->endMissionReason, EndMissionReason::Practice);
    EXPECT_EQ(summary->collectedLoot, 5 * Gameplay::LootService::POOL_SIZE);
    EXPECT_EQ(wallet, walletBefore + 5 * Gameplay::LootService::POOL_SIZE);
    EXPECT_FALSE(Save::SaveGameData::Instance() == nullptr);
    const std::string entry = SavedEntry();
    EXPECT_NE(entry.find("\"isCompleted\":false"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\"finalTime\":0"), std::string::npos) << "no best time: " << entry;
}

// A full or refused disk at the mission's end costs the file, not the run: the summary comes, and
// the next save writes the record the run left in memory.
TEST_F(SequentialLevelControllerTest, ASaveThatCannotBeWrittenAtTheEndStillReachesTheSummary) {
    fs::path save;
    bool retried = false;
    std::string retriedEntry;
    const MissionRun run = Play(
        Options(),
        [&](const std::string& node) {
            if (node != kGate) return;
            // A directory where the file goes: no writer, however privileged, can replace it.
            save = SaveFile();
            ASSERT_FALSE(save.empty());
            fs::remove(save);
            fs::create_directory(save);
        },
        [&] {
            if (retried || save.empty() || !Logged("Opened the scene Game/Scenes/Hub/LevelSummary")) return;
            retried = true;
            fs::remove(save);
            Save::SaveGameData::Instance()->Save();
            retriedEntry = SavedEntry();
        });
    ASSERT_TRUE(run.summaryReached) << ::testing::PrintToString(log.Errors());
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->endMissionReason, EndMissionReason::Completed);
    bool told = false;
    for (const std::string& error : log.Errors()) told |= error.find(save.string()) != std::string::npos;
    EXPECT_TRUE(told) << "the failed write is logged with its file: "
                      << ::testing::PrintToString(log.Errors());
    ASSERT_TRUE(retried);
    EXPECT_NE(retriedEntry.find("\"isCompleted\":true"), std::string::npos) << retriedEntry;
}

TEST_F(SequentialLevelControllerTest, MissionWithoutASaveEntryEndsWithoutRecordingItsCompletion) {
    RunOptions options = Options();
    const fs::path content = EditedContent(data, kMission, [](std::string& text) {
        text.replace(text.find(kMissionGuid), std::string(kMissionGuid).size(),
                     "0b9d6f00-aaaa-4bbb-8ccc-123456789abc");
    });
    // The library still lists the mission's own record; this copy of it, under another name, is not.
    fs::copy_file(content / kMission, content / "Game/Configs/Missions/QuarryUnlisted.asset.json");
    fs::copy_file(fs::path(GRIMHOLLOW_SOURCE_DIR) / "content" / kMission, content / kMission,
                  fs::copy_options::overwrite_existing);
    options.contentPath = content.string();
    options.mission = "Game/Configs/Missions/QuarryUnlisted.asset.json";
    const MissionRun run = Play(options);
    ASSERT_TRUE(run.summaryReached) << ::testing::PrintToString(log.Errors());
    EXPECT_EQ(exitCode, 0);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->endMissionReason, EndMissionReason::Completed);
    bool warned = false;
    for (const std::string& w : log.Warnings()) {
        warned |= w.rfind(Gameplay::EndMissionService::kNoSaveEntryMessage, 0) == 0;
    }
    EXPECT_TRUE(warned) << ::testing::PrintToString(log.Warnings());
    EXPECT_EQ(ReadFile(SaveFile()).find("0b9d6f00-aaaa-4bbb-8ccc-123456789abc"), std::string::npos);
}

TEST_F(SequentialLevelControllerTest, PhaseWithoutAStartNodeFailsClearlyAndFallsBackToTheLandingPage) {
    RunOptions options = Options();
    options.contentPath =
        EditedContent(data, "Game/Scenes/Missions/Quarry_Phase1.smeltry", [](std::string& text) {
            const std::size_t first = text.find("\"firstNode\"");
            ASSERT_NE(first, std::string::npos);
            text.replace(first, text.find('}', first) + 1 - first, "\"firstNode\": null");
        }).string();
    bool hasController = false;
    bool controllerAtTheEnd = false;
    MissionRun run = Play(options, {}, [&] {
        controllerAtTheEnd = Smeltry::FindObjectOfType<Gameplay::SequentialLevelController>(true) != nullptr;
        hasController |= controllerAtTheEnd;
    });
    EXPECT_FALSE(run.summaryReached);
    EXPECT_TRUE(hasController);
    const auto errors = log.Errors();
    bool unset = false;
    bool noStart = false;
    for (const std::string& e : errors) {
        unset |= e == Gameplay::MissionPhaseEntryPoint::kNoFirstNodeMessage;
        noStart |= e.find(Gameplay::MissionPhaseEntryPoint::kNoStartNodeMessage) != std::string::npos;
    }
    EXPECT_TRUE(unset) << ::testing::PrintToString(errors);
    EXPECT_TRUE(noStart) << ::testing::PrintToString(errors);
    int landings = 0;
    for (const std::string& line : log.Messages(Smeltry::LogType::Log))
        landings += line == "Landing page reached" ? 1 : 0;
    EXPECT_EQ(landings, 2) << "the loader's fall-back leads back to the landing page";
    EXPECT_FALSE(controllerAtTheEnd) << "nothing of the half-built mission stays";
}

// Content that means nothing stops the phase's load with one error naming the file, the object and
// the field, rather than a mission that skips its fight or whose zombies never find the player.
TEST_F(SequentialLevelControllerTest, ContentOutsideWhatItsFieldsCanMeanStopsThePhasesLoad) {
    constexpr const char* kPhase = "Game/Scenes/Missions/Quarry_Phase1.smeltry";
    struct Case {
        const char* name;
        const char* file;
        const char* from;
        const char* to;
        std::vector<std::string> named;
    };
    const Case cases[] = {
        {"a fight bound below one zombie",
         kPhase,
         "\"maxActiveZombies\": 2",
         "\"maxActiveZombies\": -3",
         {kPhase, "Fight", "\"maxActiveZombies\"", "must be at least 1"}},
        {"a zombie without health",
         "Resources/Zombies/Walker.template.json",
         "\"maxHealth\": 100",
         "\"maxHealth\": 0",
         {kPhase, "WalkerA", "\"maxHealth\"", "must be above 0"}},
        {"a broken navigation mesh",
         "Game/Scenes/Missions/Quarry_Phase1.navmesh.asset.json",
         "\"cellSize\": 0.1",
         "\"cellSize\": 0",
         {"Quarry_Phase1.navmesh.asset.json", "\"cellSize\"", "must be above 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data);
        RunOptions options = Options();
        options.contentPath = EditedContent(data, c.file, [&c](std::string& text) {
                                  const std::size_t at = text.find(c.from);
                                  ASSERT_NE(at, std::string::npos);
                                  text.replace(at, std::string(c.from).size(), c.to);
                              }).string();
        log.Clear();
        ASSERT_TRUE(BeginRun(options));
        int refusals = 0;
        bool fought = false;
        for (int frame = 0; frame < kMissionMaxFrames && refusals == 0; ++frame) {
            Smeltry::Application::Step();
            const auto* combat = Service<Gameplay::CombatService>();
            fought |= combat != nullptr && !combat->EnemiesInCombat().empty();
            for (const std::string& error : log.Errors()) {
                bool all = true;
                for (const std::string& part : c.named) all &= error.find(part) != std::string::npos;
                refusals += all ? 1 : 0;
            }
        }
        EndRun();
        EXPECT_GE(refusals, 1) << ::testing::PrintToString(log.Errors());
        EXPECT_FALSE(fought);
        EXPECT_FALSE(Logged("The mission ended: ")) << "no run is played on the broken phase";
    }
}

// A way out of the mission still waiting when the player dies (here a return to the hub on its
// delay, put before the crossroads' fight) gives way to the death: the run ends as Died, with its
// summary, its loot and its records.
class EndMissionServiceTest : public SequentialLevelControllerTest {};

TEST_F(EndMissionServiceTest, AReturnToTheHubDueDuringTheDeathsFadeGivesWayToTheDeath) {
    constexpr float kReturnDelay = 1.5f;
    RunOptions options = Options();
    options.contentPath =
        EditedContent(data, "Game/Scenes/Missions/Quarry_Phase1.smeltry", [](std::string& text) {
            const std::string fight = "\"name\": \"Fight\"";
            ASSERT_NE(text.find(fight), std::string::npos);
            const std::size_t object = text.rfind('{', text.find(fight));
            text.insert(object,
                        "{\"name\": \"BackToTheHub\", \"components\": [{\"type\": \"ReturnToHubAction\", "
                        "\"fields\": {\"delay\": " +
                            std::to_string(kReturnDelay) + "}}]},\n");
        }).string();
    float arrival = -1.0f;
    int walletBefore = -1;
    bool sessionEndedAtDeath = true;
    bool died = false;
    bool hub = false;
    const MissionRun run = Play(
        options,
        [&](const std::string& node) {
            if (node == kEntrance) SetZombieDropChance(0.0f);
            if (node != kCrossroads) return;
            arrival = Smeltry::Time::time();
            // The player holds fire, so the fight is still on when the death comes.
            for (const auto& gun : Smeltry::FindObjectOfType<Gameplay::AbstractPlayerGunBehaviour>()->Guns())
                gun->SetLockedFiring(true);
            walletBefore = Save::SaveGameData::Instance()->Inventory().CurrencyAmount();
            const auto* movement = Service<Gameplay::PlayerMovementService>();
            Service<Gameplay::LootService>()->TrySpawnLoot(
                1.0f, movement->CurrentNode()->GetTransform()->Position() + glm::vec3(0.0f, 1.0f, 1.0f));
        },
        [&] {
            hub |= Smeltry::SceneManager::GetSceneByPath("Game/Scenes/Hub/Hub").IsValid();
            auto* health = Service<Gameplay::PlayerHealthService>();
            auto* loot = Service<Gameplay::LootService>();
            // Killed once the pickup has landed, half a second before the way back to the hub is
            // due: inside the second the death's fade lasts.
            if (died || arrival < 0.0f || health == nullptr || loot == nullptr ||
                loot->TotalCollectedCurrency() == 0 || Smeltry::Time::time() - arrival < kReturnDelay - 0.5f)
                return;
            died = true;
            sessionEndedAtDeath = Service<Gameplay::EndSessionService>()->HasSessionEnded();
            health->TakeDamage();
        });
    ASSERT_TRUE(died);
    EXPECT_FALSE(sessionEndedAtDeath) << "the way back to the hub was still waiting";
    EXPECT_FALSE(hub) << "the death's end goes ahead of the way back";
    ASSERT_TRUE(run.summaryReached) << ::testing::PrintToString(log.Errors());
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    for (const std::string& warning : log.Warnings())
        EXPECT_EQ(warning.rfind(Gameplay::EndMissionService::kAlreadyEndedMessage, 0), std::string::npos)
            << warning;
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->endMissionReason, EndMissionReason::Died);
    EXPECT_GT(summary->thisRunTime, 0.0f);
    EXPECT_EQ(summary->collectedLoot, 5) << "the pickup's amount";
    EXPECT_EQ(wallet, walletBefore + 5);
    const std::string entry = SavedEntry();
    EXPECT_NE(entry.find("\"isNew\":false"), std::string::npos) << "the mission was played: " << entry;
    EXPECT_NE(entry.find("\"isCompleted\":false"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\"finalTime\":0"), std::string::npos) << "a death stores no best time: " << entry;
    EXPECT_NE(entry.find("\"entryNode\":\"\""), std::string::npos)
        << "no checkpoint node was reached: " << entry;
    EXPECT_NE(ReadFile(SaveFile()).find("\"currencyWallet\":{\"amount\":" + std::to_string(walletBefore + 5)),
              std::string::npos)
        << "the loot is saved";
}

// Frames until the landing page has been reached `times` times in all and no change of scene
// runs, within `maxFrames`; whether it got there.
bool RunUntilLandingPage(const Smeltry::Testing::LogCapture& log, int times, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        Smeltry::Application::Step();
        int landings = 0;
        for (const std::string& line : log.Messages(Smeltry::LogType::Log))
            landings += line == "Landing page reached" ? 1 : 0;
        if (landings >= times && !Core::Loading::SceneLoader::IsChangingScene()) return true;
    }
    return false;
}

int LevelControllers() {
    int objects = 0;
    for (auto* controller : Smeltry::FindObjectsOfType<Gameplay::SequentialLevelController>(true))
        objects += controller != nullptr ? 1 : 0;
    return objects;
}

int ErrorsStartingWith(const Smeltry::Testing::LogCapture& log, const std::string& prefix) {
    int found = 0;
    for (const std::string& e : log.Errors()) found += e.rfind(prefix, 0) == 0 ? 1 : 0;
    return found;
}

// Two starts refused in a row, because another change of scene runs, each fail with one error
// and leave no "LevelController" behind.
TEST_F(SequentialLevelControllerTest, StartsRefusedWhileAnotherChangeRunsLeaveNoControllerBehind) {
    RunOptions options = Options();
    options.mission.clear();
    ASSERT_TRUE(BeginRun(options));
    ASSERT_TRUE(RunUntilLandingPage(log, 1, 72 * 10));
    Config::MissionConfig* mission = Gameplay::MissionLaunch::FindMission(kMission);
    ASSERT_NE(mission, nullptr);
    const Smeltry::SharedTask<> change = Core::Loading::LandingPageScene::LoadAsync();
    const Smeltry::SharedTask<> first = Gameplay::Level::SequentialLoadAsync(mission, {});
    const Smeltry::SharedTask<> second = Gameplay::Level::SequentialLoadAsync(mission, {});
    const bool landed = RunUntilLandingPage(log, 2, 72 * 10);
    const int controllers = LevelControllers();
    const bool named = Smeltry::Trellin::Find(Gameplay::SequentialLevelController::kObjectName) != nullptr;
    const int failures = ErrorsStartingWith(log, Gameplay::SequentialLevelController::kStartFailedMessage);
    const std::vector<std::string> errors = log.Errors();
    EndRun();
    EXPECT_TRUE(landed) << "the change that ran goes on";
    EXPECT_TRUE(change.IsCompleted() && !change.IsFaulted());
    EXPECT_TRUE(first.IsFaulted());
    EXPECT_TRUE(second.IsFaulted());
    EXPECT_EQ(controllers, 0);
    EXPECT_FALSE(named);
    EXPECT_EQ(failures, 2) << ::testing::PrintToString(errors);
    EXPECT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
}

// A completed arcade tutorial goes on to the arcade's first mission; a content library that names
// none gets one error, the tutorial's session is still destroyed and the loader's fall-back
// leads to the arcade's landing page.
TEST_F(SequentialLevelControllerTest, ArcadeTutorialWithoutAFirstArcadeMissionFallsBackToTheLandingPage) {
    RunOptions options = Options();
    options.contentPath =
        EditedContent(data, kMission, [](std::string& text) {
            const std::string last = "\"checkpointVersion\": 1";
            ASSERT_NE(text.find(last), std::string::npos);
            text.replace(text.find(last), last.size(), last + ",\n    \"isTutorial\": true");
        }).string();
    // The bundled library names the arcade's first mission: this copy names none.
    EditContentFile(options.contentPath, "Game/Configs/ContentLibrary.asset.json", [](std::string& text) {
        const std::string first =
            "\"arcadeInitialMissionConfig\": {\n      \"path\": "
            "\"Game/Configs/Missions/ArcadeQuarry.asset.json\"\n    },\n";
        ASSERT_NE(text.find(first), std::string::npos);
        text.erase(text.find(first), first.size());
    });
    ASSERT_TRUE(BeginRun(options));
    Smeltry::Ref<Gameplay::EndSessionService> endSession;
    bool ended = false;
    bool arcadeLanding = false;
    Gameplay::ScriptedMissionPlayer player;
    for (int frame = 0; frame < kMissionMaxFrames && !arcadeLanding; ++frame) {
        Smeltry::Application::Step();
        player.Tick();
        if (auto* movement = Service<Gameplay::PlayerMovementService>()) {
            const Gameplay::NavNodes::NavNode* node = movement->CurrentNode();
            // The run turns arcade on its last stretch, so the tutorial's completion is an arcade one.
            if (node != nullptr && node->Guid() == kGate)
                Save::SaveGameData::Instance()->CurrentSessionData().ArcadeModeSessionData()->SetIsArcadeMode(
                    true);
        }
        if (auto* service = Service<Gameplay::EndSessionService>()) endSession = service;
        ended |= Logged("The mission ended: Completed");
        arcadeLanding =
            ended &&
            Smeltry::SceneManager::GetSceneByPath("Game/Scenes/Arcade/ArcadeLandingPage").IsValid() &&
            !Core::Loading::SceneLoader::IsChangingScene();
    }
    const int controllers = LevelControllers();
    const bool sessionGone = endSession.Get() == nullptr;
    const int failures = ErrorsStartingWith(log, Gameplay::SequentialLevelController::kStartFailedMessage);
    const std::vector<std::string> errors = log.Errors();
    exitCode = EndRun();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(arcadeLanding) << ::testing::PrintToString(errors);
    EXPECT_TRUE(sessionGone) << "the tutorial's session was destroyed by the start's clean-up";
    EXPECT_EQ(controllers, 0);
    EXPECT_EQ(failures, 1) << ::testing::PrintToString(errors);
    EXPECT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
}

// A mission whose player cannot be armed, from the save (no gun in the first slot, a gun id the
// content does not know, a perk in the gun slot, a dominant hand that is neither) or from the
// content (the gun's object gone), does not start: one error says why, the loader's fall-back leads
// back to the landing page, nothing of the mission stays, and the save is left as it was.
TEST_F(SequentialLevelControllerTest, MissionThatCannotArmThePlayerFailsWithOneErrorAndFallsBack) {
    using Json = nlohmann::ordered_json;
    // The shared records of the save, by their class and, for slots, the slot's own id.
    const auto record = [](Json& save, const std::string& type, int slotId = -1) -> Json* {
        for (Json& entry : save["references"]) {
            if (entry["type"]["class"] != type) continue;
            if (slotId < 0 || entry["data"]["id"] == slotId) return &entry;
        }
        return nullptr;
    };
    const auto primaryGun = [&record](Json& save) -> Json& {
        const Json& slot = *record(save, "LoadoutSlot", 0);
        for (Json& entry : save["references"]) {
            if (entry["id"] == slot["data"]["currentItem"]["id"]) return entry["data"];
        }
        throw std::runtime_error("the new game's first slot holds nothing");
    };
    struct Case {
        std::string name;
        std::function<void(Json&)> editSave;
        bool gunObjectGone;
        std::string error;
        std::function<void()> editLoaded = {};
    };
    const std::vector<Case> cases = {
        {"EmptyFirstSlot",
         [&](Json& save) {
             primaryGun(save)["currentSlot"]["id"] = 0;
             (*record(save, "LoadoutSlot", 0))["data"]["currentItem"]["id"] = 0;
         },
         false, Gameplay::MissionPlayerGunBehaviour::kNoPrimaryWeaponMessage},
        {"UnknownGunId", [&](Json& save) { primaryGun(save)["gunId"] = 999; }, false, "Invalid gun Id 999"},
        {"PerkInTheGunSlot",
         [&](Json& save) {
             Json& slot = *record(save, "LoadoutSlot", 0);
             Json& perk = *record(save, "PerkInventoryItem");
             primaryGun(save)["currentSlot"]["id"] = 0;
             perk["data"]["currentSlot"]["id"] = slot["id"];
             slot["data"]["currentItem"]["id"] = perk["id"];
         },
         false, Gameplay::MissionPlayerGunBehaviour::kPrimaryIsNoGunMessage},
        // Set once the questions are answered: the landing page's pointers need a hand to answer with.
        {"DominantHandSeven",
         {},
         false,
         fmt::format(Gameplay::MissionPlayerGunBehaviour::kNoDominantHandFormat, 7),
         [] {
             Save::SaveGameData::Instance()->OptionsData().SetDominantHand(
                 static_cast<Platform::HandType>(7));
         }},
        {"GunObjectGone",
         {},
         true,
         fmt::format(Config::GunConfig::kNoGunObjectFormat, "Guns/NoSuchGun", 5, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path where = data / c.name;
        RunOptions options = Options();
        options.dataPath = where.string();
        if (c.gunObjectGone) {
            options.contentPath =
                EditedContent(where, "Game/Configs/Guns/B250_Level0.asset.json", [](std::string& text) {
                    const std::string path = "\"gunPrefabPath\": \"Guns/B250\"";
                    ASSERT_NE(text.find(path), std::string::npos);
                    text.replace(text.find(path), path.size(), "\"gunPrefabPath\": \"Guns/NoSuchGun\"");
                }).string();
        }
        RunOptions boot = options;
        boot.mission.clear();
        boot.frames = 72 * 5;
        ASSERT_EQ(RunHeadless(boot), 0);
        const fs::path save = where / "platform/cloud/1001/save.json";
        {
            Json saved = Json::parse(ReadFile(save));
            // A returning player, asked only whether they sit or stand, so the hand stays as edited.
            saved["optionsData"]["hasBeenCalibrated"] = true;
            if (c.editSave) c.editSave(saved);
            std::ofstream(save, std::ios::trunc) << saved.dump();
        }

        log.Clear();
        ASSERT_TRUE(BeginRun(options));
        // The landing page's questions write the save once; the mission starts after them.
        for (int frame = 0; frame < 72 * 30 && !Logged("Starting the mission "); ++frame)
            Smeltry::Application::Step();
        const std::string before = ReadFile(save);
        if (c.editLoaded) c.editLoaded();
        const bool backOnTheLandingPage = RunUntilLandingPage(log, 2, 72 * 15);
        const int controllers = LevelControllers();
        const bool rig = Smeltry::FindObjectOfType<Gameplay::GameplayPlayerRig>(true) != nullptr;
        const std::vector<std::string> errors = log.Errors();
        EndRun();
        EXPECT_TRUE(backOnTheLandingPage) << ::testing::PrintToString(errors);
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        EXPECT_EQ(errors.front(), Gameplay::SequentialLevelController::kStartFailedMessage + c.error);
        EXPECT_EQ(controllers, 0);
        EXPECT_FALSE(rig);
        EXPECT_EQ(ReadFile(save), before) << "the save is left as it was";
    }
}

TEST_F(SequentialLevelControllerTest, PathNamingNoMissionStopsTheRunWithOneError) {
    for (const std::string path :
         {"Game/Configs/Missions/Nowhere.asset.json", "Game/Configs/NewGame.asset.json"}) {
        log.Clear();
        RunOptions options = Options();
        options.mission = path;
        EXPECT_FALSE(BeginRun(options)) << path;
        ASSERT_EQ(log.Errors().size(), 1u) << ::testing::PrintToString(log.Errors());
        EXPECT_EQ(log.Errors().front().rfind("There is no mission \"" + path + "\"", 0), 0u)
            << log.Errors().front();
        EXPECT_EQ(RunHeadless(options), 1);
    }
}

}  // namespace
}  // namespace Grimhollow
