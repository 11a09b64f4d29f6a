#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/object/ref.h"

namespace VORN::DebugMenu {
class DebugMenu;
}

namespace Grimhollow::Debug {

// Process-wide movement values the debug menu can change. They take their defaults on first use;
// the menu's buttons are added then, or at the first use after a debug menu exists: a run without
// the menu still moves at the default speed.
class PlayerMovementSettings {
  public:
    static constexpr const char* ROOT_FOLDER = "PlayerMovementSettings";
    static constexpr float kDefaultMovementSpeed = 10.0f;

    static bool BlindoutStartRotation();
    static void SetBlindoutStartRotation(bool value);
    // Metres per second of real time.
    static float MovementSpeed();
    static void SetMovementSpeed(float value);

    static void AddFlagButtons(const std::string& propertyName, std::function<void(bool)> setPropertyValue);
    static void AddFloatButtons(const std::string& propertyName, std::function<void(float)> setPropertyValue,
                                const std::vector<float>& values);
    // The 50 speeds the menu offers: 4 to 28.5 by 0.5.
    static std::vector<float> MovementSpeedChoices();

    // Back to the state before first use, for a new run in the same process.
    static void Reset();

  private:
    static void EnsureInitialized();

    static inline bool initialized = false;
    static inline bool blindoutStartRotation = false;
    static inline float movementSpeed = kDefaultMovementSpeed;
    // The menu that holds this class's buttons.
    static inline Smeltry::Ref<VORN::DebugMenu::DebugMenu> buttonsMenu;
};

}  // namespace Grimhollow::Debug
