/*
 * Declares scene components that a node runs as actions, each pairing a Cogwork base with an
 * action interface. Describe makes the members known to the type registry, which is why the
 * references and settings are public, while subscriptions and helper steps stay private.
 * DelayAction alone is asynchronous and hands its caller a task to wait on; the others return from
 * Exec directly, though EndPhaseAction and ReturnToHubAction leave work running behind them.
 * Actions that listen for events keep the subscriptions as members, so that a later step can drop
 * them.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/config/vellum_dropdowns.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/renderer.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"
#include "foundation/actions/i_action.h"
#include "foundation/di/i_dependency_destruction_handler.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"

namespace VORN::Tween {
class AnimationCollection;
}
namespace Grimhollow::Gameplay {
class EndMissionService;
class EndSessionService;
class IPlayerHeadAccessService;
class IPlayerPauseMenuInvokerAccessService;
class MissionConfigAccessService;
class MissionPhaseEntryPoint;
class MissionTimerService;
class PlayerHealthService;
}  // namespace Grimhollow::Gameplay
namespace Grimhollow::Gameplay::UI {
class MissionEndGui;
}
namespace Grimhollow::Gameplay::NavNodes {
class NavNode;
}

// The node actions that drive a mission's flow: its clock and checkpoints, the end of a phase, the
// way back to the hub, practice runs, the currency gate, scenery by progress, pausing, waits, logs.
namespace Grimhollow::Gameplay::NavNodes::Actions {

using Tarsk::Utils::AsyncActions::ActionContext;

// Starts the mission clock; it shares the injected timer service with PauseMissionTimer and
// RecordCheckpoint, and does nothing without it.
class StartMissionTimer : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(StartMissionTimer, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<StartMissionTimer>& t);
    void Exec(ActionContext& context) override;

    Smeltry::Ref<MissionTimerService> missionTimerService;
};

class PauseMissionTimer : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(PauseMissionTimer, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<PauseMissionTimer>& t);
    void Exec(ActionContext& context) override;

    Smeltry::Ref<MissionTimerService> missionTimerService;
};

// A split of the run; none once the player has died in this session.
class RecordCheckpoint : public Smeltry::Cogwork,
                         public Tarsk::Utils::AsyncActions::IAction,
                         public Sockwell::IDependencyInjectionCompleteHandler {
    SMELTRY_TYPE(RecordCheckpoint, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<RecordCheckpoint>& t);
    void Exec(ActionContext& context) override;
    void HandleDependencyInjectionComplete() override;

    Smeltry::Ref<MissionConfigAccessService> missionConfigAccessService;
    Smeltry::Ref<MissionTimerService> missionTimerService;
    Smeltry::Ref<PlayerHealthService> playerHealthService;
    float displayDuration = 2.5f;
    bool enableCheckpointDialogues = true;
    // Set by the first death reported after injection; from then on Exec returns before it reaches
    // the timer.
    bool playerWasKilled = false;

  private:
    // Held so that the handler can remove itself once the first death is recorded.
    Smeltry::Subscription playerKilled;
};

// The last node of a phase: plays the stage-complete captions, then ends the phase unless the
// mission has already ended meanwhile (the player died during the captions).
class EndPhaseAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(EndPhaseAction, Smeltry::Cogwork)

  public:
    // Name of the shader property that the caption sequence animates; the space's material must
    // expose it for the fade to show.
    static constexpr const char* kAbstractSpaceProperty = "_Alpha_Clip";

    static void Describe(Smeltry::TypeBuilder<EndPhaseAction>& t);
    void Exec(ActionContext& context) override;

    Smeltry::Ref<EndSessionService> endSessionService;
    Smeltry::Ref<IPlayerHeadAccessService> playerHeadAccessService;
    Smeltry::Ref<EndMissionService> endMissionService;
    Smeltry::Ref<MissionPhaseEntryPoint> missionPhaseEntryPoint;
    Smeltry::Ref<UI::MissionEndGui> missionEndGui;
    // Needed together with missionEndGui: if either is empty, the captions are skipped and the
    // phase ends after a short delay.
    Smeltry::Ref<Smeltry::Renderer> abstractSpace;
    // Stays null until Exec takes the caption route, so OnDestroy tests it before asking whether
    // it is playing.
    std::shared_ptr<VORN::Tween::AnimationCollection> endMissionAnimation;

  protected:
    void OnDestroy() override;

  private:
    Smeltry::Task<> EndPhaseAfterDelay();
    // Shared last step of both routes; it checks the session and the mission again before it
    // touches the entry point.
    void EndPhaseIfSessionRuns();
};

// Leaves the mission for the hub after a delay, provided the session can still be ended at that
// point. It also clears the practice mark that PracticeRunSetterAction may have set.
class ReturnToHubAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(ReturnToHubAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ReturnToHubAction>& t);
    void Exec(ActionContext& context) override;

    Smeltry::Ref<EndSessionService> endSessionService;
    Smeltry::Ref<EndMissionService> endMissionService;
    // Seconds on the scaled clock, so slowed game time stretches the wait.
    float delay = 0.25f;

  private:
    Smeltry::Task<> Return();
};

// A run through this node ends as practice, unless the player restarts or leaves from the pause menu.
class PracticeRunSetterAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(PracticeRunSetterAction, Smeltry::Cogwork)

  public:
    // Empty because the class has no injected services or editable fields; the subscriptions are
    // runtime state.
    static void Describe(Smeltry::TypeBuilder<PracticeRunSetterAction>&) {}
    void Exec(ActionContext& context) override;

  protected:
    void OnDestroy() override;

  private:
    // Both subscriptions are filled only if a pause menu exists when Exec runs, and both are
    // released in OnDestroy.
    Smeltry::Subscription restart;
    Smeltry::Subscription exitToHub;
};

// The currency gate before a boss room: a free door into practice and a paid one into the room.
class PaywallAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(PaywallAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<PaywallAction>& t);
    void Exec(ActionContext& context) override;
    int EntryFee() const { return entryFee; }

    Smeltry::Ref<NavNode> freeDoorNode;
    Smeltry::Ref<NavNode> payDoorNode;
    // The practice exit and the boss room entrance are switched as a pair: entering free shows the
    // exit and hides the entrance, and paying does the opposite.
    Smeltry::Ref<NavNode> practiceExit;
    Smeltry::Ref<NavNode> bossRoomEntrance;
    // Kept as a positive amount; the payment step negates it when it adjusts the wallet.
    int entryFee = 100;
    Utils::VellumDropdowns::WiseEvent payEvent;

  private:
    void FreeEntry();
    void PayMoneyAndEnableBossRoom();
    void Unsubscribe();

    Smeltry::Subscription freeArrival;
    // Filled only when the wallet could cover the fee at the time Exec ran.
    Smeltry::Subscription payArrival;
};

// Switches a list of objects on or off when the mission's save entry is in a given state, for
// example to show scenery only while the mission is not completed.
class MissionProgressStateConditionalActivationAction : public Smeltry::Cogwork,
                                                        public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(MissionProgressStateConditionalActivationAction, Smeltry::Cogwork)

  public:
    // The numbers are fixed explicitly because the field is described as data; renumbering would
    // change the meaning of values already stored. A new state also needs its own case in Exec,
    // which throws on values it does not know.
    enum class MissionProgressState : std::int32_t { IsNew = 0, IsNotCompleted = 1 };

    static void Describe(Smeltry::TypeBuilder<MissionProgressStateConditionalActivationAction>& t);
    void Exec(ActionContext& context) override;

    Smeltry::Ref<MissionConfigAccessService> missionConfigAccessService;
    MissionProgressState expectedMissionProgressState = MissionProgressState::IsNew;
    std::vector<Smeltry::Ref<Smeltry::Trellin>> activationTargets;
    // The state given to the targets on a match: true shows them, false hides them.
    bool activate = true;
};

// Allows or blocks pausing through the player's pause menu invoker. The setting is not restored
// when this action goes away, so a route that blocks pausing needs a second action to allow it
// again.
class SetPauseCapabilityAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(SetPauseCapabilityAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<SetPauseCapabilityAction>& t);
    void Exec(ActionContext& context) override;

    Smeltry::Ref<IPlayerPauseMenuInvokerAccessService> playerPauseMenuInvokerAccessService;
    // Defaults to blocking, so an action left at its defaults turns pausing off.
    bool allowPause = false;
};

// Holds back whoever awaits its task for a set time; it touches no other state.
class DelayAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAsyncAction {
    SMELTRY_TYPE(DelayAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<DelayAction>& t);
    Smeltry::Task<> Exec(ActionContext context) override;

    float delay = 1.0f;
    // Set this for waits that must keep real time while the game clock is slowed or stopped.
    bool ignoreTimeScale = false;
};

class DebugLogAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(DebugLogAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<DebugLogAction>& t);
    void Exec(ActionContext& context) override;

    std::string logMessage;
};

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
