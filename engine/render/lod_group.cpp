/*
 * Registers a level's renderers and a group's levels under their field names.
 */
#include "engine/render/lod_group.h"

#include "engine/reflect/type_registry.h"

namespace Smeltry {

void LOD::Describe(TypeBuilder<LOD>& t) {
    t.Field("renderers", &LOD::renderers);
}

void LODGroup::Describe(TypeBuilder<LODGroup>& t) {
    t.Field("lods", &LODGroup::lods_);
}

}  // namespace Smeltry
