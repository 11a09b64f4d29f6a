#pragma once

#include "core/save/mission_data.h"
#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "foundation/di/i_dependency_destruction_handler.h"
#include "mission/flow/checkpoint_info.h"
#include "mission/session/i_update_receiver.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Config {
class MissionConfig;
}

namespace Grimhollow::Dialogue {
class GameplayDialogueService;
}

namespace Grimhollow::Gameplay::CoolShots {
class CoolShotService;
}

namespace Grimhollow::Gameplay {

class EndMissionService;
class IPlayerHeadAccessService;
class MissionConfigAccessService;
class TimeService;

// The mission's clock. It measures the run in scaled game time (what ranks and boards use) and in
// real time beside it, records the checkpoint splits against the player's best run, and in an arcade
// level counts the run's remaining time down with three warnings before it runs out.
class MissionTimerService final : public Smeltry::Object,
                                  public IUpdateReceiver,
                                  public Sockwell::IDependencyDestructionHandler {
    SMELTRY_TYPE(MissionTimerService, Smeltry::Object)

  public:
    static constexpr float FIRST_WARNING_TIME = 30.0f;
    static constexpr float SECOND_WARNING_TIME = 15.0f;
    static constexpr float THIRD_WARNING_TIME = 5.0f;

    static void Describe(Smeltry::TypeBuilder<MissionTimerService>& t);

    // Starts the clock, which from now on stops while the game is paused and runs again when it
    // resumes, whatever stopped it before the pause.
    void StartTimer();
    // A run that starts at the stored checkpoint node: the clock starts as StartTimer does (the run
    // counts as started), already at `seconds`, the time the run stands at when it comes back there.
    void StartTimerFrom(float seconds);
    // The time a run resumed at the mission's stored checkpoint starts from: the best stored run's
    // split at its last checkpoint, or 0 when no finished run stored one.
    static float CheckpointResumeTime(Config::MissionConfig* missionConfig);
    void PauseTimer() { isTimerRunning = false; }
    void UnpauseTimer() { isTimerRunning = true; }
    // Appends this run's split and tells the checkpoint display how it compares with the best run.
    void ReportCheckpoint(Config::MissionConfig* missionConfig, float displayDuration, bool enableDialogues);
    // The player's best stored run of the mission (its splits dropped first when the mission's
    // checkpoints changed since); an empty one when there is none.
    static Save::MissionTime GetBestTime(Config::MissionConfig* missionConfig);
    // Fixes this run's final time; in an arcade level the time is also taken off the run's countdown.
    void NotifyCompletion();
    // A time bonus (negative) or penalty (positive), at once, running or not. The clock never goes
    // below 0: a bonus larger than the time run so far leaves 0.
    void AdjustElapsedTime(float seconds);

    void Update() override;
    void HandleDependenciesDestroyed() override;

    bool IsTimerRunning() const { return isTimerRunning; }
    float TimeElapsed() const { return timeElapsed; }
    float UnscaledTimeElapsed() const { return unscaledTimeElapsed; }
    const Save::MissionTime& MissionTime() const { return missionTime; }

    Smeltry::Event<const CheckpointInfo&> OnCheckpointReached;
    Smeltry::Event<> OnTimerStarted;

  private:
    void UpdateArcadeCountdown();
    void TimeOut();
    Smeltry::Task<> EndMissionAfterTimeOut();
    Smeltry::Trellin* PlayerHeadObject() const;
    void SubscribeToPause();
    void UnsubscribeFromPause();

    Smeltry::Ref<MissionConfigAccessService> missionConfigAccessService;
    Smeltry::Ref<EndMissionService> endMissionService;
    Smeltry::Ref<TimeService> timeService;
    Smeltry::Ref<CoolShots::CoolShotService> coolShotService;
    Smeltry::Ref<IPlayerHeadAccessService> playerHeadAccessService;
    Smeltry::Ref<Dialogue::GameplayDialogueService> gameplayDialogueService;
    bool isArcadeMode = false;
    bool hasFirstTimeWarningPlayed = false;
    bool hasSecondTimeWarningPlayed = false;
    bool hasThirdTimeWarningPlayed = false;
    float arcadeModeRemainingTime = 0.0f;
    bool isTimerRunning = false;
    float timeElapsed = 0.0f;
    float unscaledTimeElapsed = 0.0f;
    Save::MissionTime missionTime;
    // The time service heard, so that a second subscribe to the same one is passed over.
    Smeltry::Ref<TimeService> pauseSource;
    Smeltry::Subscriptions pauseSubscriptions;
};

}  // namespace Grimhollow::Gameplay
