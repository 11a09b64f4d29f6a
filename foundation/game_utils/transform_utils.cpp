/*
 * Turns a child object into a root. The early return spares objects that already are roots a
 * SetParent call, so callers need not check first.
 */
#include "foundation/game_utils/transform_utils.h"

#include "engine/object/exceptions.h"
#include "engine/scene/transform.h"

namespace Grimhollow::Utils {

void TransformUtils::DetatchFromParent(Smeltry::Transform* transform, bool worldPositionStays) {
    if (transform == nullptr) throw Smeltry::ArgumentNullException("transform");
    if (transform->Parent() == nullptr) return;
    transform->SetParent(nullptr, worldPositionStays);
}

}  // namespace Grimhollow::Utils
