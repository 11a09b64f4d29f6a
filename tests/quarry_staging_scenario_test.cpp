/*
 * Watches a whole mission from a per-frame callback and checks what the stage shows at each place
 * the player stops. The fixture steps the run and calls the lambda after every frame; the lambda
 * finds the scene's objects and services anew each time and writes what it sees into locals.
 * Sounds, the elevator and the pause menu are sampled on every frame, and the rest only while the
 * player stands still on a node. The expectations follow once the fixture has ended the run and
 * stored its summary and exit code.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "app/scripted_mission_player.h"
#include "app/scripted_player.h"
#include "combat/enemies/zombie_rig.h"
#include "core/loading/scene_loader.h"
#include "core/save/end_mission_reason.h"
#include "core/save/mission_summary_info.h"
#include "core/save/save_game_data.h"
#include "engine/app/application.h"
#include "engine/audio/audio_engine.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/di/dependency_container.h"
#include "ingame_ui/pause/pause_menu_invoker.h"
#include "mission/flow/combat_service.h"
#include "mission/flow/mission_timer_service.h"
#include "mission/level/sequential_level_controller.h"
#include "mission/navigation/nav_node.h"
#include "mission/navigation/nav_node_visualizer.h"
#include "mission/navigation/player_movement_service.h"
#include "mission/session/game_session.h"
#include "mission/world/culling_group.h"
#include "mission/world/elevator.h"
#include "tests/quarry_play_fixture.h"

namespace Grimhollow {
namespace {

namespace fs = std::filesystem;

// The landing page's logos and questions and the whole Quarry to its summary.
constexpr int kStagingMaxFrames = 72 * 110;

// Finds a service of the running session by its type. The result is null while there is no
// controller or session, as on the landing page, so callers test it before use.
template <class T>
T* StagingService() {
    const auto* controller = Smeltry::FindObjectOfType<Gameplay::SequentialLevelController>();
    Gameplay::GameSession* session = controller != nullptr ? controller->Session() : nullptr;
    return session != nullptr ? session->DependencyContainer().GetDependency<T>() : nullptr;
}

// A prop of the stage by its object's name: each the staging lights up carries a renderer.
const Smeltry::Trellin* StagingProp(const std::string& name) {
    // Searches through renderers, so an object without one is not found whatever its name. The
    // first match wins.
    for (const auto* renderer : Smeltry::FindObjectsOfType<Smeltry::Renderer>(true)) {
        if (renderer->GetTrellin()->Name() == name) return renderer->GetTrellin();
    }
    return nullptr;
}

// Where the player stands: the stretch's name before the node's ("Pit/Entry"), or the node's alone
// on the phase scene's own nodes.
std::string StagingPlace(const Gameplay::NavNodes::NavNode& node) {
    // A node without a parent gets an empty stretch and so goes by its own name. An "Entry" below
    // "Pit" becomes "Pit/Entry", which keeps it apart from the "Entry" of another stretch.
    const Smeltry::Transform* parent = node.GetTransform()->Parent();
    const std::string stretch = parent != nullptr ? parent->GetTrellin()->Name() : std::string();
    const std::string name = node.GetTrellin()->Name();
    return stretch == "Quarry_Phase1" || stretch.empty() ? name : stretch + "/" + name;
}

// The story Quarry played by the bundled script and the runner's marksman on a new save: what each
// stretch's node actions put on stage as the player goes.
class ActionSequenceScenarioTest : public Testing::QuarryPlayFixture {
  protected:
    ActionSequenceScenarioTest()
        : QuarryPlayFixture("grimhollow_staging", kStagingMaxFrames, GRIMHOLLOW_SOURCE_DIR) {}
};

// The flags declared first differ in how they are fed: those set with |= remember a single good
// frame, while those set with = keep the last sample taken at their place. Each starts at the
// value its expectation rejects, so a place the player never stopped at fails the test.
// `routeLineInThePit` therefore starts as true.
TEST_F(ActionSequenceScenarioTest, TheQuarrysStretchesSwitchTheirAreasAndStageTheirStepsAsThePlayerGoes) {
    Smeltry::Subscriptions heard;
    bool listening = false;
    bool riding = false;
    std::set<bool> pauseAllowedOnTheRide;
    std::map<std::string, std::set<std::string>> areasOn;
    std::set<Smeltry::AudioId> posted;
    std::map<std::string, Smeltry::AudioId> lines;
    bool signUpAtTheCrossroads = false;
    bool yardOnStageFromTheCabin = false;
    bool lampsOnInThePit = false;
    bool routeLineInThePit = true;
    float pitExitSlidTo = 0.0f;
    bool clockStoppedAtTheShedsExit = false;
    const bool reached = PlayToSummary([&] {
        // Empties the engine's record after copying it, so each frame reads only what was posted
        // since the last one. `posted` gathers the ids for the whole run.
        for (const auto& entry : Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::Posted))
            posted.insert(entry.id);
        Smeltry::AudioEngine::ClearRecord();
        auto* elevator = Smeltry::FindObjectOfType<Gameplay::Elevator>();
        // The elevator appears only once its scene is loaded, and this callback runs on every
        // frame, so the flag keeps the handlers from being added again.
        if (!listening && elevator != nullptr) {
            listening = true;
            heard.Add(elevator->OnFrontDoorFinishedClosing.Add(elevator, [&riding] { riding = true; }));
            heard.Add(elevator->OnFloorReached.Add(elevator, [&riding] { riding = false; }));
        }
        // Gathers the distinct answers given between the front door's closing and the floor being
        // reached.
        if (const auto* invoker = Smeltry::FindObjectOfType<Gameplay::UI::PauseMenu::PauseMenuInvoker>();
            invoker != nullptr && riding)
            pauseAllowedOnTheRide.insert(invoker->AllowPause());
        auto* movement = StagingService<Gameplay::PlayerMovementService>();
        const Gameplay::NavNodes::NavNode* node = movement != nullptr ? movement->CurrentNode() : nullptr;
        // Leaves only this frame's callback. Whatever must also be seen on the move, such as the
        // ride and the posted sounds, has to stay above this line. The null test comes first and
        // also covers a missing movement service, for which `node` is null.
        if (node == nullptr || movement->IsMoving()) return;
        const std::string at = StagingPlace(*node);
        // Looked up once, at the first stop. An event the engine does not know is stored as 0, so
        // the map is filled either way and the lookup is not repeated.
        if (lines.empty()) {
            for (const char* line :
                 {"PLAY_DIA_QUILLMERE_PIT_THROWER_01", "PLAY_DIA_QUILLMERE_THROWER_PAYBACK_01",
                  "PLAY_DIA_QUILLMERE_GATE_HEADS_01", "PLAY_DIA_QUILLMERE_HEAD_OFF_01",
                  "PLAY_DIA_QUILLMERE_QUARRY_CLEAR_01", "PLAY_DIA_QUILLMERE_QUARRY_CLEAR_02",
                  "PLAY_DIA_QUILLMERE_QUARRY_CLEAR_03"})
                lines[line] = Smeltry::AudioEngine::EventId(line).value_or(0);
        }
        // Adds up the active scenery over all frames spent at a place, so an area that shows there
        // for even one frame too many ends up in the set.
        for (const auto* area : Smeltry::FindObjectsOfType<Gameplay::NavNodes::CullingGroup>(true)) {
            for (const auto& attached : area->attachedObjects) {
                const Smeltry::Trellin* scenery = attached.Get();
                if (scenery != nullptr && scenery->ActiveSelf()) areasOn[at].insert(scenery->Name());
            }
        }
        if (at == "Crossroads") {
            const Smeltry::Trellin* sign = StagingProp("WarningSign");
            signUpAtTheCrossroads |= sign != nullptr && sign->ActiveSelf();
        }
        auto* combat = StagingService<Gameplay::CombatService>();
        if (at == "Elevator/Entry") {
            for (const auto* rig : Smeltry::FindObjectsOfType<Gameplay::Enemies::ZombieRig>()) {
                // Counts only while the combat service exists and lists no enemies: the walker
                // must already stand there before any fight has begun.
                yardOnStageFromTheCabin |= rig->GetTrellin()->Name() == "WalkerY1" && combat != nullptr &&
                                           combat->EnemiesInCombat().empty();
            }
        }
        if (at == "Pit/Entry") {
            const Smeltry::Trellin* lamp = StagingProp("LampA");
            lampsOnInThePit |= lamp != nullptr && lamp->ActiveSelf();
            // A node without a visualizer counts as drawing no route line.
            routeLineInThePit =
                node->Visualizer() != nullptr && node->Visualizer()->ShouldRenderConnections();
        }
        // Overwritten on each frame the player stands here, so the value left is the node's
        // position at the last of them.
        if (at == "Pit/Exit") pitExitSlidTo = node->GetTransform()->Position().z;
        if (const auto* timer = StagingService<Gameplay::MissionTimerService>(); at == "Shed/Exit" && timer)
            clockStoppedAtTheShedsExit = !timer->IsTimerRunning();
    });

    // Comes first because the fixture fills in `summary` only for a run that reached it.
    ASSERT_TRUE(reached) << ::testing::PrintToString(log.Errors());
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->endMissionReason, Gameplay::EndMissionReason::Completed);

    // Each stretch shows its own area and only that one.
    const std::map<std::string, std::set<std::string>> areas{
        {"Crossroads", {"Opening"}}, {"QuarryGate", {"Opening"}}, {"Elevator/Yard", {"Yard"}},
        {"Pit/Entry", {"Pit"}},      {"Pit/Exit", {"Pit"}},       {"Shed/Entry", {"Shed"}},
        {"Shed/Exit", {"Shed"}}};
    // A place that was never visited yields an empty set from operator[], which differs from every
    // expected one, so this also proves that the player stopped at each place listed.
    for (const auto& [place, expected] : areas) EXPECT_EQ(areasOn[place], expected) << place;
    EXPECT_TRUE(signUpAtTheCrossroads) << "a mission new to the save puts up the warning sign";

    // The set must hold exactly `false`: a single `true` fails, and so does an empty set, which
    // would mean the menu was never asked during a ride.
    EXPECT_EQ(pauseAllowedOnTheRide, (std::set<bool>{false})) << "no pausing while the cabin moves";
    // Read after the run has ended, so this is the fog colour the mission left behind.
    const Smeltry::Color fog = Smeltry::RenderSettings::fogColor();
    EXPECT_NEAR(fog.r, 0.36f, 1e-4f);
    EXPECT_NEAR(fog.b, 0.26f, 1e-4f);

    EXPECT_TRUE(yardOnStageFromTheCabin) << "the yard's first walkers stand there as the cabin comes down";
    EXPECT_TRUE(lampsOnInThePit);
    EXPECT_FALSE(routeLineInThePit) << "the pit's way out is taken for the player";
    EXPECT_NEAR(pitExitSlidTo, 60.0f, 0.01f) << "the pit's exit slid up the ramp with the player";
    EXPECT_TRUE(clockStoppedAtTheShedsExit);

    // The thrower named on the ride and its kill, a head shot off at the gate and one parting line.
    ASSERT_EQ(lines.size(), 7u);
    for (const char* line : {"PLAY_DIA_QUILLMERE_PIT_THROWER_01", "PLAY_DIA_QUILLMERE_GATE_HEADS_01",
                             "PLAY_DIA_QUILLMERE_HEAD_OFF_01"}) {
        // Tells an event the engine does not know, stored as 0, from one that is known but was
        // never posted, which the next check catches.
        EXPECT_NE(lines[line], 0u) << line;
        // `posted` is a set, so 1 means the line was heard at least once, not that it was heard
        // only once.
        EXPECT_EQ(posted.count(lines[line]), 1u) << line;
    }
    // Any one of the three lines will do, but not two different ones: with only the second posted
    // the sum is 0 + 1 + 0 = 1, with the first and third it is 2.
    int parting = 0;
    for (const char* line : {"PLAY_DIA_QUILLMERE_QUARRY_CLEAR_01", "PLAY_DIA_QUILLMERE_QUARRY_CLEAR_02",
                             "PLAY_DIA_QUILLMERE_QUARRY_CLEAR_03"})
        parting += static_cast<int>(posted.count(lines[line]));
    EXPECT_EQ(parting, 1);
}

}  // namespace
}  // namespace Grimhollow
