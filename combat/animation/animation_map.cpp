/*
 * Builds the table from animation id to group out of the listed entries, either completely or not
 * at all.
 */
#include "combat/animation/animation_map.h"

#include <string>

#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Gameplay::Animation {

void AnimationMapData::Describe(Smeltry::TypeBuilder<AnimationMapData>& t) {
    t.Field("animationType", &AnimationMapData::animationType);
    t.Field("animationGroup", &AnimationMapData::animationGroup);
}

void AnimationMap::Describe(Smeltry::TypeBuilder<AnimationMap>& t) {
    t.Field("mapData", &AnimationMap::mapData);
}

void AnimationMap::UpdateLookUp() {
    for (const AnimationMapData& entry : mapData) {
        // The table must be empty on entry. After a successful build, a second call would meet its
        // own ids, clear the table and throw, so callers have to build it just once.
        if (!lookUp.emplace(entry.animationType, entry.animationGroup).second) {
            // Left empty, so the next use fails the same way instead of finding half a map.
            lookUp.clear();
            throw Smeltry::ArgumentException("An item with the same key has already been added. Key: " +
                                             std::to_string(entry.animationType));
        }
    }
}

}  // namespace Grimhollow::Gameplay::Animation
