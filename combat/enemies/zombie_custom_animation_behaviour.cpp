/*
 * Builds a look-up from state name to animation group at Awake, then listens to the state
 * controller of the rig above it. A state found there plays its group on the action layer and uses
 * the entry up, so the look-up shrinks as the zombie moves through its states. Once it is empty,
 * the subscription is dropped.
 */
#include "combat/enemies/zombie_custom_animation_behaviour.h"

#include "combat/ai/zombie_state_controller.h"
#include "combat/animation/animation_system.h"
#include "combat/enemies/zombie_rig.h"
#include "core/config/identifiers.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Enemies {

void CustomStateChangeAnimationData::Describe(Smeltry::TypeBuilder<CustomStateChangeAnimationData>& t) {
    t.Field("stateName", &CustomStateChangeAnimationData::stateName);
    t.Field("animationGroup", &CustomStateChangeAnimationData::animationGroup);
}

void ZombieCustomAnimationBehaviour::Describe(Smeltry::TypeBuilder<ZombieCustomAnimationBehaviour>& t) {
    t.Field("animationData", &ZombieCustomAnimationBehaviour::animationData);
}

void ZombieCustomAnimationBehaviour::Awake() {
    for (const CustomStateChangeAnimationData& entry : animationData) {
        // Two entries for one state would leave it unclear which group plays, so a repeated
        // stateName throws before any subscription is made.
        if (!animationDataLookup.emplace(entry.stateName, entry.animationGroup).second) {
            throw Smeltry::ArgumentException("An item with the same key has already been added. Key: " +
                                             entry.stateName);
        }
    }
    zombieRig = GetComponentInParent<ZombieRig>(true);
    ZombieRig* rig = zombieRig.Get();
    if (rig != nullptr && rig->StateController() != nullptr)
        stateSubscriptions.Add(rig->StateController()->OnStateChanged.Subscribe(
            this, &ZombieCustomAnimationBehaviour::HandleStateChanged));
}

void ZombieCustomAnimationBehaviour::HandleStateChanged(AI::State* state) {
    if (state == nullptr) return;
    auto it = animationDataLookup.find(state->StateName());
    if (it != animationDataLookup.end()) {
        // Copied out first, as erasing the entry destroys the reference it holds. The entry goes
        // even when there is no animation system to play on.
        Smeltry::Ref<Animation::AnimationGroup> group = it->second;
        animationDataLookup.erase(it);
        ZombieRig* rig = zombieRig.Get();
        if (rig != nullptr && rig->AnimationSystem() != nullptr) {
            rig->AnimationSystem()->Play(Config::Identifiers::ZombieAnimationLayers::ACTION_LAYER,
                                         group.Get());
        }
    }
    // A list that was empty from the start ends its listening here too, at the first non-null
    // state.
    if (animationDataLookup.empty()) stateSubscriptions.Clear();
}

}  // namespace Grimhollow::Gameplay::Enemies
