#pragma once

#include <functional>
#include <memory>

#include "core/config/mission_config.h"
#include "core/save/current_session_data.h"
#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "mission/session/i_session_ended_event_receiver.h"

namespace Grimhollow::Gameplay {

class EndMissionService;
class GameSession;
class GameplayPlayerRig;
class MissionPhaseEntryPoint;
class MissionTimerService;

// Runs one mission: leaves the previous scene behind the black screen, loads the player's rig with
// the mission's loadout, builds the mission's session, loads the first phase, starts the player at
// its first node or the stored checkpoint, and turns the phase's completion into the end of the
// mission. It forwards the frames to the session while the session runs, and goes, with the rig,
// once the session has ended and been destroyed.
class SequentialLevelController : public Smeltry::Cogwork, public ISessionEndedEventReceiver {
    SMELTRY_TYPE(SequentialLevelController, Smeltry::Cogwork)

  public:
    static constexpr const char* kObjectName = "LevelController";
    static constexpr const char* kStartFailedMessage = "The mission could not start: ";
    static constexpr const char* kNoMissionConfigMessage = "there is no mission configuration to play";
    static constexpr const char* kNoPhaseMessage = "the mission has no phase to play";

    static void Describe(Smeltry::TypeBuilder<SequentialLevelController>&) {}
    static SequentialLevelController* Create();

    SequentialLevelController();
    ~SequentialLevelController() override;

    Smeltry::Task<> Init(Smeltry::Ref<Config::MissionConfig> levelConfig,
                         std::function<void()> cleanupHandler);
    // The same for a phase whose scenes are already loaded.
    Smeltry::Task<> InitPreloadedAsync(Smeltry::Ref<Config::MissionConfig> levelConfig);

    void HandleSessionEnd() override;

    GameSession* Session() const { return gameSession.get(); }
    GameplayPlayerRig* PlayerRig() const { return playerRig.Get(); }
    MissionPhaseEntryPoint* CurrentPhaseEntryPoint() const { return currentPhaseEntryPoint.Get(); }
    // The mission this controller plays.
    Config::MissionConfig* MissionConfig() const { return missionConfig.Get(); }
    Tarsk::SceneMagic::SceneConfig* CurrentPhaseSceneConfig();

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    Smeltry::Task<> SetUpRigAndSession();
    Smeltry::Task<> InitializePhase();
    void StartSession();
    void HandlePhaseCompleted();
    void HandleMissionEnded(LevelSummary::MissionSummaryInfo& summary);
    bool IsSessionDestroyed() const;
    void DestroyPlayerRig();

    Config::MissionConfig::SceneConfigs phases;
    bool hasPhases = false;
    int currentPhaseIndex = 0;
    Smeltry::Ref<Config::MissionConfig> missionConfig;
    std::unique_ptr<GameSession> gameSession;
    Smeltry::Ref<MissionPhaseEntryPoint> currentPhaseEntryPoint;
    Smeltry::Ref<GameplayPlayerRig> playerRig;
    Smeltry::Ref<MissionTimerService> missionTimerService;
    Smeltry::Ref<EndMissionService> endMissionService;
    Smeltry::Subscription phaseCompleted;
    Smeltry::Subscription missionEnded;
    bool hasSessionEnded = false;
};

}  // namespace Grimhollow::Gameplay
