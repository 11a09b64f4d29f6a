/*
 * Turns a walking zombie into a crawling one that bleeds to death. Once the scene is initialised
 * it either crawls at once, waits for a leg's health pool to run out, or makes the legs too strong
 * to fail first. A lost leg plays a fall, and a point within that fall leads to StartCrawling,
 * which swaps map and gait and starts the bleeding timer. The rig's IsCrawling flag ties this
 * together: it blocks a second start and tells OnEnable whether bleeding has to resume.
 */
#include "combat/enemies/special/zombie_crawling_behaviour.h"

#include "combat/animation/animation_map.h"
#include "combat/damage/body_part.h"
#include "combat/damage/zombie_damage_info.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_logic.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/enemies/zombie_visual.h"
#include "engine/physics/collider.h"
#include "engine/scene/trellin.h"
#include "foundation/scenes/scene_broadcaster.h"

namespace Grimhollow::Gameplay::Enemies {

using Damage::BodyPartType;

ZombieCrawlingBehaviour::ZombieCrawlingBehaviour() : bleedOutTimer(BLEED_INTERVAL) {
    // Scaled time makes the bleeding follow the game's clock: it slows with slow motion and stops
    // at a time scale of zero.
    bleedOutTimer.SetUseScaledTime(true);
}

void ZombieCrawlingBehaviour::Describe(Smeltry::TypeBuilder<ZombieCrawlingBehaviour>& t) {
    t.Field("zombieMotor", &ZombieCrawlingBehaviour::zombieMotor);
    t.Field("crawlAnimationMap", &ZombieCrawlingBehaviour::crawlAnimationMap);
    t.Field("movementType", &ZombieCrawlingBehaviour::movementType);
    t.Field("activeOnStart", &ZombieCrawlingBehaviour::activeOnStart);
    t.Field("allowKnockdown", &ZombieCrawlingBehaviour::allowKnockdown);
    t.Field("layer", &ZombieCrawlingBehaviour::layer);
    t.Field("animationTypeLeftLeg", &ZombieCrawlingBehaviour::animationTypeLeftLeg);
    t.Field("animationTypeRightLeg", &ZombieCrawlingBehaviour::animationTypeRightLeg);
    t.Field("bleedOutDamage", &ZombieCrawlingBehaviour::bleedOutDamage);
}

void ZombieCrawlingBehaviour::Awake() {
    zombieRig = GetComponentInParent<ZombieRig>(true);
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
}

ZombieHealth* ZombieCrawlingBehaviour::Health() const {
    const ZombieRig* rig = zombieRig.Get();
    const ZombieLogic* logic = rig != nullptr ? rig->Logic() : nullptr;
    return logic != nullptr ? logic->Health() : nullptr;
}

void ZombieCrawlingBehaviour::HandleSceneInitialized() {
    if (activeOnStart) {
        StartCrawling();
        return;
    }
    ZombieHealth* health = Health();
    if (health == nullptr) return;
    if (allowKnockdown) {
        // A repeated broadcast finds the subscription in place and adds no second one.
        if (depletedSubscriptions.Empty())
            depletedSubscriptions.Add(health->OnHealthPoolDepleted.Subscribe(
                this, &ZombieCrawlingBehaviour::HandleHealthPoolDepleted));
        return;
    }
    // Legs that can take the whole zombie's worth of damage never give way first.
    for (const BodyPartType leg : {BodyPartType::LeftLeg, BodyPartType::RightLeg})
        health->HealthPoolLookUp(leg).SetHealth(health->MaxHealth(), true);
}

// Pools of other body parts raise the same event, so anything but a leg is passed over. The fall
// is chosen by the side that was lost.
void ZombieCrawlingBehaviour::HandleHealthPoolDepleted(const Damage::ZombieDamageInfo& info) {
    if (info.BodyPart == nullptr) return;
    const BodyPartType part = info.BodyPart->BodyPartType();
    if (part != BodyPartType::LeftLeg && part != BodyPartType::RightLeg) return;
    ZombieRig* rig = zombieRig.Get();
    if (rig == nullptr) return;
    Smeltry::PlaybackState* fall = rig->PlayAnimation(
        layer, part == BodyPartType::RightLeg ? animationTypeRightLeg : animationTypeLeftLeg);
    // If no new fall starts, one already held is kept and receives the callback instead.
    if (fall != nullptr) fallState = fall;
    if (Smeltry::PlaybackState* held = fallState.Get()) {
        // With a one-second fall the zombie starts crawling 0.3 s in. The callback holds a Ref
        // rather than this, because the playback state may outlive the crawler.
        held->AddOneTimeEvent(CRAWLING_CALLBACK_NORMALIZED_TIME,
                              [self = Smeltry::Ref<ZombieCrawlingBehaviour>(this)] {
                                  if (ZombieCrawlingBehaviour* crawler = self.Get()) crawler->StartCrawling();
                              });
    }
}

void ZombieCrawlingBehaviour::StartCrawling() {
    ZombieRig* rig = zombieRig.Get();
    // Losing both legs can lead here twice; the flag lets only the first call through.
    if (rig == nullptr || rig->Data().IsCrawling) return;
    rig->SetAnimationMap(crawlAnimationMap.Get());
    rig->Data().IsCrawling = true;
    // Once the zombie crawls, a further lost leg must not make it fall again.
    depletedSubscriptions.Clear();
    if (ZombieVisual* visual = rig->Visual()) {
        if (Smeltry::Collider* collision = visual->Collision()) collision->SetEnabled(false);
    }
    if (ZombieMotor* motor = zombieMotor.Get()) motor->SetMovement(movementType);
    // If the rig is not active yet, the flag set above lets OnEnable start the bleeding later.
    if (rig->IsActiveAndEnabled()) StartBleeding();
}

void ZombieCrawlingBehaviour::StartBleeding() {
    // The timer repeats until it is stopped, and its first drop comes after a full interval. Its
    // callback uses this directly, so the timer must not run on after the component is gone.
    bleedOutTimer.Start(BLEED_INTERVAL, -1, [this] { Bleed(); }, {});
}

void ZombieCrawlingBehaviour::Bleed() {
    // Passing itself as the dealer makes Damage() supply bleedOutDamage, with no critical share.
    if (ZombieHealth* health = Health()) health->TakeDamage(BodyPartType::Torso, *this);
}

void ZombieCrawlingBehaviour::OnEnable() {
    const ZombieRig* rig = zombieRig.Get();
    // Bleeding resumes with a fresh interval; the part that had run before the disabling is lost.
    if (rig != nullptr && rig->Data().IsCrawling) StartBleeding();
}

void ZombieCrawlingBehaviour::OnDisable() {
    bleedOutTimer.Stop();
}

void ZombieCrawlingBehaviour::OnDestroy() {
    bleedOutTimer.Stop();
}

}  // namespace Grimhollow::Gameplay::Enemies
