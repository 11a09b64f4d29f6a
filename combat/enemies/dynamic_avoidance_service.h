#pragma once

#include "engine/object/type_macro.h"
#include "engine/object/object.h"

namespace Grimhollow::Gameplay::Enemies {

// Keeps walking zombies out of each other's way. Stands in for the locomotion room's service,
// which starts with an empty list of obstacles and takes no part in the session's life.
class DynamicAvoidanceService final : public Smeltry::Object {
    SMELTRY_TYPE(DynamicAvoidanceService, Smeltry::Object)
};

}  // namespace Grimhollow::Gameplay::Enemies
