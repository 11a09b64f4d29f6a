#pragma once

#include <functional>
#include <utility>

namespace Smeltry {
class Transform;
}

namespace Grimhollow::Gameplay::Weapons {

// A transform to stand in for a part the model does not have, so every motion can be built.
inline Smeltry::Transform* PartOr(Smeltry::Transform* part, Smeltry::Transform* fallback) {
    return part != nullptr ? part : fallback;
}

// Plays a motion of `part`, which calls each step back as it comes to it; a gun or magazine without
// the part takes every step at once, in order, so it goes through the same states without the wait.
template <class Part, class Play, class... Steps>
void PlayOrGoOn(Part* part, Play play, Steps... steps) {
    if (part != nullptr) {
        std::invoke(play, *part, std::move(steps)...);
        return;
    }
    ((steps ? steps() : void()), ...);
}

}  // namespace Grimhollow::Gameplay::Weapons
