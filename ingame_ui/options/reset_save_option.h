#pragma once

#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay::UI::Options {

// The options row that resets the save. Stands in for the options room's.
class ResetSaveOption : public Smeltry::Cogwork {
    SMELTRY_TYPE(ResetSaveOption, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ResetSaveOption>&) {}

    void SetEnabled(bool enabled) { (void)enabled; }
};

}  // namespace Grimhollow::Gameplay::UI::Options
