/*
 * Turns a mission's cool shots, misses and gun shots into task events, passes them to one tracker
 * per open task, and records the finished tasks when the run completes. The constructor builds the
 * trackers; HandleDependencyInjectionComplete has to follow, as it gives them their dependencies
 * and subscribes to the event sources. From then on events go through ProcessMissionTaskEvent to
 * the trackers, until HandleDependenciesDestroyed drops the subscriptions. In arcade mode the
 * trackers are still built, but the service does not subscribe, feed, update or record them.
 */
#include "scoring/tasks/mission_task_service.h"

#include "combat/guns/gun.h"
#include "core/config/i_mission_task.h"
#include "core/config/mission_config.h"
#include "core/config/unlock_config.h"
#include "core/save/mission_task_data.h"
#include "core/save/save_game_data.h"
#include "core/save/unlocks_data.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"
#include "foundation/di/dependency_container.h"
#include "mission/player/abstract_player_gun_behaviour.h"
#include "mission/session/i_player_gun_behaviour_access_service.h"
#include "scoring/coolshots/cool_shot_service.h"
#include "scoring/stats/accuracy_service.h"

namespace Grimhollow::Gameplay::MissionTasks {

namespace {

// Asked anew on each call, so each method follows the mode the save holds at that moment.
bool IsArcadeMode() {
    return Save::SaveGameData::Instance()->IsArcadeMode();
}

}  // namespace

MissionTaskService::MissionTaskService(Config::MissionConfig* missionConfig) {
    // Without a mission the tracker list stays empty, and the loops in the other methods have
    // nothing to do.
    if (missionConfig == nullptr) return;
    const Save::MissionTaskData& saved = Save::SaveGameData::Instance()->MissionTaskData();
    for (const auto& task : missionConfig->MissionTasks()) {
        // Leaving out tasks the save has completed also keeps NotifyMissionComplete from recording
        // them again.
        if (task == nullptr || saved.IsTaskCompleted(*task)) continue;
        // A null tracker is dropped here, so the later loops can call through each entry without a
        // check.
        if (std::unique_ptr<IMissionTaskTracker> tracker = task->CreateTracker()) {
            trackers.push_back(std::move(tracker));
        }
    }
}

MissionTaskService::~MissionTaskService() = default;

void MissionTaskService::Describe(Smeltry::TypeBuilder<MissionTaskService>& t) {
    t.Inject("dependencyContainer", &MissionTaskService::dependencyContainer);
    t.Inject("coolShotService", &MissionTaskService::coolShotService);
    t.Inject("accuracyService", &MissionTaskService::accuracyService);
    t.Inject("gunBehaviourAccessService", &MissionTaskService::gunBehaviourAccessService);
}

void MissionTaskService::HandleDependencyInjectionComplete() {
    if (IsArcadeMode()) return;
    if (const Sockwell::DependencyContainer* container = dependencyContainer.Get()) {
        // The tasks create these trackers, not the container, so their dependencies are handed
        // over here, before the subscriptions below can send them an event.
        for (const auto& tracker : trackers) tracker->InjectFrom(*container);
    }
    if (CoolShots::CoolShotService* coolShots = coolShotService.Get())
        sessionSubscriptions.Add(
            coolShots->OnCssTriggered.Subscribe(this, &MissionTaskService::HandleCssTriggered));
    if (Services::AccuracyService* accuracy = accuracyService.Get())
        sessionSubscriptions.Add(accuracy->OnHit.Subscribe(this, &MissionTaskService::HandleHit));
    const IPlayerGunBehaviourAccessService* access = gunBehaviourAccessService.Get();
    // The guns must be in hand by now: they are read once, and these are the only calls to
    // SubscribeGunFired.
    if (const AbstractPlayerGunBehaviour* guns = access != nullptr ? access->GunBehaviour() : nullptr) {
        currentPrimaryGun = guns->PrimaryGun();
        currentSecondaryGun = guns->SecondaryGun();
        SubscribeGunFired(currentPrimaryGun.Get());
        SubscribeGunFired(currentSecondaryGun.Get());
    }
}

void MissionTaskService::SubscribeGunFired(Weapons::Gun* gun) {
    if (gun == nullptr) return;
    // The gun's id is captured at subscription and sent with each shot, so a tracker can tell one
    // gun from another.
    sessionSubscriptions.Add(gun->OnAmmoFired.Add(this, [this, gunId = gun->GunId()](Weapons::Ammo*) {
        ProcessMissionTaskEvent(MissionTaskEvent::GunFired, std::int32_t{gunId});
    }));
}

void MissionTaskService::HandleDependenciesDestroyed() {
    // The handlers call into this object, so they are detached when the session's dependencies go.
    sessionSubscriptions.Clear();
}

// Gun and Style shots send their place in the chain, Danger sends a close call without an
// argument, and Cancel and Cinematic send nothing. The switch has no default, so a kind outside
// these five reaches the throw.
void MissionTaskService::HandleCssTriggered(const CoolShots::CoolShotInfo& info) {
    switch (info.CssType) {
        case Config::CoolShotType::Gun:
        case Config::CoolShotType::Style:
            ProcessMissionTaskEvent(MissionTaskEvent::CSS, std::int32_t{info.CurrentChainIndex});
            return;
        case Config::CoolShotType::Danger:
            ProcessMissionTaskEvent(MissionTaskEvent::CloseCall);
            return;
        case Config::CoolShotType::Cancel:
        case Config::CoolShotType::Cinematic:
            return;
    }
    throw Smeltry::ArgumentOutOfRangeException("coolShotType");
}

void MissionTaskService::HandleHit(bool isHit) {
    // A hit sends nothing; the shot itself goes out separately as GunFired.
    if (!isHit) ProcessMissionTaskEvent(MissionTaskEvent::Miss);
}

void MissionTaskService::ProcessMissionTaskEvent(MissionTaskEvent taskEvent,
                                                 const MissionTaskEventArgs& eventArgs) {
    // In arcade mode the trackers were not given their dependencies, so this check and the one in
    // Update keep them from running without.
    if (IsArcadeMode()) return;
    for (const auto& tracker : trackers) tracker->ProcessEvent(taskEvent, eventArgs);
}

void MissionTaskService::Update() {
    if (IsArcadeMode()) return;
    for (const auto& tracker : trackers) tracker->Update();
}

void MissionTaskService::NotifyMissionComplete() {
    if (IsArcadeMode()) return;
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    Save::MissionTaskData& tasks = save->MissionTaskData();
    Save::UnlocksData& unlocks = save->UnlocksData();
    for (const auto& tracker : trackers) {
        const IMissionTask* task = tracker->MissionTask();
        if (tracker->IsComplete() && task != nullptr) {
            tasks.CompleteTask(*task);
            tasks.CashInTask(*task);
            if (Config::UnlockConfig* unlock = task->UnlockConfig()) {
                // Two tasks that share one unlock leave a single record, under the guid of the
                // task that came first.
                unlocks.AddUnlock(*unlock, Save::UnlockSource::Task, task->Guid());
            }
        }
        // Unfinished trackers are told as well, so each must check its own state, as the secret
        // item tracker does.
        tracker->NotifyMissionComplete();
    }
}

}  // namespace Grimhollow::Gameplay::MissionTasks
