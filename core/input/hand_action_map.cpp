/*
 * Turns a serialized list of key, left and right entries into a lookup from key hash to entry.
 * Lookups read only what the last Init built, so an edit to the list has no effect on them until
 * Init runs again.
 */
#include "core/input/hand_action_map.h"

#include "core/input/hand_actions.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Core::Input {

void HandActionMapping::Describe(Smeltry::TypeBuilder<HandActionMapping>& t) {
    t.Field("key", &HandActionMapping::key);
    t.Field("leftAction", &HandActionMapping::leftAction);
    t.Field("rightAction", &HandActionMapping::rightAction);
}

std::int32_t HandActionMapping::GetHashCode() const {
    return HandActionKeyHash(key);
}

void HandActionMap::Describe(Smeltry::TypeBuilder<HandActionMap>& t) {
    t.Field("mappings", &HandActionMap::mappings);
}

void HandActionMap::Init() {
    // Built aside and moved in last, so when a duplicate key throws, the lookup from the previous
    // Init is still in place.
    std::unordered_map<std::int32_t, HandActionMapping> built;
    for (const HandActionMapping& mapping : mappings) {
        if (!built.emplace(mapping.GetHashCode(), mapping).second)
            throw Smeltry::ArgumentException("An item with the same key has already been added. Key: " +
                                             mapping.key);
    }
    handActionDictionary = std::move(built);
}

bool HandActionMap::TryGetMapping(std::int32_t hash, HandActionMapping& mapping) const {
    auto it = handActionDictionary.find(hash);
    if (it == handActionDictionary.end()) return false;
    mapping = it->second;
    return true;
}

}  // namespace Grimhollow::Core::Input
