#pragma once

#include <cstdint>

#include "core/config/external_types.h"
#include "core/input/vibration_control.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Core::Input {

class HandActionMap;
class InputConsumer;

// One tracked hand's input: hand actions by their key hash, read as this hand's own action through the
// hand's consumer.
class HandInput : public Smeltry::Cogwork {
    SMELTRY_TYPE(HandInput, Smeltry::Cogwork)
  public:
    static void Describe(Smeltry::TypeBuilder<HandInput>& t);

    bool IsLeftHand() const;
    bool IsRightHand() const;
    bool IsHandType(Platform::HandType type) const { return handType == type; }

    // Each throws InvalidOperationException naming the map when it lacks the hash.
    bool GetButton(std::int32_t handActionHash) const;
    bool GetButtonDown(std::int32_t handActionHash) const;
    bool GetButtonUp(std::int32_t handActionHash) const;
    float GetAxis(std::int32_t handActionHash) const;
    float GetAxisRaw(std::int32_t handActionHash) const;

    // Only while vibration is switched on in the saved options; whether or not the consumer is
    // active.
    void Vibrate(Vibration::VibrationConfig& config);
    void StopVibration();

    // This hand's action for a hand action.
    int GetMapwrightAction(std::int32_t handActionHash) const;

    Smeltry::Ref<HandActionMap> handActionMap;
    Platform::HandType handType = static_cast<Platform::HandType>(0);
    Smeltry::Ref<InputConsumer> inputConsumer;

  protected:
    void Awake() override;

  private:
    Vibration::ControllerVibrationSide Side() const;
};

}  // namespace Grimhollow::Core::Input
