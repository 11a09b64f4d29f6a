/*
 * Plays one mission through with no one at the controls and turns the outcome into an exit code. A
 * run is begun, then each pass of the loop steps the engine, ticks the mission player and asks a
 * watch whether the summary has come or can no longer come. The watch moves through its stages in
 * one direction and gives a reason as text when it sees no way on; an empty text means keep going.
 * That text, or one for a quit or a spent frame limit, decides between success and failure once
 * the run has been ended.
 */
#include "app/scripted_player.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/aiming_script_provider.h"
#include "app/frame_stats.h"
#include "app/scripted_mission_player.h"
#include "app/type_report.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_rig.h"
#include "core/loading/scene_loader.h"
#include "engine/app/application.h"
#include "engine/data/content_paths.h"
#include "engine/object/debug.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/trellin.h"
#include "foundation/di/dependency_container.h"
#include "hub/landing_page_entry_point.h"
#include "mission/flow/combat_service.h"
#include "mission/level/sequential_level_controller.h"
#include "mission/navigation/nav_node.h"
#include "mission/navigation/player_movement_service.h"
#include "mission/session/game_session.h"

namespace Grimhollow::App {

namespace {

// The mission's longest stretch without a new scene, a move or a hit (the Quarry's lesson takes
// about fifteen seconds) with room to spare: a game that stands this long is stuck.
constexpr int kStallFrames = 72 * 30;

// The old hash is shifted into the new one, so the order of the calls counts: the same values
// mixed in another order give another result.
void HashIn(std::size_t& hash, std::size_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
}

// Watches the game on the scripted player's behalf: the stage it waits for, and whether the game
// fell back or stopped moving on, in which case the summary will never come.
class ScriptedRunWatch {
  public:
    // Names what is still awaited, not where the game is: MissionScene means the landing page is
    // done with and the scene has yet to come up.
    enum class Stage { LandingPage, MissionScene, Summary, Reached };

    static const char* Name(Stage stage) {
        switch (stage) {
            case Stage::LandingPage:
                return "the landing page";
            case Stage::MissionScene:
                return "the mission's scene";
            case Stage::Summary:
            case Stage::Reached:
                break;
        }
        return "the mission's summary";
    }

    Stage Waiting() const { return stage; }

    // After each frame; empty while the summary can still come, else why it cannot.
    std::string Check() {
        const bool changing = Core::Loading::SceneLoader::IsChangingScene();
        const bool landing = Smeltry::FindObjectOfType<Hub::LandingPageEntryPoint>(true) != nullptr;
        const auto* controller = Smeltry::FindObjectOfType<Gameplay::SequentialLevelController>(true);
        // Latched, so that a controller missing later can be told from one that has not come yet.
        missionBegun |= controller != nullptr;
        // A controller is proof enough by itself, so a run that never shows the landing page gets
        // past this stage too. The stage tests follow one another without else, so one frame can
        // pass several.
        if (stage == Stage::LandingPage && ((landing && !changing) || controller != nullptr))
            stage = Stage::MissionScene;
        if (stage == Stage::MissionScene && controller != nullptr && !changing &&
            controller->CurrentPhaseEntryPoint() != nullptr && controller->Session() != nullptr &&
            controller->Session()->IsInitialized())
            stage = Stage::Summary;
        // Returns ahead of the tests below: once the summary is reached, a vanished controller or
        // a quiet game is no failure.
        if (stage == Stage::Summary && Gameplay::ScriptedMissionPlayer::IsSummaryReached()) {
            stage = Stage::Reached;
            return {};
        }
        // The stage moves on while the landing page still stands. Only a frame without the page
        // sets this flag, or the page waiting to be left would be taken for a fall back to it.
        if (stage != Stage::LandingPage && !landing) leftLandingPage = true;
        if (!changing && leftLandingPage && landing) return "the game fell back to the landing page";
        if (!changing && missionBegun && controller == nullptr)
            return "the mission stopped without its summary";

        const std::size_t now = Signature(changing, controller);
        // Counts unchanged frames in a row. With kStallFrames at 72 * 30 = 2160, the 2160th one
        // gives up and the message says 30 s; a single change starts the count again.
        if (now != signature) {
            signature = now;
            still = 0;
        } else if (++still >= kStallFrames) {
            return "nothing has moved on for " + std::to_string(kStallFrames / 72) + " s";
        }
        return {};
    }

