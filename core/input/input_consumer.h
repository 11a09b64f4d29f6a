#pragma once

#include <memory>
#include <vector>

#include "core/input/vibration_control.h"
#include "engine/input/mapping_player.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Core::Input {

class InputPlayer;

// Every read of controller input goes through a consumer, which reads only while it is active: enabled,
// its player ready, and no other consumer holding the exclusive slot.
class InputConsumer : public Smeltry::Cogwork {
    SMELTRY_TYPE(InputConsumer, Smeltry::Cogwork)
  public:
    static void Describe(Smeltry::TypeBuilder<InputConsumer>& t);

    bool IsInitialized() const;
    Smeltry::Input::Player* MapwrightPlayer() const;
    bool IsExclusive() const;
    bool IsActive() const;

    bool GetButton(int actionId) const;
    bool GetButtonDown(int actionId) const;
    bool GetButtonUp(int actionId) const;
    float GetAxis(int actionId) const;
    float GetAxisRaw(int actionId) const;

    void SetExclusive(bool exclusive);
    void SetEnabled(bool enabled);

    void Vibrate(Vibration::ControllerVibrationSide side, Vibration::VibrationConfig& config);
    void StopVibration(Vibration::ControllerVibrationSide side);

    // Straight on the input-mapping player, whether or not this consumer is active. Nothing happens
    // before the player is ready.
    void AddInputEventDelegate(const Smeltry::Input::InputActionDelegate& callback,
                               Smeltry::Input::UpdateLoopType loop, Smeltry::Input::InputActionEventType type,
                               int actionId);
    void RemoveInputEventDelegate(const Smeltry::Input::InputActionDelegate& callback,
                                  Smeltry::Input::UpdateLoopType loop,
                                  Smeltry::Input::InputActionEventType type, int actionId);

    InputPlayer* Player() const { return inputPlayer.get(); }

    int playerId = 0;
    std::vector<int> activeMapCategories;
    bool enableMapsOnEnable = true;

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    // Switches the player's maps to this consumer's categories; debug maps and maps of disabled
    // controllers keep their state.
    void EnableCorrectMaps();

    static Smeltry::Ref<InputConsumer>& ExclusiveConsumer();

    std::shared_ptr<InputPlayer> inputPlayer;
};

}  // namespace Grimhollow::Core::Input
