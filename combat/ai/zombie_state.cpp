/*
 * Runs a state's actions and tests whether a transition may be taken. State's Enter, Tick and Exit
 * fetch the rig from the controller and hand it to the actions in list order. Tick then gives the
 * state's transitions to the controller, which asks each one's CanTransition and makes the change
 * itself.
 */
#include "combat/ai/zombie_state.h"

#include "combat/ai/zombie_state_controller.h"
#include "combat/ai/zombie_state_map.h"
#include "combat/enemies/zombie_rig.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Gameplay::AI {

namespace {

Enemies::ZombieRig& RigOf(ZombieStateController& controller) {
    Enemies::ZombieRig* rig = controller.ZombieRig();
    if (rig == nullptr) {
        throw Smeltry::MissingReferenceException("ZombieStateController " + controller.Name() +
                                                 " has no ZombieRig to act on");
    }
    return *rig;
}

}  // namespace

void Action::Describe(Smeltry::TypeBuilder<Action>& t) {
    t.Field("dummy", &Action::dummy);
}

void Decision::Describe(Smeltry::TypeBuilder<Decision>& t) {
    t.Field("dummy", &Decision::dummy);
}

bool Decision::Compare(float value, float targetValue, ComparisonType comparisonType) {
    switch (comparisonType) {
        case ComparisonType::LessThanOrEqual:
            return value <= targetValue;
        case ComparisonType::LessThan:
            return value < targetValue;
        case ComparisonType::GreaterThanOrEqual:
            return value >= targetValue;
        case ComparisonType::GreaterThan:
            return value > targetValue;
        case ComparisonType::Equals:
            return value == targetValue;
    }
    // Only a value outside the enumerators gets here, such as 5 cast to ComparisonType.
    throw Smeltry::ArgumentOutOfRangeException("comparisonType");
}

void Transition::Describe(Smeltry::TypeBuilder<Transition>& t) {
    t.Field("decision", &Transition::decision);
    t.Field("desinationState", &Transition::desinationState);
    t.Field("assignedMap", &Transition::assignedMap);
}

bool Transition::CanTransition(ZombieStateController& controller) const {
    const State* current = controller.State();
    // With no current state this test is passed over, so a transition can still lead into a first
    // state.
    if (current != nullptr && desinationState == current->Index()) return false;
    if (decision == nullptr || !decision->Decide(controller)) return false;
    return desinationState != -1;
}

void State::Describe(Smeltry::TypeBuilder<State>& t) {
    t.Field("stateName", &State::stateName);
    t.Field("actions", &State::actions);
    t.Field("transitions", &State::transitions);
    t.Field("assignedMap", &State::assignedMap);
}

void State::Enter(ZombieStateController& controller) {
    isActive = true;
    Enemies::ZombieRig& rig = RigOf(controller);
    for (const std::shared_ptr<Action>& action : actions) {
        // Empty entries in the list are skipped, here and in Tick and Exit.
        if (action) action->Enter(rig);
    }
}

void State::Tick(ZombieStateController& controller) {
    Enemies::ZombieRig& rig = RigOf(controller);
    for (const std::shared_ptr<Action>& action : actions) {
        if (action) action->Tick(rig);
    }
    // The actions come first, so the decisions see what they did this frame. When a transition
    // fires, this state's Exit and the next state's Enter run inside this call.
    controller.CheckTransitions(transitions);
}

void State::Exit(ZombieStateController& controller) {
    Enemies::ZombieRig& rig = RigOf(controller);
    for (const std::shared_ptr<Action>& action : actions) {
        if (action) action->Exit(rig);
    }
    // Cleared last, so the state still reads as active while its actions leave.
    isActive = false;
}

}  // namespace Grimhollow::Gameplay::AI
