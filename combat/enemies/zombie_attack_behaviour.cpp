/*
 * Drives one zombie's swings from two sides: whoever starts and cancels the attack, and the
 * animation system, which calls back on marked frames of the clip. StartAttackAnimation raises
 * isAttacking and plays a swing; Update plays another whenever the layer falls empty, until
 * CancelAttackAnimation lowers the flag. The two callbacks, registered in Start, ask for slow
 * motion and deal damage, and both do nothing once the zombie is dead. In a tutorial the damage is
 * left out, and each slow motion leaves a kill listener behind that ends it.
 */
#include "combat/enemies/zombie_attack_behaviour.h"

#include "combat/animation/animation_system.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_logic.h"
#include "combat/enemies/zombie_rig.h"
#include "core/config/identifiers.h"
#include "core/config/mission_config.h"
#include "engine/object/exceptions.h"
#include "engine/scene/trellin.h"
#include "mission/flow/player_health_service.h"
#include "mission/session/mission_config_access_service.h"
#include "scoring/coolshots/cool_shot_service.h"

namespace Grimhollow::Gameplay::Enemies {

namespace Ids = Config::Identifiers;

void ZombieAttackBehaviour::Describe(Smeltry::TypeBuilder<ZombieAttackBehaviour>& t) {
    t.Inject("playerHealthService", &ZombieAttackBehaviour::playerHealthService);
    t.Inject("coolShotService", &ZombieAttackBehaviour::coolShotService);
    t.Inject("missionConfigAccessService", &ZombieAttackBehaviour::missionConfigAccessService);
    t.Field("layer", &ZombieAttackBehaviour::layer);
}

void ZombieAttackBehaviour::Awake() {
    zombieRig = GetComponentInParent<ZombieRig>(true);
}

// Without a rig or an animation system nothing is registered, so swings would have no effect on
// the player.
void ZombieAttackBehaviour::Start() {
    ZombieRig* rig = zombieRig.Get();
    if (rig == nullptr) return;
    Animation::AnimationSystem* system = rig->AnimationSystem();
    if (system == nullptr) return;
    system->RegisterCallback(Ids::AnimationCallbacks::ATTACK_SLOW_MOTION)
        .Add(this, &ZombieAttackBehaviour::HandleSlowMotion);
    system->RegisterCallback(Ids::AnimationCallbacks::DAMAGE_PLAYER)
        .Add(this, &ZombieAttackBehaviour::HandleDamagePlayer);
    (void)system->LayerLookup(layer);
}

void ZombieAttackBehaviour::StartAttackAnimation() {
    isAttacking = true;
    ZombieRig* rig = zombieRig.Get();
    if (rig == nullptr) return;
    std::uint32_t swing = Ids::ZombieAnimations::ATTACK;
    // The missing arm picks the opposite swing: with Left missing, ATTACK_RIGHT plays. The arm is
    // read anew for each swing, so a loss in mid-attack shows from the next one.
    switch (rig->Data().MissingArm) {
        case ArmType::None:
            swing = Ids::ZombieAnimations::ATTACK;
            break;
        case ArmType::Left:
            swing = Ids::ZombieAnimations::ATTACK_RIGHT;
            break;
        case ArmType::Right:
            swing = Ids::ZombieAnimations::ATTACK_LEFT;
            break;
        default:
            throw Smeltry::ArgumentOutOfRangeException("MissingArm");
    }
    // Kept so that CancelAttackAnimation can tell this swing from another group on the same layer.
    animationGroup = rig->GetAnimationGroup(swing);
    rig->PlayAnimation(layer, animationGroup.Get());
}

void ZombieAttackBehaviour::CancelAttackAnimation() {
    if (ZombieRig* rig = zombieRig.Get()) {
        if (Animation::AnimationSystem* system = rig->AnimationSystem()) {
            if (Animation::AnimationLayer* attackLayer = system->FindLayer(layer)) {
                // The null test matters when the layer is empty and no swing was ever stored: two
                // nulls would compare equal and end a group that isn't there.
                if (attackLayer->CurrentAnimationGroup() != nullptr &&
                    attackLayer->CurrentAnimationGroup() == animationGroup.Get())
                    attackLayer->EndCurrentAnimationGroup();
            }
        }
    }
    // Lowered even when the rig or layer is gone, since Update would otherwise start the next
    // swing.
    isAttacking = false;
}

void ZombieAttackBehaviour::Update() {
    if (!isAttacking) return;
    ZombieRig* rig = zombieRig.Get();
    Animation::AnimationSystem* system = rig != nullptr ? rig->AnimationSystem() : nullptr;
    const Animation::AnimationLayer* attackLayer = system != nullptr ? system->FindLayer(layer) : nullptr;
    // The swing has ended while the AI still wants one: swing again.
    if (attackLayer != nullptr && attackLayer->CurrentAnimationGroup() == nullptr) StartAttackAnimation();
}

// A missing service or config counts as no tutorial, so hits then cost hit points.
bool ZombieAttackBehaviour::IsTutorial() const {
    const MissionConfigAccessService* access = missionConfigAccessService.Get();
    const Config::MissionConfig* config = access != nullptr ? access->MissionConfig() : nullptr;
    return config != nullptr && config->IsTutorial();
}

// A missing rig counts as dead, which keeps both callbacks silent.
bool ZombieAttackBehaviour::IsZombieDead() const {
    const ZombieRig* rig = zombieRig.Get();
    return rig == nullptr || rig->Data().IsDead();
}

void ZombieAttackBehaviour::HandleSlowMotion(const Animation::AnimationEvent& /*event*/) {
    // The animation system outlives the zombie's logic: a swing that was under way when the zombie
    // died plays on, and its frames must not reach the player.
    if (IsZombieDead()) return;
    const bool tutorial = IsTutorial();
    ZombieRig* rig = zombieRig.Get();
    CoolShots::CoolShotService* coolShots = coolShotService.Get();
    if (coolShots != nullptr && rig != nullptr && rig->Logic() != nullptr)
        coolShots->NotifyZombieAttacking(rig->Logic()->GetTransform()->Position(), tutorial);
    if (!tutorial || rig == nullptr) return;
    ZombieHealth* health = rig->Logic() != nullptr ? rig->Logic()->Health() : nullptr;
    if (health == nullptr) return;
    // Each swing's slow motion is ended once, by its own listener, when this zombie dies.
    auto subscription = std::make_shared<Smeltry::Subscription>();
    // The listener holds its own subscription weakly, leaving tutorialKillListeners as the lasting
    // owner.
    std::weak_ptr<Smeltry::Subscription> weak = subscription;
    Smeltry::Ref<CoolShots::CoolShotService> service(coolShots);
    *subscription = health->OnKilled.Add(this, [weak, service](const Damage::ZombieDamageInfo&) {
        // Unsubscribing first means a second OnKilled finds no listener. Two swings before the
        // death leave two listeners, hence two ends.
        if (auto own = weak.lock()) own->Unsubscribe();
        if (CoolShots::CoolShotService* s = service.Get()) s->EndTutorialZombieAttackCss();
    });
    // Drops spent handles before adding the new one, so the list doesn't grow with finished
    // listeners.
    std::erase_if(tutorialKillListeners, [](const auto& listener) { return !listener->IsSubscribed(); });
    tutorialKillListeners.push_back(std::move(subscription));
}

void ZombieAttackBehaviour::HandleDamagePlayer(const Animation::AnimationEvent& /*event*/) {
    if (IsZombieDead() || IsTutorial()) return;
    if (PlayerHealthService* health = playerHealthService.Get()) health->TakeDamage();
}

}  // namespace Grimhollow::Gameplay::Enemies