  private:
    // What changes as a game moves on: the stage, the scenes, where the player stands, the fight.
    std::size_t Signature(bool changing, const Gameplay::SequentialLevelController* controller) const {
        std::size_t hash = static_cast<std::size_t>(stage);
        HashIn(hash, changing ? 1 : 0);
        HashIn(hash, static_cast<std::size_t>(Smeltry::SceneManager::SceneCount()));
        HashIn(hash, static_cast<std::size_t>(Smeltry::SceneManager::GetActiveScene().Handle()));
        const Gameplay::GameSession* session = controller != nullptr ? controller->Session() : nullptr;
        // Without a session only the stage, the change flag and the scenes count, so a landing
        // page that stands unchanged runs into the stall limit as well.
        if (session == nullptr) return hash;
        const auto& services = session->DependencyContainer();
        if (const auto* movement = services.GetDependency<Gameplay::PlayerMovementService>()) {
            const Gameplay::NavNodes::NavNode* node = movement->CurrentNode();
            HashIn(hash, std::hash<std::string>{}(node != nullptr ? node->Guid() : std::string()));
            HashIn(hash, movement->IsMoving() ? 1 : 0);
        }
        if (const auto* combat = services.GetDependency<Gameplay::CombatService>()) {
            HashIn(hash, combat->EnemiesInCombat().size());
            for (const auto& zombie : combat->EnemiesInCombat()) {
                const auto* health =
                    zombie.Get() != nullptr
                        ? zombie->GetTrellin()->GetComponentInChildren<Gameplay::Enemies::ZombieHealth>(true)
                        : nullptr;
                // Each enemy's health goes in, so a hit that kills no one still counts as
                // progress. The -1 keeps an entry without a health component apart from one at
                // zero health.
                HashIn(hash, std::hash<float>{}(health != nullptr ? health->CurrentHealth() : -1.0f));
            }
        }
        return hash;
    }

    Stage stage = Stage::LandingPage;
    bool leftLandingPage = false;
    bool missionBegun = false;
    std::size_t signature = 0;
    int still = 0;
};

}  // namespace

// The path is copied into the provider before the option is cleared. A second call therefore finds
// no script and leaves the provider as it is.
void UseRunnerInputScript(RunOptions& options) {
    if (options.inputScript.empty()) return;
    options.deviceProvider = [path = options.inputScript](int laterFrames) {
        return std::make_unique<AimingScriptProvider>(AimingScriptProvider::Load(path, laterFrames));
    };
    options.inputScript.clear();
}

int EndScriptedRun(const RunOptions& options, std::optional<FrameStats>& stats, bool gaveUp) {
    // The figures are taken out as a value first, because the reset below destroys the object they
    // come from.
    const std::optional<FrameStats::Summary> figures =
        stats ? std::optional(stats->Summarise()) : std::nullopt;
    // The counting stops before the shutdown, whose frees and last writes are no frame's.
    stats.reset();
    const int exitCode = EndRun();
    if (figures) std::cerr << FrameStats::Report(*figures) << std::flush;
    if (options.reportTypes) std::cerr << TypesContentNeverMadeReport() << std::flush;
    // Giving up outranks the run's own code, so a run that ended cleanly without its summary still
    // gives 1.
    return gaveUp ? 1 : exitCode;
}

int RunScriptedPlayer(RunOptions options) {
    if (options.mission.empty()) options.mission = kSampleMission;
    if (options.inputScript.empty()) {
        // Read once the run has set the content root: before that it is whatever the last run left.
        options.deviceProvider = [](int laterFrames) {
            return std::make_unique<AimingScriptProvider>(AimingScriptProvider::Load(
                (Smeltry::ContentPaths::Root() / kSampleInput).string(), laterFrames));
        };
    }
    // Does nothing when the sample script was chosen above, since inputScript is still empty then;
    // that provider stays in place.
    UseRunnerInputScript(options);
    if (!BeginRun(options)) return 1;
    // Made only after the run has begun, so the start-up is not counted.
    std::optional<FrameStats> stats;
    if (options.stats) stats.emplace();
    Gameplay::ScriptedMissionPlayer player;
    ScriptedRunWatch watch;
    std::string givenUp;
    int ran = 0;
    try {
        // Without a frame limit only a quit, the summary or the watch ends the loop. A limit of 0
        // steps no frame and is reported as "its 0 frames ran out".
        while (!Smeltry::Application::IsQuitRequested() && (!options.frames || ran < *options.frames)) {
            if (stats) stats->BeginFrame();
            Smeltry::Application::Step();
            if (stats) stats->EndFrame();
            ++ran;
            // Ticked outside the measured span, which covers the engine's step alone, and ahead of
            // the watch, which then judges the state this tick leaves.
            player.Tick();
            givenUp = watch.Check();
            if (!givenUp.empty() || watch.Waiting() == ScriptedRunWatch::Stage::Reached) break;
        }
        const char* waitedFor = ScriptedRunWatch::Name(watch.Waiting());
        // Asked before the quit, so a quit requested in the very frame that reaches the summary
        // still counts as success. A reason the watch gave is likewise kept over a quit.
        if (watch.Waiting() == ScriptedRunWatch::Stage::Reached) {
            Smeltry::Debug::Log("The scripted player reached the mission's summary");
        } else if (givenUp.empty() && Smeltry::Application::IsQuitRequested()) {
            givenUp = "the game quit";
        } else if (givenUp.empty()) {
            givenUp = "its " + std::to_string(ran) + " frames ran out";
        }
        if (!givenUp.empty())
            Smeltry::Debug::LogError("The scripted player gave up waiting for " + std::string(waitedFor) +
                                     ": " + givenUp);
        Smeltry::Debug::Log("Ran " + std::to_string(ran) + " frames");
    } catch (const std::exception& e) {
        Smeltry::Debug::LogException(e);
        // Still ends the run after an exception, but its code is dropped for 1 and no figures are
        // printed.
        EndRun();
        return 1;
    }
    return EndScriptedRun(options, stats, !givenUp.empty());
}

}  // namespace Grimhollow::App
