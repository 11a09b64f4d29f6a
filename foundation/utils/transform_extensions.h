#pragma once

namespace Smeltry {
class Transform;
}

namespace VORN::Utils {

struct TransformExtensions {
    // With `local`, local position zero and local rotation identity (the object sits on its
    // parent's origin); otherwise world position zero and world rotation identity. Local scale
    // becomes one either way. A null transform throws NullReferenceException.
    static void Reset(Smeltry::Transform* transform, bool local);
};

}  // namespace VORN::Utils
