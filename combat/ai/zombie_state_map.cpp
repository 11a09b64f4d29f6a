/*
 * Prepares a zombie's states for lookup by index or by name and checks the map before it is used.
 * Awake numbers the states, files a pointer to each under its name, then tests where every
 * transition leads. Until it has run, lookup by name and HasState find nothing. The name table
 * points into the states vector itself, so adding, removing or reordering states afterwards leaves
 * those pointers and the stored indices stale.
 */
#include "combat/ai/zombie_state_map.h"

#include <string>

#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Gameplay::AI {

void ZombieStateMap::Describe(Smeltry::TypeBuilder<ZombieStateMap>& t) {
    t.Field("stateMapName", &ZombieStateMap::stateMapName);
    t.Field("persistentTransitions", &ZombieStateMap::persistentTransitions);
    t.Field("states", &ZombieStateMap::states);
}

void ZombieStateMap::Awake() {
    // Cleared first, so a repeated run does not meet its own names as duplicates.
    stateLookup.clear();
    for (std::size_t i = 0; i < states.size(); ++i) {
        State& state = states[i];
        state.index = static_cast<int>(i);
        // Names must be unique: with two states named "Idle", the second is not filed and the map
        // throws.
        if (!stateLookup.emplace(state.stateName, &state).second) {
            throw Smeltry::ArgumentException("An item with the same key has already been added. Key: " +
                                             state.stateName);
        }
    }
    // A transition into a state the map lacks would otherwise throw only when its decision first
    // holds, in the middle of a fight.
    const auto checkDestinations = [this](const std::vector<Transition>& transitions,
                                          const std::string& owner) {
        for (const Transition& transition : transitions) {
            const int destination = transition.DesinationState();
            // -1 is accepted as a destination that stands for no state. With three states, 0 to 2
            // pass as well, while 3 or -2 throws.
            if (destination == -1 || GetState(destination) != nullptr) continue;
            throw Smeltry::ArgumentOutOfRangeException(
                "desinationState", "StateMap " + Name() + ": " + owner + " has a transition to state index " +
                                       std::to_string(destination) +
                                       ", which is not a state of the map (it has " +
                                       std::to_string(StateCount()) + ")");
        }
    };
    checkDestinations(persistentTransitions, "the persistent transitions");
    for (const State& state : states) checkDestinations(state.transitions, "state " + state.stateName);
}

State* ZombieStateMap::GetState(int index) {
    if (index < 0 || index >= static_cast<int>(states.size())) return nullptr;
    return &states[static_cast<std::size_t>(index)];
}

State* ZombieStateMap::GetState(const std::string& name) {
    auto it = stateLookup.find(name);
    return it != stateLookup.end() ? it->second : nullptr;
}

bool ZombieStateMap::HasState(const State* state) const {
    if (state == nullptr) return false;
    // Compares addresses, not names, so a copy of a state, or a like-named state of another map,
    // does not count.
    for (const auto& [name, known] : stateLookup) {
        if (known == state) return true;
    }
    return false;
}

}  // namespace Grimhollow::Gameplay::AI
