/*
 * Things a zombie does while it is in a state: walk to a target, play an animation or a sound,
 * attack, or switch objects and components on or off. Enter starts the effect and, where an action
 * defines Exit, Exit ends it; switching objects or components has no Exit here, so those changes
 * outlast the state. The waypoint index and the playback state are kept in the action between
 * calls, so one action instance serves one zombie at a time.
 */
#include "combat/ai/zombie_actions.h"

#include "combat/animation/animation_system.h"
#include "combat/enemies/nav_mesh_navigator.h"
#include "combat/enemies/zombie_attack_behaviour.h"
#include "combat/enemies/zombie_audio.h"
#include "combat/enemies/zombie_logic.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/enemies/zombie_waypoint_path.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Gameplay::AI {

// currentWaypointIndex is left out because it is run state, which Enter works out again.
void NavigateToTargetAction::Describe(Smeltry::TypeBuilder<NavigateToTargetAction>& t) {
    t.Field("navMeshNavigator", &NavigateToTargetAction::navMeshNavigator);
    t.Field("navigateToPlayer", &NavigateToTargetAction::navigateToPlayer);
}

// A waypoint path wins over the player, whatever navigateToPlayer says. With neither a path nor
// the flag, no walk starts.
void NavigateToTargetAction::Enter(Enemies::ZombieRig& rig) {
    const Enemies::ZombieLogic* logic = rig.Logic();
    if (const Enemies::ZombieWaypointPath* path = logic != nullptr ? logic->ZombieWaypointPath() : nullptr) {
        // Taken from where the zombie stands on each entry, so a walk broken off by Exit does not
        // resume from a stale index.
        currentWaypointIndex = path->GetNearestPathIndex(rig.GetTransform()->Position());
        WaypointStep(rig);
        return;
    }
    if (!navigateToPlayer) return;
    if (Enemies::NavMeshNavigator* navigator = navMeshNavigator.Get()) {
        navigator->StartNavigation(rig.Data().PlayerTarget());
    }
}

// Walks one leg and hands itself to the navigator as the callback, which chains the legs without a
// loop or a per-frame check.
void NavigateToTargetAction::WaypointStep(Enemies::ZombieRig& rig) {
    Enemies::NavMeshNavigator* navigator = navMeshNavigator.Get();
    const Enemies::ZombieLogic* logic = rig.Logic();
    const Enemies::ZombieWaypointPath* path = logic != nullptr ? logic->ZombieWaypointPath() : nullptr;
    if (navigator == nullptr || path == nullptr) return;
    Smeltry::Transform* point = nullptr;
    if (path->TryGetPathPoint(currentWaypointIndex, point)) {
        // The action belongs to a map of the same zombie as the navigator that keeps this callback,
        // so it lives as long as the navigator can call it while the rig does.
        Smeltry::Ref<Enemies::ZombieRig> owner(&rig);
        // The callback touches this only after owner still yields a rig, so a late call for a
        // destroyed zombie does nothing.
        navigator->StartNavigation(point, [this, owner] {
            if (Enemies::ZombieRig* zombie = owner.Get()) WaypointStep(*zombie);
        });
        return;
    }
    // No point was given, so the path is over: the last walk goes to the player without a
    // callback, which ends the chain.
    if (navigateToPlayer) navigator->StartNavigation(rig.Data().PlayerTarget());
}

void NavigateToTargetAction::Exit(Enemies::ZombieRig& /*rig*/) {
    if (Enemies::NavMeshNavigator* navigator = navMeshNavigator.Get()) navigator->StopNavigation();
}

void SetScenletActiveAction::Describe(Smeltry::TypeBuilder<SetScenletActiveAction>& t) {
    t.Field("targets", &SetScenletActiveAction::targets);
    t.Field("activeState", &SetScenletActiveAction::activeState);
}

// One flag serves the whole list, so an action either shows or hides its targets; empty references
// are skipped.
void SetScenletActiveAction::Enter(Enemies::ZombieRig& /*rig*/) {
    for (const Smeltry::Ref<Smeltry::Trellin>& target : targets) {
        if (Smeltry::Trellin* object = target.Get()) object->SetActive(activeState);
    }
}

void PlayAnimationAction::Describe(Smeltry::TypeBuilder<PlayAnimationAction>& t) {
    t.Field("useAnimationMap", &PlayAnimationAction::useAnimationMap);
    t.Field("layer", &PlayAnimationAction::layer);
    t.Field("animationType", &PlayAnimationAction::animationType);
    t.Field("animationGroup", &PlayAnimationAction::animationGroup);
    t.Field("stopAnimationOnExitState", &PlayAnimationAction::stopAnimationOnExitState);
}

// The returned playback state is kept so that Exit can tell this animation from a later one on the
// same layer.
void PlayAnimationAction::Enter(Enemies::ZombieRig& rig) {
    torvelState = useAnimationMap ? rig.PlayAnimation(layer, animationType)
                                  : rig.PlayAnimation(layer, animationGroup.Get());
}

void PlayAnimationAction::Exit(Enemies::ZombieRig& rig) {
    if (!stopAnimationOnExitState) return;
    Animation::AnimationSystem* system = rig.AnimationSystem();
    if (system == nullptr) return;
    Animation::AnimationLayer& animationLayer = system->LayerLookup(layer);
    Smeltry::PlaybackState* started = torvelState.Get();
    // Ends the layer's animation only if it is still the one Enter started. If Enter started A and
    // something has since put B on the layer, the states differ and B plays on. The null check
    // keeps a failed start from matching a layer that has no state either.
    if (started != nullptr && animationLayer.TorvelState() == started)
        animationLayer.EndCurrentAnimationGroup();
}

void DisableBehaviourAction::Describe(Smeltry::TypeBuilder<DisableBehaviourAction>& t) {
    t.Field("behaviours", &DisableBehaviourAction::behaviours);
}

void DisableBehaviourAction::Enter(Enemies::ZombieRig& /*rig*/) {
    for (const Smeltry::Ref<Smeltry::Cogwork>& behaviour : behaviours) {
        if (Smeltry::Cogwork* component = behaviour.Get()) component->SetEnabled(false);
    }
}

void PlayAudioAction::Describe(Smeltry::TypeBuilder<PlayAudioAction>& t) {
    t.Field("akSwitch", &PlayAudioAction::akSwitch);
    t.Field("akEvent", &PlayAudioAction::akEvent);
}

void PlayAudioAction::Enter(Enemies::ZombieRig& rig) {
    if (Enemies::ZombieAudio* audio = rig.Audio()) audio->PlayPersistent(akSwitch, akEvent);
}

void PlayAudioAction::Exit(Enemies::ZombieRig& rig) {
    if (Enemies::ZombieAudio* audio = rig.Audio()) audio->StopPersistent();
}

void AttackAction::Describe(Smeltry::TypeBuilder<AttackAction>& t) {
    t.Field("attackBehaviour", &AttackAction::attackBehaviour);
}

void AttackAction::Enter(Enemies::ZombieRig& /*rig*/) {
    if (Enemies::ZombieAttackBehaviour* attack = attackBehaviour.Get()) attack->StartAttackAnimation();
}

// Runs on every exit, whether or not the attack has finished, so CancelAttackAnimation must accept
// a call with no attack under way.
void AttackAction::Exit(Enemies::ZombieRig& /*rig*/) {
    if (Enemies::ZombieAttackBehaviour* attack = attackBehaviour.Get()) attack->CancelAttackAnimation();
}

}  // namespace Grimhollow::Gameplay::AI
