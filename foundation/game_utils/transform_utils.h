#pragma once

namespace Smeltry {
class Transform;
}

namespace Grimhollow::Utils {

struct TransformUtils {
    // Makes the object a root, keeping its world pose when asked; nothing without a parent. The
    // object stays in its former parent's scene (a root object always lives in the scene its
    // hierarchy belonged to), also when that parent is inactive.
    static void DetatchFromParent(Smeltry::Transform* transform, bool worldPositionStays = true);
};

}  // namespace Grimhollow::Utils
