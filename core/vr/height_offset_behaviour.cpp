/*
 * Sets its transform's height from the saved options on each enable, so an option changed
 * meanwhile shows only at the next one.
 */
#include "core/vr/height_offset_behaviour.h"

#include <glm/vec3.hpp>

#include "core/save/save_game_data.h"
#include "engine/scene/transform.h"

namespace Grimhollow::Core::VR::Rig {

void HeightOffsetBehaviour::OnEnable() {
    const Save::OptionsData& options = Save::SaveGameData::Instance()->OptionsData();
    const float height =
        options.BodyPosition() == Save::BodyPosition::Sitting ? options.SittingModeHeightBoostMeters() : 0.0f;
    // Replaces the whole local position, so x and z go to 0 and standing clears an earlier boost.
    GetTransform()->SetLocalPosition(glm::vec3(0.0f, height, 0.0f));
}

}  // namespace Grimhollow::Core::VR::Rig
