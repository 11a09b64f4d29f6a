#pragma once

#include <string>
#include <unordered_map>
#include <vector>
#include "engine/reflect/type_registry.h"

#include "combat/ai/zombie_state.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay::AI {

// One zombie's behaviour as data: its states (the first is where it starts), each with actions
// and transitions, and transitions tried in every state. It belongs to one zombie: its actions keep
// that zombie's run-time values.
class ZombieStateMap final : public Smeltry::Cogwork {
    SMELTRY_TYPE(ZombieStateMap, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ZombieStateMap>& t);

    const std::string& StateMapName() const { return stateMapName; }
    const std::vector<Transition>& PersistentTransitions() const { return persistentTransitions; }
    int StateCount() const { return static_cast<int>(states.size()); }
    // Null when `index` names no state.
    State* GetState(int index);
    State* GetState(const std::string& name);
    bool HasState(const State* state) const;

    std::string stateMapName;
    std::vector<Transition> persistentTransitions;
    std::vector<State> states;

  protected:
    void Awake() override;

  private:
    std::unordered_map<std::string, State*> stateLookup;
};

}  // namespace Grimhollow::Gameplay::AI
