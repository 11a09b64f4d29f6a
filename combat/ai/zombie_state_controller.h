#pragma once

#include <vector>
#include "engine/reflect/type_registry.h"

#include "combat/ai/zombie_state.h"
#include "combat/ai/zombie_state_map.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay::AI {

// Runs one state map for its zombie: the current state's actions and transitions every frame,
// then the map's persistent transitions. Others hear every change of state.
class ZombieStateController final : public Smeltry::Cogwork {
    SMELTRY_TYPE(ZombieStateController, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ZombieStateController>& t);

    Enemies::ZombieRig* ZombieRig() const { return zombieRig.Get(); }
    ZombieStateMap* StateMap() const { return stateMap.Get(); }
    // The current state, or null.
    AI::State* State() const;

    // With a map: runs it from `startingState` and enables the controller. Without: leaves the
    // current state (raising the change to no state) and disables the controller.
    void ChangeStateMap(ZombieStateMap* map, int startingState);
    // ArgumentOutOfRangeException, naming the index and the map, when the index names no state of
    // the map in use; the current state stays.
    void ChangeState(int index);
    void ChangeState(AI::State* state);
    // Takes every transition of the list that can be taken, in order, each against the state the
    // ones before it left.
    void CheckTransitions(const std::vector<Transition>& transitions);

    Smeltry::Event<AI::State*> OnStateChanged;

    Smeltry::Ref<Enemies::ZombieRig> zombieRig;

  protected:
    void Update() override;

  private:
    Smeltry::Ref<ZombieStateMap> stateMap;
    // The map the current state belongs to: a change of map makes the new one the map in use
    // before it leaves the old map's state.
    Smeltry::Ref<ZombieStateMap> currentStateMap;
    int stateIndex = -1;
};

}  // namespace Grimhollow::Gameplay::AI
