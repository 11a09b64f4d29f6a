/*
 * Turns what happens to the pools into core damage, death and events for the rest of the zombie.
 * Initialize fills the core and pools and subscribes to them; from then on a pool hit lowers the
 * core in HandlePoolDamaged, and an emptied pool goes to one of two handlers, depending on whether
 * it is fatal. Explosions and forced kills send records of their own through the same handlers.
 * Core health read before a change decides whether OnKilled is raised, so a corpse does not die
 * again.
 */
#include "combat/enemies/zombie_health.h"

#include <string>

#include "combat/enemies/zombie_logic.h"
#include "combat/enemies/zombie_rig.h"
#include "core/config/perk_type.h"
#include "core/save/loadout.h"
#include "engine/object/exceptions.h"
#include "engine/physics/raycast_hit.h"
#include "mission/session/i_loadout_service.h"
#include "scoring/coolshots/cool_shot_service.h"

namespace Grimhollow::Gameplay::Enemies {

void ZombieHealth::Describe(Smeltry::TypeBuilder<ZombieHealth>& t) {
    t.Inject("coolShotService", &ZombieHealth::coolShotService);
    t.Inject("loadoutService", &ZombieHealth::loadoutService);
    t.Field("maxHealth", &ZombieHealth::maxHealth).Positive();
    t.Field("hardModeNonCriticalDamageMultiplier", &ZombieHealth::hardModeNonCriticalDamageMultiplier);
    t.Field("healthPools", &ZombieHealth::healthPools);
}

void ZombieHealth::Awake() {
    BuildLookUps();
}

// Both maps point into healthPools and the parts inside it, so adding or removing pools or parts
// calls for a rebuild before the next look-up.
void ZombieHealth::BuildLookUps() {
    bodyPartLookUp.clear();
    healthPoolLookUp.clear();
    for (Damage::HealthPool& pool : healthPools) {
        for (Damage::BodyPart& part : pool.BodyParts()) {
            const Damage::BodyPartType type = part.BodyPartType();
            // A body part type may occur once across all the pools. A second one throws, and the
            // maps then hold just what was added before it.
            if (!bodyPartLookUp.emplace(type, &part).second) {
                throw Smeltry::ArgumentException("An item with the same key has already been added. Key: " +
                                                 std::to_string(static_cast<int>(type)));
            }
            healthPoolLookUp.emplace(type, &pool);
        }
    }
}

Damage::BodyPart& ZombieHealth::BodyPartLookUp(Damage::BodyPartType type) {
    auto it = bodyPartLookUp.find(type);
    if (it == bodyPartLookUp.end()) {
        throw Smeltry::KeyNotFoundException("The given key '" + std::to_string(static_cast<int>(type)) +
                                            "' was not present in the dictionary.");
    }
    return *it->second;
}

Damage::HealthPool& ZombieHealth::HealthPoolLookUp(Damage::BodyPartType type) {
    auto it = healthPoolLookUp.find(type);
    if (it == healthPoolLookUp.end()) {
        throw Smeltry::KeyNotFoundException("The given key '" + std::to_string(static_cast<int>(type)) +
                                            "' was not present in the dictionary.");
    }
    return *it->second;
}

float ZombieHealth::CurrentHealth() const {
    const Enemies::ZombieRig* rig = zombieRig.Get();
    return rig != nullptr ? rig->Data().CurrentHealth() : 0.0f;
}

void ZombieHealth::Initialize(Enemies::ZombieRig* rig) {
    zombieRig = rig;
    if (rig == nullptr) return;
    // Made in code after creation, the look-ups may not know the pools yet.
    if (bodyPartLookUp.empty()) BuildLookUps();
    // Core and pools are filled before ApplyPerks runs below, because SmallGuy writes its halved
    // values over the full ones.
    rig->Data().SetCurrentHealth(maxHealth);
    // Dropping the old subscriptions first keeps a repeated Initialize from hearing a pool twice,
    // which would take the damage of one hit from the core twice.
    poolSubscriptions.Clear();
    for (Damage::HealthPool& pool : healthPools) {
        pool.Initialize(rig);
        poolSubscriptions.Add(pool.OnDamaged.Subscribe(this, &ZombieHealth::HandlePoolDamaged));
        if (pool.IsFetalOnDepleted()) {
            poolSubscriptions.Add(pool.OnDepleted.Subscribe(this, &ZombieHealth::HandleFatalPoolDepleted));
        } else {
            poolSubscriptions.Add(pool.OnDepleted.Subscribe(this, &ZombieHealth::HandlePoolDepleted));
        }
    }
    // A zombie injected while its rig had not attached yet (under an inactive parent) gets its
    // perks now.
    if (injected) ApplyPerks();
    OnInitialized.Invoke();
}

void ZombieHealth::HandleDependencyInjectionComplete() {
    injected = true;
    if (zombieRig.Get() != nullptr) ApplyPerks();
}

void ZombieHealth::ApplyPerks() {
    // Initialize and the injection handler can both get here. Without this flag a second pass
    // would halve maxHealth again, from 100 to 50 to 25.
    if (perksApplied) return;
    perksApplied = true;
    const ILoadoutService* loadout = loadoutService.Get();
    if (loadout == nullptr) return;
    if (loadout->HasPerk(Config::PerkType::HardMode)) {
        for (Damage::HealthPool& pool : healthPools)
            pool.SetNonCriticalDamageMultiplier(hardModeNonCriticalDamageMultiplier);
    }
    Enemies::ZombieRig* rig = zombieRig.Get();
    // A logic is found only through a rig, so the null test on logic below also covers the use of
    // rig.
    const ZombieLogic* logic = rig != nullptr ? rig->Logic() : nullptr;
    if (loadout->HasPerk(Config::PerkType::SmallGuy) && logic != nullptr &&
        logic->ZombieType() == ZombieType::Tough) {
        const float old = maxHealth;
        maxHealth = old * SMALL_GUY_HEALTH_MODIFIER;
        rig->Data().SetCurrentHealth(old * SMALL_GUY_HEALTH_MODIFIER);
        // Halved like the core: half their starting health, as pool health.
        for (Damage::HealthPool& pool : healthPools)
            pool.SetHealth(pool.startingHealth * SMALL_GUY_HEALTH_MODIFIER, false);
    }
}

// The look-ups throw for a type the zombie lacks, before any damage is done.
void ZombieHealth::TakeDamage(Damage::BodyPartType type, const Damage::IDamageDealer& dealer) {
    Damage::ZombieDamageInfo info(&BodyPartLookUp(type), Smeltry::RaycastHit{}, &dealer, false,
                                  glm::vec3(0.0f));
    HealthPoolLookUp(type).TakeDamage(info);
}

void ZombieHealth::HandlePoolDamaged(Damage::ZombieDamageInfo& info) {
    Enemies::ZombieRig* rig = zombieRig.Get();
    if (rig == nullptr) return;
    ZombieData& data = rig->Data();
    const float before = data.CurrentHealth();
    // Overkill stops at 0: 30 health and 50 damage leave 0, not -20.
    const float after = std::max(0.0f, before - info.DamageInfo.DamageDealt);
    data.SetCurrentHealth(after);
    // A flag that is already set is kept; otherwise it is set just for the hit that takes the core
    // from above 0 to 0.
    info.IsKillingBlow = info.IsKillingBlow || (after <= 0.0f && before > 0.0f);
    if (before > 0.0f) {
        // Each hit on a living core is remembered, so when damage brings the core to 0 the last
        // one stored is the killing one.
        killingShot.Remember(info.DetonationId);
        // The cool shot service hears of the hit before the listeners do, because they read the
        // finished record. A dodging zombie is kept from the service, though it has still lost the
        // health.
        if (!data.IsDodging) {
            if (CoolShots::CoolShotService* coolShots = coolShotService.Get())
                coolShots->NotifyZombieDamage(rig, info);
        }
        info.IsDodged = data.IsDodging;
        OnDamaged.Invoke(info);
        if (after <= 0.0f) OnKilled.Invoke(info);
        return;
    }
    // The other pellets of the shell that killed it still show; nothing else reaches a corpse.
    if (killingShot.IsSame(info.DetonationId)) OnDamaged.Invoke(info);
}

void ZombieHealth::HandlePoolDepleted(Damage::ZombieDamageInfo& info) {
    OnHealthPoolDepleted.Invoke(info);
}

void ZombieHealth::HandleFatalPoolDepleted(Damage::ZombieDamageInfo& info) {
    Enemies::ZombieRig* rig = zombieRig.Get();
    if (rig == nullptr) return;
    // Read before the core is zeroed: if the same hit has already brought the core to 0, OnKilled
    // was raised then and must not be raised again here. Listeners to the depletion event find the
    // core at 0.
    const float before = rig->Data().CurrentHealth();
    rig->Data().SetCurrentHealth(0.0f);
    OnHealthPoolDepleted.Invoke(info);
    if (before > 0.0f) OnKilled.Invoke(info);
}

void ZombieHealth::ReceiveExplosion(Damage::ExplosionImpactInfo info) {
    const float raw = info.Damage();
    // The record has no body part and points at this call's own copy of info, so listeners must
    // not keep that pointer. Both amounts are the raw damage: a blast of 40 takes a core of 100 to
    // 60.
    Damage::ZombieDamageInfo record(nullptr, Smeltry::RaycastHit{}, &info, false, info.ExplosionDirection());
    record.DamageInfo = Damage::DamageInfo(raw, raw, false);
    HandlePoolDamaged(record);
    OnExploded.Invoke(info);
}

void ZombieHealth::ForceKill() {
    if (zombieRig.Get() == nullptr) return;
    // Uses find instead of BodyPartLookUp, which would throw: a zombie without a torso is killed
    // as well, with a null part in the record.
    auto torso = bodyPartLookUp.find(Damage::BodyPartType::Torso);
    Damage::ZombieDamageInfo info(torso != bodyPartLookUp.end() ? torso->second : nullptr,
                                  Smeltry::RaycastHit{}, nullptr, false, glm::vec3(0.0f));
    HandleFatalPoolDepleted(info);
}

}  // namespace Grimhollow::Gameplay::Enemies
