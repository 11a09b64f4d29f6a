#pragma once

#include <vector>

#include "core/platform/vibration_config.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Core::Input {
class HandInput;
}

namespace Grimhollow::Cutscene {

// Vibrates the player's controllers on a cutscene's cues.
class CutsceneControllerVibrate : public Smeltry::Cogwork {
    SMELTRY_TYPE(CutsceneControllerVibrate, Smeltry::Cogwork)

  public:
    static constexpr const char* kNoConfigFormat = "No Vibration config defined for the index: {0}.";

    static void Describe(Smeltry::TypeBuilder<CutsceneControllerVibrate>& t);
    // Every hand plays the configuration at `index`; an index without one throws.
    void Vibrate(int index);

    std::vector<Smeltry::Ref<Core::Input::HandInput>> handInputs;
    std::vector<Platform::VibrationConfig> vibrationConfigs;
};

}  // namespace Grimhollow::Cutscene
