/*
 * Registers the mask's path list with reflection under the name transformPaths.
 */
#include "engine/animation/body_mask.h"

#include "engine/reflect/type_registry.h"

namespace Smeltry {

void BodyMask::Describe(TypeBuilder<BodyMask>& t) {
    t.Field("transformPaths", &BodyMask::transformPaths);
}

}  // namespace Smeltry
