#pragma once

#include <string>
#include <unordered_map>
#include <vector>
#include "combat/enemies/zombie_part.h"
#include "engine/reflect/type_registry.h"

#include "combat/animation/animation_group.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay::AI {
class State;
}

namespace Grimhollow::Gameplay::Enemies {

class ZombieRig;

struct CustomStateChangeAnimationData {
    SMELTRY_TYPE(CustomStateChangeAnimationData, void)

  public:
    static void Describe(Smeltry::TypeBuilder<CustomStateChangeAnimationData>& t);

    std::string stateName;
    Smeltry::Ref<Animation::AnimationGroup> animationGroup;
};

// One-off animations on the full-body action layer, each played the first time the zombie's AI
// enters its state.
class ZombieCustomAnimationBehaviour final : public Smeltry::Cogwork, public ZombiePart {
    SMELTRY_TYPE(ZombieCustomAnimationBehaviour, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ZombieCustomAnimationBehaviour>& t);

    std::vector<CustomStateChangeAnimationData> animationData;

  protected:
    void Awake() override;

  private:
    void HandleStateChanged(AI::State* state);

    Smeltry::Ref<ZombieRig> zombieRig;
    std::unordered_map<std::string, Smeltry::Ref<Animation::AnimationGroup>> animationDataLookup;
    // The state changes, heard until every custom animation has played.
    Smeltry::Subscriptions stateSubscriptions;
};

}  // namespace Grimhollow::Gameplay::Enemies
