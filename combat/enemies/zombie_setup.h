#pragma once

#include <string_view>

#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay::Enemies {

// Marks a field that designers tune per placed zombie, with the text the zombie set-up view shows
// for it. Read by the set-up tooling only.
struct DisplayInSetupAttribute {
    std::string_view displayName;
};

// A field of a zombie part shown in the set-up view.
struct SetupField {
    std::string_view type;
    std::string_view field;
    DisplayInSetupAttribute attribute;
};

// The set-up fields of the zombie's parts. The reflection registry has no field attributes, so
// the marks are kept here, beside the marker component.
inline constexpr SetupField kZombieSetupFields[] = {
    {"ZombieRig", "cssFadeInDuration", {"Slow Motion Fade In Duration"}},
    {"ZombieActivationBehaviour", "activationType", {"Activation Type"}},
    {"ZombieCustomHat", "targetHat", {"Target Hat"}},
};

// Marks a zombie for the set-up view; nothing at run time reads it.
class ZombieSetup final : public Smeltry::Cogwork {
    SMELTRY_TYPE(ZombieSetup, Smeltry::Cogwork)
};

}  // namespace Grimhollow::Gameplay::Enemies
