/*
 * Runs the steps of a mission's flow from node actions: the clock, checkpoints, the end of a
 * phase, the return to the hub, practice runs and the boss room fee. Describe binds injected
 * services and editable fields by name, and Exec does the work, mostly skipping it when a
 * reference is empty. Ending a phase and returning to the hub go on after Exec has returned, so
 * both ask whether the session or mission is already over before they act. The practice mark and
 * the wallet live in the shared SaveGameData instance, so changes to them outlast the action that
 * made them.
 */
#include "mission/actions/mission_flow_actions.h"

#include "core/config/mission_config.h"
#include "core/config/wise_ids.h"
#include "core/loading/landing_page_scene.h"
#include "core/save/save_game_data.h"
#include "engine/async/waits.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/debug.h"
#include "engine/object/exceptions.h"
#include "engine/render/shader.h"
#include "engine/scene/transform.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/paralleled_animation.h"
#include "foundation/tween/sequenced_animation.h"
#include "ingame_ui/hud/mission_end_gui.h"
#include "ingame_ui/pause/pause_menu.h"
#include "ingame_ui/pause/pause_menu_invoker.h"
#include "mission/actions/session_exit.h"
#include "mission/flow/end_mission_service.h"
#include "mission/flow/mission_timer_service.h"
#include "mission/flow/player_health_service.h"
#include "mission/level/mission_phase_entry_point.h"
#include "mission/navigation/nav_node.h"
#include "mission/session/end_session_service.h"
#include "mission/session/i_player_head_access_service.h"
#include "mission/session/i_player_pause_menu_invoker_access_service.h"
#include "mission/session/mission_config_access_service.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

namespace Build = VORN::Tween::AnimationCollectionExtensions;
using VORN::Tween::Easings::Ease;

namespace {

// Finds the save entry of the running mission by the config's guid. The result is null when the
// service or its config is absent, so callers must test it before use.
Save::MissionDataEntry* EntryOf(const Smeltry::Ref<MissionConfigAccessService>& access) {
    const MissionConfigAccessService* service = access.Get();
    const Config::MissionConfig* mission = service != nullptr ? service->MissionConfig() : nullptr;
    return mission != nullptr
               ? Save::SaveGameData::Instance()->MissionData().TryGetMissionDataEntry(mission->Guid())
               : nullptr;
}

}  // namespace

void StartMissionTimer::Describe(Smeltry::TypeBuilder<StartMissionTimer>& t) {
    t.Inject("missionTimerService", &StartMissionTimer::missionTimerService);
}

void StartMissionTimer::Exec(ActionContext&) {
    if (MissionTimerService* timer = missionTimerService.Get()) timer->StartTimer();
}

void PauseMissionTimer::Describe(Smeltry::TypeBuilder<PauseMissionTimer>& t) {
    t.Inject("missionTimerService", &PauseMissionTimer::missionTimerService);
}

void PauseMissionTimer::Exec(ActionContext&) {
    if (MissionTimerService* timer = missionTimerService.Get()) timer->PauseTimer();
}

void RecordCheckpoint::Describe(Smeltry::TypeBuilder<RecordCheckpoint>& t) {
    t.Inject("missionConfigAccessService", &RecordCheckpoint::missionConfigAccessService);
    t.Inject("missionTimerService", &RecordCheckpoint::missionTimerService);
    t.Inject("playerHealthService", &RecordCheckpoint::playerHealthService);
    // The minimum of zero is declared for the field only; Exec passes the value on as it stands.
    t.Field("displayDuration", &RecordCheckpoint::displayDuration).Min(0);
    t.Field("enableCheckpointDialogues", &RecordCheckpoint::enableCheckpointDialogues);
}

// Subscribes here because the health service is an injected reference and is filled only once
// injection is complete. Without the service no death is noticed, and checkpoints go on being
// reported.
void RecordCheckpoint::HandleDependencyInjectionComplete() {
    if (PlayerHealthService* health = playerHealthService.Get()) {
        playerKilled = health->OnPlayerKilled.Add(this, [this] {
            // The first death settles the matter, so the handler drops its own subscription;
            // nothing here sets the flag back to false.
            playerKilled.Unsubscribe();
            playerWasKilled = true;
        });
    }
}

void RecordCheckpoint::Exec(ActionContext&) {
    if (playerWasKilled) return;
    const MissionConfigAccessService* access = missionConfigAccessService.Get();
    if (MissionTimerService* timer = missionTimerService.Get()) {
        // A checkpoint is still reported when the config access service is absent, with a null
        // mission config in its place.
        timer->ReportCheckpoint(access != nullptr ? access->MissionConfig() : nullptr, displayDuration,
                                enableCheckpointDialogues);
    }
}

