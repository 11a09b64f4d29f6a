/*
 * Waits until the zombie has its rig, then listens for its death and moves the mission clock.
 * Injection either applies the rule at once or leaves a subscription that applies it when the rig
 * attaches. The perks are read twice: in Apply for the cool shot flag, and again at the kill for
 * the time.
 */
#include "combat/enemies/dunderkin_death_behaviour.h"

#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_rig.h"
#include "core/config/perk_type.h"
#include "core/save/i_loadout.h"
#include "mission/flow/mission_timer_service.h"
#include "mission/session/i_loadout_service.h"
#include "scoring/coolshots/cool_shot_service.h"

namespace Grimhollow::Gameplay::Enemies {

void DunderkinDeathBehaviour::Describe(Smeltry::TypeBuilder<DunderkinDeathBehaviour>& t) {
    t.Inject("loadoutService", &DunderkinDeathBehaviour::loadoutService);
    t.Inject("coolShotService", &DunderkinDeathBehaviour::coolShotService);
    t.Inject("missionTimerService", &DunderkinDeathBehaviour::missionTimerService);
    t.Field("zombieHealth", &DunderkinDeathBehaviour::zombieHealth);
    t.Field("timePenalty", &DunderkinDeathBehaviour::timePenalty);
    t.Field("timeBonus", &DunderkinDeathBehaviour::timeBonus);
}

void DunderkinDeathBehaviour::HandleDependencyInjectionComplete() {
    ZombieHealth* health = zombieHealth.Get();
    // Injection may complete more than once; `applied` keeps the kill from being subscribed to
    // again.
    if (health == nullptr || applied) return;
    if (health->ZombieRig() != nullptr) {
        Apply();
        return;
    }
    // Injected under an inactive parent: the rig attaches later.
    if (rigSubscriptions.Empty())
        rigSubscriptions.Add(health->OnInitialized.Subscribe(this, &DunderkinDeathBehaviour::Apply));
}

void DunderkinDeathBehaviour::Apply() {
    ZombieHealth* health = zombieHealth.Get();
    if (health == nullptr) return;
    rigSubscriptions.Clear();
    if (applied) return;
    applied = true;
    killSubscriptions.Add(health->OnKilled.Subscribe(this, &DunderkinDeathBehaviour::HandleKilled));
    const ILoadoutService* loadouts = loadoutService.Get();
    const bool wearsPerk = loadouts != nullptr && (loadouts->HasPerk(Config::PerkType::DunderkinRun) ||
                                                   loadouts->HasPerk(Config::PerkType::DunderkinTime));
    if (!wearsPerk) {
        if (ZombieRig* rig = health->ZombieRig()) rig->Data().CannotGenerateCss = true;
    }
}

void DunderkinDeathBehaviour::HandleKilled(const Damage::ZombieDamageInfo&) {
    // Both subscriptions go before anything else, so a further kill event cannot move the clock a
    // second time.
    rigSubscriptions.Clear();
    killSubscriptions.Clear();
    const ILoadoutService* loadouts = loadoutService.Get();
    float amount = timePenalty;
    bool isBonus = false;
    // DunderkinTime is asked first, so it wins when both perks are worn.
    if (loadouts != nullptr && loadouts->HasPerk(Config::PerkType::DunderkinTime)) {
        amount = timeBonus;
        isBonus = true;
    } else if (loadouts != nullptr && loadouts->HasPerk(Config::PerkType::DunderkinRun)) {
        // Leaves before the announcement as well as the clock, so cool shots hear nothing of this
        // kill.
        return;
    }
    ZombieHealth* health = zombieHealth.Get();
    ZombieRig* rig = health != nullptr ? health->ZombieRig() : nullptr;
    // Without a rig the kill is placed at this component's own position.
    const glm::vec3 position = rig != nullptr ? rig->GetTransform()->Position() : GetTransform()->Position();
    // The announced amount carries no sign; `isBonus` tells the two apart. On a clock at 10 s, a
    // penalty of 5 gives 15 and a bonus of 3 gives 7.
    if (CoolShots::CoolShotService* coolShots = coolShotService.Get())
        coolShots->NotifyDunderkinKilled(rig, position, amount, isBonus);
    // The bonus is configured as the seconds it saves: it comes off the clock.
    if (MissionTimerService* timer = missionTimerService.Get())
        timer->AdjustElapsedTime(isBonus ? -amount : amount);
}

}  // namespace Grimhollow::Gameplay::Enemies
