#pragma once

#include <glm/vec3.hpp>

#include "core/config/cool_shot_ability.h"
#include "core/config/cool_shot_type.h"
#include "engine/object/ref.h"

namespace Grimhollow::Gameplay::Enemies {
class ZombieRig;
}

namespace Grimhollow::Gameplay::CoolShots {

// What every listener hears of one cool shot that started slow motion; a copy each.
struct CoolShotInfo {
    // The combo position this cool shot was chosen with, before a gun or style shot moved it on.
    int CurrentChainIndex = 0;
    Config::CoolShotType CssType = Config::CoolShotType::Gun;
    Config::CoolShotAbility CssAbility = Config::CoolShotAbility::None;
    // Empty for every cool shot no bullet hit started.
    Smeltry::Ref<Enemies::ZombieRig> ZombieRig;
    glm::vec3 Position{0.0f};
    // The slow motion's whole length as it will run; negative while it lasts until ended from outside.
    float TotalDuration = 0.0f;
};

}  // namespace Grimhollow::Gameplay::CoolShots
