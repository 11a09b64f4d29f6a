/*
 * Exposes the private list of bone paths to the type builder as "bones".
 */
#include "engine/animation/skeleton_definition.h"

#include "engine/reflect/type_registry.h"

namespace Smeltry {

void SkeletonDefinition::Describe(TypeBuilder<SkeletonDefinition>& t) {
    t.Field("bones", &SkeletonDefinition::bones);
}

}  // namespace Smeltry
