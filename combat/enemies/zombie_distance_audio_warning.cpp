/*
 * Waits for the rig's activation, then trades that subscription for a slot in the scheduler's low
 * rank and checks the distance on its turns until it has warned or is destroyed. The slot number
 * is -1 while none is held, which keeps it from joining or leaving twice.
 */
#include "combat/enemies/zombie_distance_audio_warning.h"

#include "combat/enemies/zombie_audio.h"
#include "combat/enemies/zombie_rig.h"
#include "engine/scene/trellin.h"
#include "foundation/update/distributive_update_system.h"

namespace Grimhollow::Gameplay::Enemies {

using Scheduler = Tarsk::Utils::DistributiveUpdate::DistributiveUpdateSystem;

void ZombieDistanceAudioWarning::Describe(Smeltry::TypeBuilder<ZombieDistanceAudioWarning>& t) {
    t.Field("wiseEvent", &ZombieDistanceAudioWarning::wiseEvent);
    t.Field("warningDistance", &ZombieDistanceAudioWarning::warningDistance);
}

void ZombieDistanceAudioWarning::Awake() {
    zombieRig = GetComponentInParent<ZombieRig>(true);
    if (ZombieRig* rig = zombieRig.Get())
        activationSubscriptions.Add(
            rig->OnZombieActivated.Subscribe(this, &ZombieDistanceAudioWarning::HandleZombieActivated));
}

void ZombieDistanceAudioWarning::HandleZombieActivated() {
    activationSubscriptions.Clear();
    if (slot < 0) slot = Scheduler::Add(Scheduler::Rank::Low, this);
}

void ZombieDistanceAudioWarning::DistributedUpdate() {
    ZombieRig* rig = zombieRig.Get();
    if (rig == nullptr) return;
    const ZombieData& data = rig->Data();
    // The distance must be below the limit: at the default of 3, a zombie at 3.0 still waits and
    // one at 2.9 warns.
    if (data.IsDead() || data.PlayerTarget() == nullptr || data.DistanceToTarget() >= warningDistance) return;
    if (ZombieAudio* audio = rig->Audio()) audio->PlayOneShotZombieVocal({}, wiseEvent);
    // The slot is given up even if the rig has no audio.
    Leave();
    SetEnabled(false);
}

void ZombieDistanceAudioWarning::OnDestroy() {
    Leave();
}

void ZombieDistanceAudioWarning::Leave() {
    if (slot < 0) return;
    Scheduler::Remove(Scheduler::Rank::Low, slot, this);
    slot = -1;
}

}  // namespace Grimhollow::Gameplay::Enemies