void EndPhaseAction::Describe(Smeltry::TypeBuilder<EndPhaseAction>& t) {
    t.Inject("endSessionService", &EndPhaseAction::endSessionService);
    t.Inject("playerHeadAccessService", &EndPhaseAction::playerHeadAccessService);
    t.Inject("endMissionService", &EndPhaseAction::endMissionService);
    t.Field("missionPhaseEntryPoint", &EndPhaseAction::missionPhaseEntryPoint);
    t.Field("missionEndGui", &EndPhaseAction::missionEndGui);
    t.Field("abstractSpace", &EndPhaseAction::abstractSpace);
}

// Takes one of two routes to EndPhaseIfSessionRuns. With both the GUI and the space renderer set,
// a caption sequence runs first and its completion callback ends the phase; with either one empty,
// a short delay stands in for the sequence. Exec returns before the phase ends on both routes.
void EndPhaseAction::Exec(ActionContext&) {
    UI::MissionEndGui* gui = missionEndGui.Get();
    Smeltry::Renderer* space = abstractSpace.Get();
    if (gui == nullptr || space == nullptr) {
        EndPhaseAfterDelay().Forget(this);
        return;
    }
    gui->GetTrellin()->SetActive(true);
    const IPlayerHeadAccessService* headAccess = playerHeadAccessService.Get();
    // Centres the space on the player's head as it is now; without a head it stays where it was
    // placed.
    if (const Smeltry::Transform* head = headAccess != nullptr ? headAccess->PlayerHead() : nullptr) {
        space->GetTransform()->SetPosition(head->Position());
    }
    const int alphaClip = Smeltry::Shader::PropertyToID(kAbstractSpaceProperty);
    // Sets the starting value before the sequence activates the space, so its first visible frame
    // already matches the start of the ramp below.
    space->material().SetFloat(alphaClip, 1.0f);
    // The setter runs on later frames, so it holds a Ref and resolves it on each call instead of
    // keeping a raw pointer to a renderer that may be gone by then.
    const Smeltry::Ref<Smeltry::Renderer> spaceRef(space);
    const auto setClip = [spaceRef, alphaClip](float value) {
        if (Smeltry::Renderer* renderer = spaceRef.Get()) renderer->material().SetFloat(alphaClip, value);
    };
    endMissionAnimation = std::make_shared<VORN::Tween::SequencedAnimation>();
    // The unscaled driver keeps the captions running at normal speed even when game time is slowed
    // or stopped.
    endMissionAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
    Build::Wait(*endMissionAnimation, 0.1f);
    Build::Activate(*endMissionAnimation, space->GetTrellin(), true);
    endMissionAnimation->Add(gui->ShowAnimation());
    Build::Wait(*endMissionAnimation, 0.0f);
    // The clip value falls in two stages, from 1.0 to 0.8 and, after a 0.3 second hold, from 0.8
    // to 0.0. Each stage starts at the value where the last one stopped, so change these numbers
    // together to avoid a jump. The waits and ramps add up to 0.1 + 0.4 + 0.3 + 0.4 = 1.2 seconds,
    // on top of the GUI's own show animation.
    Build::Custom(*endMissionAnimation, setClip, 1.0f, 0.8f, 0.4f, Ease::Sine::InOut);
    Build::Wait(*endMissionAnimation, 0.3f);
    Build::Custom(*endMissionAnimation, setClip, 0.8f, 0.0f, 0.4f, Ease::Quad::In);
    Smeltry::AudioEngine::PostEvent(WiseIds::EVENTS::PLAY_SFX_MISSION_COMPLETE, space->GetTrellin());
    // The callback may come after this action is destroyed, so it goes through a Ref and does
    // nothing if that no longer resolves.
    const Smeltry::Ref<EndPhaseAction> self(this);
    endMissionAnimation->Play([self] {
        if (EndPhaseAction* action = self.Get()) action->EndPhaseIfSessionRuns();
    });
}

Smeltry::Task<> EndPhaseAction::EndPhaseAfterDelay() {
    // This wait runs on scaled time, unlike the caption sequence, so a stopped game clock holds it
    // back.
    co_await Smeltry::Delay(0.1f, Smeltry::Clock::Scaled);
    EndPhaseIfSessionRuns();
}

