/*
 * Takes a placed zombie from setup to hidden, then into play, and turns animation ids into
 * playback. Awake finds the logic the rest depends on; Start attaches it, waits for the voice and
 * hides the object. An encounter then calls SetActive followed by Activate, each of which raises
 * its own event for the parts listening. Animation requests go through the current map to a group
 * and on to the animation system, and a missing link along the way yields null.
 */
#include "combat/enemies/zombie_rig.h"

#include <glm/geometric.hpp>

#include "combat/ai/zombie_state_controller.h"
#include "combat/animation/animation_map.h"
#include "combat/animation/animation_system.h"
#include "combat/enemies/zombie_audio.h"
#include "combat/enemies/zombie_logic.h"
#include "combat/enemies/zombie_time_scale.h"
#include "combat/enemies/zombie_visual.h"
#include "core/config/perk_type.h"
#include "core/save/loadout.h"
#include "engine/object/exceptions.h"
#include "engine/scene/trellin.h"
#include "mission/session/loadout_service.h"

namespace Grimhollow::Gameplay::Enemies {

void ZombieRig::Describe(Smeltry::TypeBuilder<ZombieRig>& t) {
    t.Inject("loadoutService", &ZombieRig::loadoutService);
    t.Field("stateController", &ZombieRig::stateController);
    t.Field("rigidbody", &ZombieRig::rigidbody);
    t.Field("timeScale", &ZombieRig::timeScale);
    t.Field("zombieAudio", &ZombieRig::zombieAudio);
    t.Field("animationSystem", &ZombieRig::animationSystem);
    t.Field("cssFadeInDuration", &ZombieRig::cssFadeInDuration);
}

void ZombieRig::Awake() {
    logic = GetComponentInChildren<ZombieLogic>(true);
    if (logic.Get() == nullptr) {
        // Without its variant the zombie can neither be attached nor brought on: say so once, here,
        // and stay out of play.
        throw Smeltry::InvalidOperationException("ZombieRig \"" + GetTrellin()->Name() +
                                                 "\" has no ZombieLogic among its children");
    }
}

void ZombieRig::Start() {
    if (logic.Get() == nullptr) return;
    PrepareAndPark().Forget(this);
}

// Hiding comes last, so the object stays active while the voice initialises. A SetActive call made
// before this ends would be undone by the final line.
Smeltry::Task<> ZombieRig::PrepareAndPark() {
    logic->AttachToRig(this);
    if (ZombieAudio* audio = zombieAudio.Get()) co_await audio->InitializeAsync(this);
    GetTrellin()->SetActive(false);
}

void ZombieRig::Update() {
    // With no target the last distance stays in the data unchanged.
    if (const Smeltry::Transform* target = data.PlayerTarget()) {
        data.SetDistanceToTarget(glm::distance(GetTransform()->Position(), target->Position()));
    }
}

void ZombieRig::HandleDependencyInjectionComplete() {
    const ZombieLogic* variant = logic.Get();
    const LoadoutService* loadout = loadoutService.Get();
    // The flag keeps a repeated injection from shrinking the zombie again: 0.75 applied twice
    // would give 0.5625 of its size. It is set only once the scale is applied, so a call that
    // finds no logic or loadout leaves the way open for a later one.
    if (smallGuyApplied || variant == nullptr || loadout == nullptr) return;
    if (variant->ZombieType() != ZombieType::Tough) return;
    if (!loadout->HasPerk(Config::PerkType::SmallGuy)) return;
    smallGuyApplied = true;
    GetTransform()->SetLocalScale(GetTransform()->LocalScale() * SMALL_GUY_SIZE_MODIFIER);
}

void ZombieRig::SetLogic(ZombieLogic* value) {
    logic = value;
}

void ZombieRig::SetAnimationMap(Animation::AnimationMap* map) {
    // A null map is accepted and clears the current one, after which id look-ups find no group.
    if (map != animationMap.Get()) animationMap = map;
}

ZombieVisual* ZombieRig::Visual() const {
    ZombieLogic* variant = logic.Get();
    return variant != nullptr ? variant->Visual() : nullptr;
}

void ZombieRig::SetActive() {
    ZombieLogic* variant = logic.Get();
    if (variant == nullptr) return;
    // The body, the object and the clock are made ready before the state map goes in, and the
    // event comes last, so its listeners find a zombie already in play.
    if (Smeltry::Rigidbody* body = rigidbody.Get()) body->SetIsKinematic(false);
    GetTrellin()->SetActive(true);
    if (ZombieTimeScale* clock = timeScale.Get()) clock->SetEnabled(true);
    if (AI::ZombieStateController* controller = stateController.Get()) {
        controller->ChangeStateMap(variant->InitialStateMap(), 0);
    }
    OnZombieSetActive.Invoke();
}

void ZombieRig::Activate() {
    if (logic.Get() == nullptr) return;
    // A duration of zero or less leaves the clock's fade untouched, but the activation event is
    // still raised.
    if (cssFadeInDuration > 0.0f) {
        if (ZombieTimeScale* clock = timeScale.Get()) clock->SetCssFadeInDuration(cssFadeInDuration);
    }
    OnZombieActivated.Invoke();
}

void ZombieRig::Cleanup() {
    if (ZombieAudio* audio = zombieAudio.Get()) audio->StopPersistent();
}

Animation::AnimationGroup* ZombieRig::GetAnimationGroup(std::uint32_t type) {
    Animation::AnimationMap* map = animationMap.Get();
    if (map == nullptr) return nullptr;
    // An empty look-up is taken as not yet built, so a map without groups is rebuilt on each call.
    if (map->GroupLookUp().empty()) map->UpdateLookUp();
    auto it = map->GroupLookUp().find(type);
    return it != map->GroupLookUp().end() ? it->second.Get() : nullptr;
}

Smeltry::PlaybackState* ZombieRig::PlayAnimation(std::uint32_t layer, std::uint32_t animationType) {
    Animation::AnimationGroup* group = GetAnimationGroup(animationType);
    if (group == nullptr) return nullptr;
    return PlayAnimation(layer, group);
}

Smeltry::PlaybackState* ZombieRig::PlayAnimation(std::uint32_t layer, Animation::AnimationGroup* group) {
    Animation::AnimationSystem* system = animationSystem.Get();
    if (system == nullptr) return nullptr;
    return system->Play(layer, group);
}

}  // namespace Grimhollow::Gameplay::Enemies
