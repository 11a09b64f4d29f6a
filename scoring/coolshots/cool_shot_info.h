#pragma once

#include <glm/vec3.hpp>

#include "core/config/cool_shot_ability.h"
#include "core/config/cool_shot_type.h"

namespace Grimhollow::Gameplay::Enemies {
class ZombieRig;
}

namespace Grimhollow::Gameplay::CoolShots {

// What one slow motion was started for, copied to every listener of the cool shot.
struct CoolShotInfo {
    int CurrentChainIndex = 0;
    Config::CoolShotType CssType = Config::CoolShotType::Gun;
    Config::CoolShotAbility CssAbility = Config::CoolShotAbility::None;
    Enemies::ZombieRig* ZombieRig = nullptr;
    glm::vec3 Position{0.0f};
    float TotalDuration = -1.0f;
};

}  // namespace Grimhollow::Gameplay::CoolShots