// Checks at the last moment, because the session or the mission can end during the captions or the
// delay. Either ending stops the phase from being ended on top of it. An absent service counts as
// not ended.
void EndPhaseAction::EndPhaseIfSessionRuns() {
    const EndSessionService* endSession = endSessionService.Get();
    if (endSession != nullptr && endSession->HasSessionEnded()) return;
    const EndMissionService* endMission = endMissionService.Get();
    if (endMission != nullptr && endMission->HasMissionEnded()) return;
    if (MissionPhaseEntryPoint* entryPoint = missionPhaseEntryPoint.Get()) entryPoint->EndPhase();
}

// Stops a sequence still in progress, so that it does not go on driving the GUI and the space
// after this action is gone.
void EndPhaseAction::OnDestroy() {
    if (endMissionAnimation != nullptr && endMissionAnimation->IsPlaying()) endMissionAnimation->Abort();
}

void ReturnToHubAction::Describe(Smeltry::TypeBuilder<ReturnToHubAction>& t) {
    t.Inject("endSessionService", &ReturnToHubAction::endSessionService);
    t.Inject("endMissionService", &ReturnToHubAction::endMissionService);
    t.Field("delay", &ReturnToHubAction::delay);
}

// Starts the coroutine and returns at once, so actions that follow do not wait for the delay or
// the scene load.
void ReturnToHubAction::Exec(ActionContext&) {
    Return().Forget(this);
}

Smeltry::Task<> ReturnToHubAction::Return() {
    // The session is left untouched during the delay; the attempt to end it comes afterwards, so
    // another ending can still get in first.
    co_await Smeltry::Delay(delay, Smeltry::Clock::Scaled);
    // A mission that ended meanwhile (the player died, the phase completed) has its own way out.
    if (!TryEndSession(endSessionService.Get(), endMissionService.Get())) co_return;
    // The run is left without an ending, so its practice mark would otherwise carry over to the next.
    Save::SaveGameData::Instance()->CurrentSessionData().SetIsPracticeRun(false);
    (void)Core::Loading::HubScene::LoadAsync(DestroySessionOnCleanup(endSessionService));
}

// Marks the run as practice straight away, then clears the mark if the player restarts or exits
// through the pause menu. With no pause menu instance the mark is still set, but no handler here
// will clear it.
void PracticeRunSetterAction::Exec(ActionContext&) {
    Save::SaveGameData::Instance()->CurrentSessionData().SetIsPracticeRun(true);
    if (UI::PauseMenu::PauseMenu* menu = UI::PauseMenu::PauseMenu::Instance()) {
        const auto clear = [] {
            Save::SaveGameData::Instance()->CurrentSessionData().SetIsPracticeRun(false);
        };
        restart = menu->OnRestart.Add(this, clear);
        exitToHub = menu->OnExitToHub.Add(this, clear);
    }
}

// The menu is reached through a global instance and may outlive this action, so both handlers are
// removed here.
void PracticeRunSetterAction::OnDestroy() {
    restart.Unsubscribe();
    exitToHub.Unsubscribe();
}

void PaywallAction::Describe(Smeltry::TypeBuilder<PaywallAction>& t) {
    t.Field("freeDoorNode", &PaywallAction::freeDoorNode);
    t.Field("payDoorNode", &PaywallAction::payDoorNode);
    t.Field("practiceExit", &PaywallAction::practiceExit);
    t.Field("bossRoomEntrance", &PaywallAction::bossRoomEntrance);
    t.Field("entryFee", &PaywallAction::entryFee);
    t.Field("payEvent", &PaywallAction::payEvent);
}

// Arms the doors and leaves the rest to the arrival handlers. The free door is armed first, so it
// works even when no pay door is set or the fee cannot be met.
void PaywallAction::Exec(ActionContext&) {
    if (NavNode* free = freeDoorNode.Get())
        freeArrival = free->OnPlayerArrived.Add(this, [this] { FreeEntry(); });
    NavNode* pay = payDoorNode.Get();
    if (pay == nullptr) return;
    // The balance is checked once, when the action runs; currency gained later does not open the
    // door unless Exec runs again.
    const bool canAfford = Save::SaveGameData::Instance()->Inventory().CurrencyWallet().CanAfford(entryFee);
    pay->SetInteractableState(canAfford);
    // The handler that takes the fee is attached only when the wallet can cover it, so an arrival
    // at an unaffordable door charges nothing.
    if (canAfford) payArrival = pay->OnPlayerArrived.Add(this, [this] { PayMoneyAndEnableBossRoom(); });
}

// Drops both arrivals together, so the first door reached decides the outcome and the fee is not
// taken by a later arrival.
void PaywallAction::Unsubscribe() {
    freeArrival.Unsubscribe();
    payArrival.Unsubscribe();
}

