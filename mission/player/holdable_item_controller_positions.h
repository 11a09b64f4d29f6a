#pragma once

#include <glm/mat4x4.hpp>

#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Core::Input {
class ControllerOffsets;
}

namespace Grimhollow::Gameplay {

// The grip point of a holdable: where the item sits relative to the controller holding it.
class HoldableItemControllerPositions : public Smeltry::Cogwork {
    SMELTRY_TYPE(HoldableItemControllerPositions, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<HoldableItemControllerPositions>& t);

    // The item's pose relative to the controller: the controller model's offset with the player's
    // weapon tilt, mirrored in X for the left hand and returned as a proper rotation. The identity
    // until the platform has started, since the controller model is not known before.
    glm::mat4 GetHoldableItemMatrix(bool isRightHand) const;

    Smeltry::Ref<Core::Input::ControllerOffsets> controllerOffsets;
};

}  // namespace Grimhollow::Gameplay
