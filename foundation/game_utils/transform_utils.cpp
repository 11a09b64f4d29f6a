#include "foundation/game_utils/transform_utils.h"

#include "engine/runtime/exceptions.h"
#include "engine/runtime/transform.h"

namespace Grimhollow::Utils {

void TransformUtils::DetatchFromParent(Smeltry::Transform* transform, bool worldPositionStays) {
    if (transform == nullptr) throw Smeltry::ArgumentNullException("transform");
    if (transform->Parent() == nullptr) return;
    transform->SetParent(nullptr, worldPositionStays);
}

}  // namespace Grimhollow::Utils
