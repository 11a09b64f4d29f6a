/*
 * Plays one mission run through PlayToSummary and watches it from a callback that looks up the
 * live session, its services and scene objects again on each pass. What it sees is folded into
 * locals such as flags, extremes, name lists and sound ids, since the assertions come after the
 * run has returned. Event listeners join in once the objects they listen to can be found: one set
 * for the elevator and cool shots, and one kill listener for each zombie in combat. The helpers
 * return null while there is no controller or session, so the callback can run before the mission
 * exists and does nothing for what it cannot find.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "app/headless_runner.h"
#include "app/scripted_mission_player.h"
#include "app/scripted_player.h"
#include "combat/damage/explosion_impact_info.h"
#include "combat/damage/zombie_damage_info.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_logic.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/targets/css_trigger_shooting_target.h"
#include "core/cameras/headset_camera.h"
#include "core/config/cool_shot_type.h"
#include "core/loading/scene_loader.h"
#include "core/save/end_mission_reason.h"
#include "core/save/mission_summary_info.h"
#include "core/save/save_game_data.h"
#include "engine/app/application.h"
#include "engine/audio/audio_engine.h"
#include "engine/render/camera.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/di/dependency_container.h"
#include "mission/flow/combat_service.h"
#include "mission/level/sequential_level_controller.h"
#include "mission/loot/loot_nodes.h"
#include "mission/loot/loot_service.h"
#include "mission/navigation/nav_node.h"
#include "mission/navigation/player_movement_service.h"
#include "mission/session/game_session.h"
#include "mission/world/door_behaviour.h"
#include "mission/world/elevator.h"
#include "scoring/coolshots/cool_shot_info.h"
#include "scoring/coolshots/cool_shot_service.h"
#include "tests/quarry_play_fixture.h"

namespace Grimhollow {
namespace {

namespace fs = std::filesystem;
using Gameplay::Enemies::ZombieRig;

// The landing page's logos and questions, the opening's two fights, the ride and the lower yard.
constexpr int kElevatorMaxFrames = 72 * 95;

// Looks the controller up afresh on each call instead of caching it, so a scene change cannot
// leave a stale pointer. Null means no mission is running yet or any longer, and callers have to
// expect it.
Gameplay::GameSession* ElevatorSession() {
    const auto* controller = Smeltry::FindObjectOfType<Gameplay::SequentialLevelController>();
    return controller != nullptr ? controller->Session() : nullptr;
}

template <class T>
T* ElevatorService() {
    // Returns null without a session, which is why each use in the test checks the pointer before
    // reading from it.
    Gameplay::GameSession* session = ElevatorSession();
    return session != nullptr ? session->DependencyContainer().GetDependency<T>() : nullptr;
}

// The story Quarry played through the runner's path to its summary, the bundled script and the
// runner's marksman playing the player, past the gate: the elevator down to the lower yard, its
// standee, barrels and loot, and the door out to the stretch's exit.
class ElevatorScenarioTest : public Testing::QuarryPlayFixture {
  protected:
    // The limit handed to the fixture is 72 * 95 = 6840 frames.
    ElevatorScenarioTest()
        : QuarryPlayFixture("grimhollow_elevator", kElevatorMaxFrames, GRIMHOLLOW_SOURCE_DIR) {}

    // Searches only messages of type Log; warnings and errors are not considered.
    bool Logged(const std::string& prefix) const {
        const auto& lines = log.Messages(Smeltry::LogType::Log);
        // rfind with position 0 can match only at the very start of the line, so text that appears
        // further in does not count, and no time goes on scanning the rest.
        return std::any_of(lines.begin(), lines.end(),
                           [&prefix](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    }
};

TEST_F(ElevatorScenarioTest, TheMarksmanRidesDownShootsTheStandeeBlastsWalkersAndCollectsEachLootToTheEnd) {
    Smeltry::Subscriptions heard;
    bool listening = false;
    std::vector<std::string> ride;
    std::vector<Config::CoolShotType> coolShots;
    std::vector<std::string> blasted;
    std::set<const ZombieRig*> followed;
    std::set<Smeltry::AudioId> posted;
    std::map<std::string, Smeltry::AudioId> sounds;
    // Starts above the limit checked at the end, so a run that never samples the camera at Entry
    // fails that check.
    float lowestInTheCabin = 1.0f;
    bool shotTheStandeeInTheYard = false;
    // -1 marks that no reading has been taken at Yard yet. The first one replaces it and then
    // stays as the baseline.
    int currencyBeforeTheYard = -1;
    int currencyAtTheEnd = 0;
    bool ammoCollected = false;
    bool hatCollected = false;
    float doorTurn = 0.0f;
    const bool reached = PlayToSummary([&] {
        for (const auto& entry : Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::Posted))
            posted.insert(entry.id);
        // The clear has to follow the loop above. Posts dropped before they are copied into the
        // set would be lost to the sound check.
        Smeltry::AudioEngine::ClearRecord();
        auto* elevator = Smeltry::FindObjectOfType<Gameplay::Elevator>();
        auto* coolShotService = ElevatorService<Gameplay::CoolShots::CoolShotService>();
        // Waits until both the elevator and the service exist, then subscribes once. Subscribing
        // on every pass would add each ride event several times and break the exact three-entry
        // comparison below.
        if (!listening && elevator != nullptr && coolShotService != nullptr) {
            listening = true;
            heard.Add(elevator->OnFrontDoorFinishedClosing.Add(elevator,
                                                               [&ride] { ride.push_back("front shut"); }));
            heard.Add(elevator->OnFloorReached.Add(elevator, [&ride] { ride.push_back("floor reached"); }));
            heard.Add(
                elevator->OnBackDoorFinishedOpening.Add(elevator, [&ride] { ride.push_back("back open"); }));
            heard.Add(coolShotService->OnCssTriggered.Add(
                coolShotService, [&coolShots](const Gameplay::CoolShots::CoolShotInfo& info) {
                    coolShots.push_back(info.CssType);
                }));
        }
        auto* movement = ElevatorService<Gameplay::PlayerMovementService>();
        const Gameplay::NavNodes::NavNode* node = movement != nullptr ? movement->CurrentNode() : nullptr;
        const std::string at = node != nullptr ? node->GetTrellin()->Name() : "";
        const Smeltry::Camera* eyes = Core::Cameras::HeadsetCamera::CurrentCamera();
        if (at == "Entry" && eyes != nullptr)
            lowestInTheCabin = std::min(lowestInTheCabin, eyes->GetTransform()->Position().y);
        // The mission's bank, loaded once the mission runs, names them.
        if (sounds.empty() && at == "Entry") {
            // An event name that has no id is stored as 0, so the map gets its nine entries either
            // way. The size check therefore shows that Entry was reached, and the later posted
            // check is the one that notices a name without an id.
            for (const char* sound :
                 {"PLAY_SFX_ELEVATOR_DOORS_CLOSE", "PLAY_MUSIC_ELEVATOR", "PLAY_SFX_ELEVATOR_MOVE_START",
                  "PLAY_SFX_ELEVATOR_BELL", "PLAY_SFX_ELEVATOR_MOVE_STOP", "PLAY_SFX_ELEVATOR_DOORS_OPEN",
                  "PLAY_SFX_STANDEE_BREAK", "PLAY_SFX_BARREL_EXPLOSION", "PLAY_SFX_DOOR_KICK"})
                sounds[sound] = Smeltry::AudioEngine::EventId(sound).value_or(0);
        }
        auto* loot = ElevatorService<Gameplay::LootService>();
        if (loot != nullptr) {
            if (at == "Yard" && currencyBeforeTheYard < 0)
                currencyBeforeTheYard = loot->TotalCollectedCurrency();
            // Overwritten on each pass that finds the service, so the last reading outlives the
            // session.
            currencyAtTheEnd = loot->TotalCollectedCurrency();
        }
        // The assignment takes the whole condition: the standee has to be hit while the player
        // stands at Yard. Once true, the flag stays true.
        if (const auto* standee = Smeltry::FindObjectOfType<Gameplay::Targets::CssTriggerShootingTarget>())
            shotTheStandeeInTheYard |= standee->HasBeenHit() && at == "Yard";
        // Collected states are latched, so it does not matter if a node is gone by the time of the
        // assertions.
        for (const auto* ammo : Smeltry::FindObjectsOfType<Gameplay::Loot::AmmoLootNode>(true))
            ammoCollected |= ammo->IsCollected();
        for (const auto* hat : Smeltry::FindObjectsOfType<Gameplay::Loot::CollectionItemLoot>(true))
            hatCollected |= hat->IsCollected();
        if (const auto* door = Smeltry::FindObjectOfType<Gameplay::DoorBehaviour>()) {
            const glm::quat turn = door->doorTransform.Get()->LocalRotation();
            // A unit quaternion's w is the cosine of half its angle: |w| = 0.7071 gives acos 45
            // degrees, doubled to 90. The absolute value is there because a quaternion and its
            // negative are the same turn, and the cap at 1 keeps rounding from making acos return
            // NaN. The largest angle seen is kept.
            doorTurn = std::max(doorTurn, glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(turn.w)))));
        }
        auto* combat = ElevatorService<Gameplay::CombatService>();
        // Ends the pass when there is no combat service, so anything added below this line runs
        // only during a session.
        if (combat == nullptr) return;
        for (const auto& zombie : combat->EnemiesInCombat()) {
            ZombieRig* rig = zombie.Get();
            // The insert fails for a rig already in the set, which leaves one kill listener per
            // rig. Null is tested first and never enters the set.
            if (rig == nullptr || !followed.insert(rig).second) continue;
            Gameplay::Enemies::ZombieHealth* health = rig->Logic()->Health();
            // The name is copied into the listener, so reporting the kill does not depend on the
            // rig.
            heard.Add(health->OnKilled.Add(health, [&blasted, name = rig->GetTrellin()->Name()](
                                                       const Gameplay::Damage::ZombieDamageInfo& info) {
                // The cast gives null for any other kind of source, and for no source, so bullet
                // kills are not listed.
                if (dynamic_cast<const Gameplay::Damage::ExplosionImpactInfo*>(info.DamageSource) != nullptr)
                    blasted.push_back(name);
            }));
        }
    });

    // Stops the test here if the run fell short, as the checks below would only repeat that
    // failure.
    ASSERT_TRUE(reached) << ::testing::PrintToString(log.Errors());
    EXPECT_EQ(exitCode, 0);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    // Compares the whole list, so a wrong order, a missing event and a repeated one all fail.
    EXPECT_EQ(ride, (std::vector<std::string>{"front shut", "floor reached", "back open"}));
    EXPECT_EQ(sounds.size(), 9u);
    EXPECT_LT(lowestInTheCabin, -8.0f) << "the player rode down with the cabin's node";
    for (const auto& [sound, id] : sounds) EXPECT_EQ(posted.count(id), 1u) << sound;
    EXPECT_TRUE(shotTheStandeeInTheYard);
    EXPECT_NE(std::find(coolShots.begin(), coolShots.end(), Config::CoolShotType::Style), coolShots.end())
        << "the standee's cool shot";
    EXPECT_TRUE(Logged("The scripted player shoots at Standee"));
    EXPECT_TRUE(Logged("The scripted player shoots at BarrelA"));
    EXPECT_GE(blasted.size(), 2u) << "a barrel among walkers took two of them with it";
    // Explosion kills are gathered over the whole run, so one outside the WalkerY group would fail
    // here.
    for (const std::string& name : blasted) EXPECT_EQ(name.rfind("WalkerY", 0), 0u) << name;
    EXPECT_GT(currencyAtTheEnd, currencyBeforeTheYard) << "the yard's walkers dropped coins that landed";
    EXPECT_TRUE(ammoCollected) << "the ammunition on the crate, shot";
    EXPECT_TRUE(hatCollected) << "the collectible on the ledge, shot";
    EXPECT_GT(doorTurn, 90.0f) << "the yard's door was kicked open";
    EXPECT_TRUE(Logged("The fight at Yard is cleared"));
    // Has to be an ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->endMissionReason, Gameplay::EndMissionReason::Completed);
}

}  // namespace
}  // namespace Grimhollow
