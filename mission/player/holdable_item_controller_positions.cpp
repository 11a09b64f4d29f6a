/*
 * Computes the pose of a held item relative to its controller. The offsets asset supplies a
 * position and Euler angles, the saved tilt option then changes the X angle, and the result is
 * mirrored for the left hand and rebuilt as a plain rotation and translation.
 */
#include "mission/player/holdable_item_controller_positions.h"

#include "core/input/controller_offsets.h"
#include "core/platform/platform_utility.h"
#include "core/save/save_game_data.h"
#include "engine/math/quaternion.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "mission/player/hand_matrix.h"

namespace Grimhollow::Gameplay {
using HandMatrix::Mirror;
using HandMatrix::Trs;

void HoldableItemControllerPositions::Describe(Smeltry::TypeBuilder<HoldableItemControllerPositions>& t) {
    t.Field("controllerOffsets", &HoldableItemControllerPositions::controllerOffsets);
}

glm::mat4 HoldableItemControllerPositions::GetHoldableItemMatrix(bool isRightHand) const {
    if (!Platform::PlatformUtility::IsInitialized()) return glm::mat4(1.0f);
    glm::vec3 position(0.0f);
    glm::vec3 euler(0.0f);
    // Without an offsets object both vectors stay zero, yet the tilt option below still applies.
    if (const Core::Input::ControllerOffsets* offsets = controllerOffsets.Get()) {
        position = offsets->CurrentOffset().PositionOffset();
        euler = offsets->CurrentOffset().EulerRotationOffset();
    }
    const Save::OptionsData& options = Save::SaveGameData::Instance()->OptionsData();
    // With an offset of 20 and a tilt setting of 45, Absolute gives 45, Relative gives 65 and
    // Default keeps 20.
    switch (options.WeaponTiltMode()) {
        case Save::WeaponTiltMode::Absolute:
            euler.x = options.WeaponTiltAngle();
            break;
        case Save::WeaponTiltMode::Relative:
            euler.x += options.WeaponTiltAngle();
            break;
        case Save::WeaponTiltMode::Default:
            break;
    }
    // Mirroring comes last, so it flips the position as well as the axes: x = 0.03 becomes -0.03
    // for the left hand, and a yaw of 30 degrees becomes -30.
    const glm::mat4 m = Mirror(!isRightHand) * Trs(position, Smeltry::Quaternion::Euler(euler));
    // The mirrored basis is left-handed; looking along its forward with its up turns it back into
    // a rotation, the left hand's mirror image of the right hand's grip.
    const glm::quat rotation = Smeltry::Quaternion::LookRotation(glm::vec3(m[2]), glm::vec3(m[1]));
    // Column 3 of the GLM matrix holds the translation, already mirrored.
    return Trs(glm::vec3(m[3]), rotation);
}

}  // namespace Grimhollow::Gameplay
