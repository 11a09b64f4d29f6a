/*
 * Plays the mission's fights three times with different scripts and expectations: once with a
 * player who never fires and has to die, and twice with the mission script, which has to end in
 * completion. In each run a callback given to PlayToSummary reads the live session, adds newly
 * registered walkers to a list through TrackWoken and folds what they do into locals. The
 * assertions then judge those locals, the log and the summary after the run is over. Services are
 * looked up again on each pass and may be null before or after the mission.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include <cmath>
#include <functional>
#include <memory>

#include "app/headless_runner.h"
#include "app/scripted_mission_player.h"
#include "app/scripted_player.h"
#include "combat/ai/zombie_state_controller.h"
#include "combat/animation/animation_group.h"
#include "combat/animation/animation_layer.h"
#include "combat/animation/animation_system.h"
#include "combat/damage/body_part.h"
#include "combat/damage/zombie_damage_info.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_logic.h"
#include "combat/enemies/zombie_loot_dropper.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/enemies/zombie_visual.h"
#include "core/config/identifiers.h"
#include "core/loading/scene_loader.h"
#include "core/save/end_mission_reason.h"
#include "core/save/mission_summary_info.h"
#include "core/save/save_game_data.h"
#include "engine/app/application.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/di/dependency_container.h"
#include "ingame_ui/hud/zombie_health_bar.h"
#include "mission/flow/combat_service.h"
#include "mission/flow/player_health_service.h"
#include "mission/level/sequential_level_controller.h"
#include "mission/loot/loot_nodes.h"
#include "mission/navigation/nav_node.h"
#include "mission/navigation/player_movement_service.h"
#include "mission/session/game_session.h"
#include "tests/quarry_play_fixture.h"

namespace Grimhollow {
namespace {

namespace fs = std::filesystem;
using Gameplay::Enemies::ZombieRig;

// A mission run begins with the landing page's logos and questions, about 13 s before the mission.
constexpr int kFightMaxFrames = 72 * 65;

// Null while no controller is in the scene or it has no session. The lookup is repeated on each
// call, so nothing is held across a scene change.
Gameplay::GameSession* FightSession() {
    const auto* controller = Smeltry::FindObjectOfType<Gameplay::SequentialLevelController>();
    return controller != nullptr ? controller->Session() : nullptr;
}

template <class T>
T* SessionService() {
    // Hands the missing session on as null, so callers need only one check.
    Gameplay::GameSession* session = FightSession();
    return session != nullptr ? session->DependencyContainer().GetDependency<T>() : nullptr;
}

// The Quarry's fights through the runner's code path, the bundled input script playing the player
// and the runner's marksman aiming the right hand's gun at the nearest living walker's head.
class CombatEncounterScenarioTest : public Testing::QuarryPlayFixture {
  protected:
    // The limit handed to the fixture is 72 * 65 = 4680 frames.
    CombatEncounterScenarioTest()
        : QuarryPlayFixture("grimhollow_fight", kFightMaxFrames, GRIMHOLLOW_SOURCE_DIR) {}

    // The walkers the fights have registered so far, in the order they were woken.
    void TrackWoken(std::vector<Smeltry::Ref<ZombieRig>>& woken) const {
        // Only ever appends, and keeps walkers that have left the combat list. Indexes therefore
        // stay valid between calls, which the marksman test relies on to tell new walkers from old
        // ones.
        auto* combat = SessionService<Gameplay::CombatService>();
        if (combat == nullptr) return;
        for (const auto& zombie : combat->EnemiesInCombat()) {
            bool known = false;
            // Compares the objects themselves, not their names, so two walkers with one name would
            // both be listed.
            for (const auto& w : woken) known |= w.Get() == zombie.Get();
            if (!known) woken.push_back(zombie);
        }
    }

    bool Logged(const std::string& prefix) const {
        for (const std::string& line : log.Messages(Smeltry::LogType::Log)) {
            // Position 0 restricts the match to the start of the line, so the same text later in a
            // line is ignored.
            if (line.rfind(prefix, 0) == 0) return true;
        }
        return false;
    }
};

TEST_F(CombatEncounterScenarioTest, WalkersWokenAtTheCrossroadsHuntDownAPlayerWhoNeverFires) {
    std::vector<Smeltry::Ref<ZombieRig>> woken;
    std::map<const ZombieRig*, float> firstDistance;
    std::map<const ZombieRig*, float> closest;
    bool swung = false;
    bool throughBoulder = false;
    bool playerDied = false;
    const bool reached = PlayToSummary(Options("QuarryNeverFires.json"), [&] {
        TrackWoken(woken);
        for (const auto& ref : woken) {
            const ZombieRig* rig = ref.Get();
            // An inactive walker is passed over for this pass but stays in the list, so it is
            // measured once it becomes active.
            if (rig == nullptr || !rig->GetTrellin()->ActiveSelf()) continue;
            const float distance = rig->Data().DistanceToTarget();
            // A distance of zero or less is not taken as a measurement. With readings of 0, 9 and
            // 7.5 the first distance is 9 and the closest 7.5.
            if (distance > 0.0f && firstDistance.count(rig) == 0) firstDistance[rig] = distance;
            // The count has to be tested before the index: closest[rig] on a missing key would
            // insert 0, and no later distance could be below that.
            if (distance > 0.0f && (closest.count(rig) == 0 || distance < closest[rig]))
                closest[rig] = distance;
            const auto* state = rig->StateController()->State();
            // Latched, because the state may last only briefly and is looked at just once per
            // pass.
            swung |= state != nullptr && state->StateName() == "Attack";
            const glm::vec3 p = rig->GetTransform()->Position();
            // Tests a box on the ground plane, 2.5 wide and 1.5 deep, centred on x = 0 and z = 7;
            // height is ignored. A walker at x = 1.0, z = 7.0 is inside it, and one at x = 1.3 is
            // walking past.
            throughBoulder |= std::abs(p.x) < 1.25f && p.z > 6.25f && p.z < 7.75f;
        }
        if (const auto* health = SessionService<Gameplay::PlayerHealthService>())
            playerDied |= health->IsPlayerDead();
    });

    ASSERT_TRUE(reached) << ::testing::PrintToString(log.Errors());
    EXPECT_EQ(exitCode, 0) << ::testing::PrintToString(log.Errors());
    EXPECT_EQ(woken.size(), 3u) << "the first wave; the second waits for room, which never comes";
    // An ASSERT, because the loop below would check nothing if the map were empty.
    ASSERT_EQ(firstDistance.size(), 3u) << "each took the player as its target";
    bool walkedUp = false;
    for (const auto& [rig, start] : firstDistance) {
        EXPECT_GT(start, 6.0f) << rig->GetTrellin()->Name() << " starts beyond the boulder";
        // The walker has to gain more than 3 on its own start: from 9 it must get below 6. Both
        // maps are filled under the same distance condition, so each key here is also in closest.
        EXPECT_LT(closest[rig], start - 3.0f) << rig->GetTrellin()->Name() << " walks towards the player";
        // One walker within 1.5 is enough; the others may still be on their way.
        walkedUp |= closest[rig] <= 1.5f;
    }
    EXPECT_TRUE(walkedUp) << "one came within arm's reach";
    EXPECT_TRUE(swung);
    EXPECT_FALSE(throughBoulder) << "round the boulder, not through it";
    EXPECT_TRUE(playerDied) << "a swing landed";
    EXPECT_TRUE(Logged("Run figures: 0 shots, 0 hits, 0 kills")) << "no round left the gun";
    EXPECT_TRUE(Logged("The mission ended: Died"));
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->endMissionReason, Gameplay::EndMissionReason::Died);
}

TEST_F(CombatEncounterScenarioTest, TheMarksmanShootsBothFightsDownEachWalkerFallingAndDroppingItsLoot) {
    namespace Layers = Config::Identifiers::ZombieAnimationLayers;
    std::vector<Smeltry::Ref<ZombieRig>> woken;
    // What the kill listener notes at the moment of death for the callback to examine later.
    struct Kill {
        Smeltry::Ref<ZombieRig> rig;
        // Copied at the kill, because the head moves as the body falls and the drop is compared
        // with where it was.
        glm::vec3 head;
        bool byRound;
    };
    std::vector<Smeltry::Subscription> kills;
    std::vector<Kill> killed;
    std::vector<std::string> falls;
    int killedByRounds = 0;
    int dropsAtTheHead = 0;
    int barsLeft = 0;
    int droppers = 0;
    // Stays -1 if the health service is never found, which fails the final comparison.
    int hitPointsAtTheEnd = -1;
    const bool reached = PlayToSummary(Options("QuarryMission.json"), [&] {
        // Every walker drops its currency, so each kill shows its drop.
        if (droppers == 0 && Smeltry::Trellin::Find("Quarry_Phase1") != nullptr) {
            // The counter doubles as the run-once guard: while it is 0 the search repeats, and
            // after the first dropper is found it stops. The chance is set before the kills are
            // counted, so the number of drops does not hang on luck.
            for (auto* dropper : Smeltry::FindObjectsOfType<Gameplay::Enemies::ZombieLootDropper>(true)) {
                dropper->currencyDropChance = 1.0f;
                ++droppers;
            }
        }
        // Has to be read before TrackWoken runs, so that the loop below covers just the additions.
        // If the list held 3 walkers and 3 more register, it visits indexes 3 to 5, and each
        // walker gets one listener.
        const std::size_t before = woken.size();
        // The opening's two fights; the lower yard's, past the elevator, has a scenario of its own.
        const auto* movement = SessionService<Gameplay::PlayerMovementService>();
        const auto* node = movement != nullptr ? movement->CurrentNode() : nullptr;
        const std::string at = node != nullptr ? node->GetTrellin()->Name() : "";
        // At other nodes nothing is added and the loop below is empty, so fights elsewhere do not
        // enter the counts.
        if (at == "Crossroads" || at == "QuarryGate") TrackWoken(woken);
        for (std::size_t i = before; i < woken.size(); ++i) {
            ZombieRig* rig = woken[i].Get();
            Gameplay::Enemies::ZombieHealth* health = rig->Logic()->Health();
            // Looked at on the next frame (a pickup waits hidden a moment before it bursts out): a walker's
            // own kill listeners (its death, its drop, its health bar) join when it first wakes, which is
            // after this one.
            kills.push_back(health->OnKilled.Add(health, [&killed, ref = Smeltry::Ref<ZombieRig>(rig)](
                                                             const Gameplay::Damage::ZombieDamageInfo& info) {
                // Only queues the kill and looks at nothing else, since the drop and the fall have
                // yet to begin.
                killed.push_back(
                    {ref, ref->Visual()->ZombieHeadTransform()->Position(), info.IsBulletDamage});
            }));
        }
        for (const Kill& kill : killed) {
            ZombieRig* dead = kill.rig.Get();
            // A walker that is already gone is skipped in all the tallies, so it shows up as a
            // count below 8.
            if (dead == nullptr) continue;
            killedByRounds += kill.byRound ? 1 : 0;
            const auto& action = dead->AnimationSystem()->LayerLookup(Layers::ACTION_LAYER);
            // A placeholder is stored when no group is playing, so there is still one entry per
            // examined kill and the name check reports it.
            falls.push_back(action.CurrentAnimationGroup() != nullptr ? action.CurrentAnimationGroup()->Name()
                                                                      : std::string("none"));
            for (const auto* loot : Smeltry::FindObjectsOfType<Gameplay::Loot::CurrencyLootNode>(true)) {
                const glm::vec3 at = loot->GetTransform()->Position();
                // Counts a pickup less than 0.5 from the head on the ground plane and no more than
                // 0.5 below it. For a head at height 1.6, a pickup 0.3 to the side at height 1.5
                // counts, while one lying at height 0 does not. There is no upper limit, as a
                // pickup may burst upwards.
                dropsAtTheHead +=
                    glm::distance(glm::vec2(at.x, at.z), glm::vec2(kill.head.x, kill.head.z)) < 0.5f &&
                            at.y > kill.head.y - 0.5f
                        ? 1
                        : 0;
            }
            // Adds one when no health bar is found under the dead walker any more, meaning it has
            // been detached. Where the bar went is not checked.
            barsLeft += dead->GetTrellin()->GetComponentInChildren<Gameplay::UI::Gameplay::ZombieHealthBar>(
                            true) == nullptr
                            ? 1
                            : 0;
        }
        // Without this the same kills would be tallied again on the next pass.
        killed.clear();
        // The last value read is kept once the service has gone with the session.
        if (const auto* health = SessionService<Gameplay::PlayerHealthService>())
            hitPointsAtTheEnd = health->CurrentHitPoints();
    });

    ASSERT_TRUE(reached) << ::testing::PrintToString(log.Errors());
    EXPECT_EQ(exitCode, 0) << ::testing::PrintToString(log.Errors());
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    // Counts droppers throughout the loaded stretches, so it is larger than the 8 walkers followed
    // here.
    EXPECT_EQ(droppers, 21) << "every zombie of the Quarry's stretches carries one";
    EXPECT_EQ(woken.size(), 8u) << "six at the crossroads in two waves, two at the gate";
    // Kills from another kind of damage are examined as well but not counted here, so each of the
    // 8 has to come from a bullet.
    EXPECT_EQ(killedByRounds, 8);
    EXPECT_EQ(falls.size(), 8u);
    for (const std::string& fall : falls) EXPECT_EQ(fall, "Walker_Death_Head_Group") << "shot in the head";
    // Exact, so a missing drop and a second one beside a head both fail.
    EXPECT_EQ(dropsAtTheHead, 8) << "one pickup where each head was";
    EXPECT_EQ(barsLeft, 8) << "each health bar stays where its walker fell";
    EXPECT_EQ(hitPointsAtTheEnd, 1) << "no walker got its swing in, no projectile reached the player";
    EXPECT_TRUE(Logged("The fight at Crossroads is cleared"));
    EXPECT_TRUE(Logged("The fight at QuarryGate is cleared"));
    EXPECT_TRUE(Logged("The fight at Entry is cleared"));
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->endMissionReason, Gameplay::EndMissionReason::Completed);
}

// The default run as the runner plays it: the crossroads is cleared while the pistol's magazine is
// out, and the reload ends there, before the walk on, so at the gate no walker closes in far enough
// to begin its swing and the run ends Completed at its summary.
TEST_F(CombatEncounterScenarioTest, InTheDefaultRunTheReloadEndsBeforeTheGateAndNoWalkerGetsToSwing) {
    std::vector<Smeltry::Ref<ZombieRig>> woken;
    std::vector<std::string> swingers;
    int hitPointsAtTheEnd = -1;
    RunOptions options = Options("QuarryMission.json");
    const bool reached = PlayToSummary(options, [&] {
        // Runs at every node here, unlike in the marksman test, so a swing in any of the fights is
        // noticed. The drop chance is left as the content sets it.
        TrackWoken(woken);
        for (const auto& ref : woken) {
            const ZombieRig* rig = ref.Get();
            // Dead walkers are left out, so whatever state one keeps after its death is not read
            // as a swing.
            if (rig == nullptr || rig->Data().IsDead()) continue;
            const auto* state = rig->StateController()->State();
            const std::string& name = rig->GetTrellin()->Name();
            // The state is checked for null before its name is read, and a name is added once
            // however many passes the swing lasts.
            if (state != nullptr && state->StateName() == "Attack" &&
                std::find(swingers.begin(), swingers.end(), name) == swingers.end())
                swingers.push_back(name);
        }
        if (const auto* health = SessionService<Gameplay::PlayerHealthService>())
            hitPointsAtTheEnd = health->CurrentHitPoints();
    });

    ASSERT_TRUE(reached) << ::testing::PrintToString(log.Errors());
    EXPECT_EQ(exitCode, 0) << ::testing::PrintToString(log.Errors());
    // Comparing a list of names instead of a flag makes a failure print which walkers swung.
    EXPECT_EQ(swingers, std::vector<std::string>{}) << "a reload carried to the gate let WalkerG swing";
    EXPECT_EQ(hitPointsAtTheEnd, 1);
    EXPECT_TRUE(Logged("The fight at QuarryGate is cleared"));
    EXPECT_TRUE(Logged("The mission ended: Completed"));
    // Guards the dereference on the next line.
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->endMissionReason, Gameplay::EndMissionReason::Completed);
}

}  // namespace
}  // namespace Grimhollow
