/*
 * Declares a scene component that pairs editable vibration data with a private timer. Other code
 * may fill in the public fields but can only read the timer, which is driven by the enable and
 * disable hooks.
 */
#pragma once

#include <vector>

#include "core/platform/vibration_config.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/update/timer.h"
#include "foundation/utils/ranged_value.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Core::Input {
class HandInput;
}

namespace Grimhollow::Gameplay {

// Buzzes the controllers at random intervals while enabled, where a scene asks for it.
class RandomHandVibrationBehaviour : public Smeltry::Cogwork {
    SMELTRY_TYPE(RandomHandVibrationBehaviour, Smeltry::Cogwork)

  public:
    RandomHandVibrationBehaviour();
    static void Describe(Smeltry::TypeBuilder<RandomHandVibrationBehaviour>& t);

    const VORN::Utils::Timer& VibrateTimer() const { return vibrateTimer; }

    std::vector<Smeltry::Ref<Core::Input::HandInput>> handInputs;
    Tarsk::Utils::RangedValue vibrationFrequency{3.0f, 7.0f};
    Platform::VibrationConfig vibrationConfig;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void HandleLoop();

    // Its callback captures the component's this pointer, so the timer must not keep running
    // beyond the component's life.
    VORN::Utils::Timer vibrateTimer;
};

}  // namespace Grimhollow::Gameplay
