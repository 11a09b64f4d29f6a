/*
 * Holds a zombie's place in a state map and moves it from state to state. The place is kept as a
 * map and an index, from which State() looks the state up on each call. A move to a state ends in
 * ChangeState(AI::State*), which checks the target, leaves the old state, records the new one,
 * tells the listeners and enters it. ChangeStateMap must supply a map before that can work; from
 * then on Update drives the changes.
 */
#include "combat/ai/zombie_state_controller.h"

#include <string>

#include "combat/combat_log.h"
#include "combat/enemies/zombie_rig.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Gameplay::AI {

void ZombieStateController::Describe(Smeltry::TypeBuilder<ZombieStateController>& t) {
    t.Field("zombieRig", &ZombieStateController::zombieRig);
}

AI::State* ZombieStateController::State() const {
    ZombieStateMap* map = currentStateMap.Get();
    return map != nullptr ? map->GetState(stateIndex) : nullptr;
}

void ZombieStateController::ChangeStateMap(ZombieStateMap* map, int startingState) {
    if (map != nullptr) {
        // ChangeState looks the starting index up in this map, so it has to be in place first.
        stateMap = map;
        ChangeState(startingState);
        SetEnabled(true);
        return;
    }
    SetEnabled(false);
    if (stateMap.Get() != nullptr) {
        if (AI::State* current = State()) {
            current->Exit(*this);
            if (CombatLog::LogStateChanges)
                CombatLog::StateChanged("Zombie " + GetTrellin()->Name() + ": " + current->StateName() +
                                        " -> no state");
        }
        // Cleared before the event, so a listener that calls State() gets null, in line with what
        // it is told.
        currentStateMap = nullptr;
        stateIndex = -1;
        OnStateChanged.Invoke(nullptr);
    }
    stateMap = nullptr;
    currentStateMap = nullptr;
    stateIndex = -1;
}

void ZombieStateController::ChangeState(int index) {
    ZombieStateMap* map = stateMap.Get();
    if (map == nullptr)
        throw Smeltry::MissingReferenceException("Cannot change state without a ZombieStateMap!");
    AI::State* state = map->GetState(index);
    if (state == nullptr) {
        throw Smeltry::ArgumentOutOfRangeException(
            "index", "State index " + std::to_string(index) + " is not a state of the StateMap " +
                         map->Name() + " (it has " + std::to_string(map->StateCount()) + ")");
    }
    ChangeState(state);
}

void ZombieStateController::ChangeState(AI::State* state) {
    ZombieStateMap* map = stateMap.Get();
    if (map == nullptr)
        throw Smeltry::MissingReferenceException("Cannot change state without a ZombieStateMap!");
    // Checked before anything is left, so a refused state leaves the current one untouched.
    if (!map->HasState(state)) {
        throw Smeltry::MissingReferenceException(
            (state != nullptr ? state->StateName() : std::string("null")) +
            " Is not found in the current StateMap " + map->Name());
    }
    AI::State* previous = State();
    // Asking for the state that is already current leaves it and enters it again; CanTransition
    // rules that out for transitions, but not for direct calls.
    if (previous != nullptr) previous->Exit(*this);
    if (CombatLog::LogStateChanges) {
        CombatLog::StateChanged("Zombie " + GetTrellin()->Name() + ": " +
                                (previous != nullptr ? previous->StateName() : std::string("no state")) +
                                " -> " + state->StateName() + " (" + map->Name() + ")");
    }
    // Recorded before the event and Enter, so both find the new state through State(), and an
    // action that changes state on entering leaves this one.
    currentStateMap = map;
    stateIndex = state->Index();
    OnStateChanged.Invoke(state);
    state->Enter(*this);
}

void ZombieStateController::CheckTransitions(const std::vector<Transition>& transitions) {
    for (const Transition& transition : transitions) {
        // The rest of the list is still checked after a change, even though it may belong to a
        // state already left.
        if (transition.CanTransition(*this)) ChangeState(transition.DesinationState());
    }
}

void ZombieStateController::Update() {
    ZombieStateMap* map = stateMap.Get();
    if (map == nullptr) {
        SetEnabled(false);
        return;
    }
    // The controller sits on the rig, which stays shown while the corpse falls: a dead zombie's
    // distance to the player would still walk it into its attack state and swing at the player.
    if (const Enemies::ZombieRig* rig = zombieRig.Get(); rig != nullptr && rig->Data().IsDead()) {
        // Only the updates stop: the current state is not left and its Exit actions do not run.
        SetEnabled(false);
        return;
    }
    if (AI::State* current = State()) current->Tick(*this);
    // A tick can change the map (a boss changing stages): the persistent transitions are the map's
    // in use now.
    if (ZombieStateMap* now = stateMap.Get()) CheckTransitions(now->PersistentTransitions());
}

}  // namespace Grimhollow::Gameplay::AI
