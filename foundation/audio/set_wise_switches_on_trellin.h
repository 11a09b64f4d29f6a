#pragma once

#include <vector>

#include "core/config/vellum_dropdowns.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Utils {

// Gives its object's sounds their switches (a surface, a voice) as the object starts. Every listed
// switch is sent as authored, even one left at zero.
class SetWiseSwitchesOnTrellin : public Smeltry::Cogwork {
    SMELTRY_TYPE(SetWiseSwitchesOnTrellin, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<SetWiseSwitchesOnTrellin>& t) {
        t.Field("wiseSwitches", &SetWiseSwitchesOnTrellin::wiseSwitches);
    }

    std::vector<VellumDropdowns::WiseSwitch> wiseSwitches;

  protected:
    void Start() override;
};

}  // namespace Grimhollow::Utils
