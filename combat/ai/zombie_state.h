#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/object/ref.h"
#include "engine/object/type_macro.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Gameplay::Enemies {
class ZombieRig;
}

namespace Grimhollow::Gameplay::AI {

class ZombieStateController;
class ZombieStateMap;

// Something a state does on entering, every frame and on leaving. Kinds are chosen per state in the
// map's data; each keeps the run-time values of its one zombie.
class Action {
    SMELTRY_TYPE(Action, void)

  public:
    virtual ~Action() = default;
    static void Describe(Smeltry::TypeBuilder<Action>& t);

    virtual void Enter(Enemies::ZombieRig& /*rig*/) {}
    virtual void Tick(Enemies::ZombieRig& /*rig*/) {}
    virtual void Exit(Enemies::ZombieRig& /*rig*/) {}

    bool dummy = false;
};

enum class ComparisonType : std::int32_t {
    LessThanOrEqual = 0,
    LessThan = 1,
    GreaterThanOrEqual = 2,
    GreaterThan = 3,
    Equals = 4,
};

// A question a transition asks of the zombie.
class Decision {
    SMELTRY_TYPE(Decision, void)

  public:
    virtual ~Decision() = default;
    static void Describe(Smeltry::TypeBuilder<Decision>& t);

    virtual bool Decide(ZombieStateController& controller) = 0;
    // Equals compares exactly. A type outside ComparisonType throws ArgumentOutOfRangeException.
    static bool Compare(float value, float targetValue, ComparisonType comparisonType);

    bool dummy = false;
};

struct Transition {
    SMELTRY_TYPE(Transition, void)

  public:
    // The editing tools list the owning map's states for the destination with this expression.
    static constexpr const char* DROP_DOWN_VALUES = "@AssignedMap.StateNames";

    static void Describe(Smeltry::TypeBuilder<Transition>& t);

    Decision* GetDecision() const { return decision.get(); }
    int DesinationState() const { return desinationState; }
    ZombieStateMap* AssignedMap() const { return assignedMap.Get(); }

    // Not to the current state, its decision holds, and it has a destination (in that order: the
    // decision is asked even without a destination).
    bool CanTransition(ZombieStateController& controller) const;

    std::shared_ptr<Decision> decision;
    // An index into the map's states; -1 for none.
    int desinationState = -1;
    Smeltry::Ref<ZombieStateMap> assignedMap;
};

class State {
    SMELTRY_TYPE(State, void)

  public:
    static void Describe(Smeltry::TypeBuilder<State>& t);

    const std::string& StateName() const { return stateName; }
    const std::vector<Transition>& Transitions() const { return transitions; }
    bool IsActive() const { return isActive; }
    ZombieStateMap* AssignedMap() const { return assignedMap.Get(); }
    int Index() const { return index; }

    void Enter(ZombieStateController& controller);
    void Tick(ZombieStateController& controller);
    void Exit(ZombieStateController& controller);

    std::string stateName;
    std::vector<std::shared_ptr<Action>> actions;
    std::vector<Transition> transitions;
    Smeltry::Ref<ZombieStateMap> assignedMap;

  private:
    friend class ZombieStateMap;

    bool isActive = false;
    int index = 0;
};

}  // namespace Grimhollow::Gameplay::AI
