#pragma once

namespace Smeltry {
class Transform;
}

namespace Grimhollow::Gameplay::Weapons {

// A transform to stand in for a part the model does not have, so every motion can be built.
inline Smeltry::Transform* PartOr(Smeltry::Transform* part, Smeltry::Transform* fallback) {
    return part != nullptr ? part : fallback;
}

}  // namespace Grimhollow::Gameplay::Weapons
