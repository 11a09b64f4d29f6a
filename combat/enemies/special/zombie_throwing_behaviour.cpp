/*
 * Throws a zombie's projectiles one at a time and reacts to how each one ends. Awake parks them in
 * a queue, the rig's activation takes the first into a hand, Update counts its delay and starts
 * the throw animation, and that animation's callback launches it. The projectile's completion
 * event then brings the reaction, resets the state and takes the next, so the loop feeds itself
 * until the queue runs out or the thrower is dead.
 */
#include "combat/enemies/special/zombie_throwing_behaviour.h"

#include "combat/animation/animation_system.h"
#include "combat/enemies/special/zombie_pushback_behaviour.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/enemies/zombie_sockets.h"
#include "core/config/identifiers.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "mission/flow/player_stun_service.h"
#include "scoring/coolshots/cool_shot_service.h"

namespace Grimhollow::Gameplay::Enemies {

void ZombieThrowingBehaviour::Describe(Smeltry::TypeBuilder<ZombieThrowingBehaviour>& t) {
    t.Inject("playerStunService", &ZombieThrowingBehaviour::playerStunService);
    t.Inject("coolShotService", &ZombieThrowingBehaviour::coolShotService);
    t.Field("zombiePushbackBehaviour", &ZombieThrowingBehaviour::zombiePushbackBehaviour);
    t.Field("layer", &ZombieThrowingBehaviour::layer);
    t.Field("animationTypeLeft", &ZombieThrowingBehaviour::animationTypeLeft);
    t.Field("animationTypeRight", &ZombieThrowingBehaviour::animationTypeRight);
}

void ZombieThrowingBehaviour::Awake() {
    zombieRig = GetComponentInParent<ZombieRig>(true);
    ZombieRig* rig = zombieRig.Get();
    zombieSockets = rig != nullptr ? rig->GetComponentInChildren<ZombieSockets>(true) : nullptr;
    if (rig != nullptr) {
        if (Animation::AnimationSystem* system = rig->AnimationSystem())
            system->RegisterCallback(Config::Identifiers::AnimationCallbacks::THROW_ANIMATION_CALLBACK)
                .Add(this, &ZombieThrowingBehaviour::HandleThrowCallback);
    }
    for (ZombieProjectile* projectile : GetComponentsInChildren<ZombieProjectile>(true)) {
        preparedProjectiles.emplace_back(projectile);
        projectile->GetTrellin()->SetActive(false);
    }
    // Nothing is in hand yet even when this enables the component, so Update returns early until
    // the activation takes up the first projectile.
    SetEnabled(!preparedProjectiles.empty());
    if (rig != nullptr)
        activationSubscriptions.Add(
            rig->OnZombieActivated.Subscribe(this, &ZombieThrowingBehaviour::HandleZombieActivated));
}

void ZombieThrowingBehaviour::HandleZombieActivated() {
    // Dropping the subscription first means a repeated activation cannot pull a second projectile
    // while one is in hand.
    activationSubscriptions.Clear();
    TakeNextProjectile();
}

void ZombieThrowingBehaviour::TakeNextProjectile() {
    // A projectile in the air when the thrower died still lands; a dead thrower takes up no other.
    if (const ZombieRig* rig = zombieRig.Get(); rig != nullptr && rig->Data().IsDead()) {
        SetEnabled(false);
        return;
    }
    ZombieProjectile* next = nullptr;
    // A parked projectile may have been destroyed meanwhile and its reference gone null; such
    // entries are popped and skipped.
    while (next == nullptr && !preparedProjectiles.empty()) {
        next = preparedProjectiles.front().Get();
        preparedProjectiles.pop_front();
    }
    if (next == nullptr) {
        SetEnabled(false);
        return;
    }
    SetEnabled(true);
    elapsedTime = 0.0f;
    currentProjectile = next;
    next->Init();
    projectileSubscriptions.Add(
        next->OnProjectileCompleted.Subscribe(this, &ZombieThrowingBehaviour::HandleProjectileCompleted));
    if (ZombieSockets* sockets = zombieSockets.Get()) sockets->AddItem(next->ThrowingHand(), next);
}

void ZombieThrowingBehaviour::Update() {
    ZombieProjectile* projectile = currentProjectile.Get();
    ZombieRig* rig = zombieRig.Get();
    if (projectile == nullptr || isThrowing || rig == nullptr) return;
    // The delay runs on the rig's own zombie time and starts from zero at each take-up, so it
    // counts from the previous result, not from the activation.
    elapsedTime += rig->Data().ZombieDeltaTime();
    if (elapsedTime <= projectile->Delay()) return;
    const std::uint32_t animation =
        projectile->ThrowingHand() == Damage::BodyPartType::LeftArm ? animationTypeLeft : animationTypeRight;
    // Without a state (the layer refused it) the throw is tried again next frame.
    if (rig->PlayAnimation(layer, animation) != nullptr) isThrowing = true;
}

void ZombieThrowingBehaviour::HandleThrowCallback(const Animation::AnimationEvent& /*event*/) {
    // Launch can complete the projectile before it returns, as when it is already at its target.
    // The next one may then be in hand by the time this line is done.
    if (ZombieProjectile* projectile = currentProjectile.Get()) projectile->Launch();
}

void ZombieThrowingBehaviour::HandleProjectileCompleted(ProjectileResult result) {
    ZombieProjectile* projectile = currentProjectile.Get();
    projectileSubscriptions.Clear();
    switch (result) {
        case ProjectileResult::HitTarget:
            if (PlayerStunService* stun = playerStunService.Get()) stun->Stun();
            break;
        case ProjectileResult::FlightIntercepted:
            if (CoolShots::CoolShotService* coolShots = coolShotService.Get(); coolShots && projectile)
                coolShots->NotifyProjectileIntercepted(projectile->GetTransform()->Position());
            break;
        case ProjectileResult::DestroyedBeforeLaunch:
            if (ZombiePushbackBehaviour* pushback = zombiePushbackBehaviour.Get())
                pushback->RequestPushBack();
            break;
        case ProjectileResult::MissedTarget:
            break;
    }
    // Listeners run before the state is reset, so they still see the finished projectile through
    // CurrentProjectile.
    OnAnyThrowingCompleted.Invoke(result);
    currentProjectile = nullptr;
    // This has to be false again before the next projectile's delay can count, as Update does
    // nothing while a throw is marked as running.
    isThrowing = false;
    TakeNextProjectile();
}

}  // namespace Grimhollow::Gameplay::Enemies