// Opens the practice route: the exit node is shown and the boss room entrance hidden, the reverse
// of what paying does.
void PaywallAction::FreeEntry() {
    Unsubscribe();
    if (NavNode* exit = practiceExit.Get()) exit->GetTrellin()->SetActive(true);
    if (NavNode* entrance = bossRoomEntrance.Get()) entrance->GetTrellin()->SetActive(false);
}

void PaywallAction::PayMoneyAndEnableBossRoom() {
    Unsubscribe();
    Save::SaveGameData& save = *Save::SaveGameData::Instance();
    // The fee goes in as a negative adjustment: with a fee of 100, a wallet of 250 ends at 150.
    // The save follows directly, so the payment is stored before the entrance opens.
    save.Inventory().CurrencyWallet().Adjust(-entryFee);
    save.Save();
    if (NavNode* exit = practiceExit.Get()) exit->GetTrellin()->SetActive(false);
    if (NavNode* entrance = bossRoomEntrance.Get()) entrance->GetTrellin()->SetActive(true);
    payEvent.Post(GetTrellin());
}

void MissionProgressStateConditionalActivationAction::Describe(
    Smeltry::TypeBuilder<MissionProgressStateConditionalActivationAction>& t) {
    t.Inject("missionConfigAccessService",
             &MissionProgressStateConditionalActivationAction::missionConfigAccessService);
    t.Field("expectedMissionProgressState",
            &MissionProgressStateConditionalActivationAction::expectedMissionProgressState);
    t.Field("activationTargets", &MissionProgressStateConditionalActivationAction::activationTargets);
    t.Field("activate", &MissionProgressStateConditionalActivationAction::activate);
}

// Sets the targets only when the mission's saved progress matches the expected state. On a
// mismatch, or with no save entry, they keep the state they had; they are not switched the
// opposite way.
void MissionProgressStateConditionalActivationAction::Exec(ActionContext&) {
    const Save::MissionDataEntry* entry = EntryOf(missionConfigAccessService);
    if (entry == nullptr) return;
    switch (expectedMissionProgressState) {
        case MissionProgressState::IsNew:
            if (!entry->IsNew()) return;
            break;
        case MissionProgressState::IsNotCompleted:
            if (entry->IsCompleted()) return;
            break;
        // Reached when the stored number matches neither enumerator, which is possible because the
        // field is filled from outside. It throws instead of silently treating the value as a
        // match.
        default:
            throw Smeltry::ArgumentOutOfRangeException("expectedMissionProgressState");
    }
    for (const Smeltry::Ref<Smeltry::Trellin>& target : activationTargets) {
        // Empty slots in the list are skipped, so one missing target does not keep the rest from
        // being set.
        if (Smeltry::Trellin* object = target.Get()) object->SetActive(activate);
    }
}

void SetPauseCapabilityAction::Describe(Smeltry::TypeBuilder<SetPauseCapabilityAction>& t) {
    t.Inject("playerPauseMenuInvokerAccessService",
             &SetPauseCapabilityAction::playerPauseMenuInvokerAccessService);
    t.Field("allowPause", &SetPauseCapabilityAction::allowPause);
}

void SetPauseCapabilityAction::Exec(ActionContext&) {
    const IPlayerPauseMenuInvokerAccessService* access = playerPauseMenuInvokerAccessService.Get();
    // Both the access service and the invoker it hands out may be absent; the pause setting is
    // then left as it is.
    if (UI::PauseMenu::PauseMenuInvoker* invoker = access != nullptr ? access->PauseMenuInvoker() : nullptr) {
        invoker->SetAllowPause(allowPause);
    }
}

void DelayAction::Describe(Smeltry::TypeBuilder<DelayAction>& t) {
    t.Field("delay", &DelayAction::delay).Min(0);
    t.Field("ignoreTimeScale", &DelayAction::ignoreTimeScale);
}

Smeltry::Task<> DelayAction::Exec(ActionContext) {
    // The task finishes only when the wait does. At half time scale, a scaled delay of 1 second
    // takes 2 real seconds, while an unscaled one still takes 1.
    co_await Smeltry::Delay(delay, ignoreTimeScale ? Smeltry::Clock::Unscaled : Smeltry::Clock::Scaled);
}

void DebugLogAction::Describe(Smeltry::TypeBuilder<DebugLogAction>& t) {
    t.Field("logMessage", &DebugLogAction::logMessage);
}

void DebugLogAction::Exec(ActionContext&) {
    // Passes this action along as the context, which ties the message to the object that logged
    // it.
    Smeltry::Debug::Log(logMessage, this);
}

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
