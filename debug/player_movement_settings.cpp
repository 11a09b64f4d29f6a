/*
 * Keeps the movement values in static fields and puts buttons for them on the debug menu. Every
 * getter and setter goes through EnsureInitialized first, which fills in the defaults once and
 * adds the buttons once per menu. A button writes straight to the field, so the next getter call
 * returns the chosen value.
 */
#include "debug/player_movement_settings.h"

#include "debug/menu/debug_menu.h"
#include "engine/object/formatting.h"

namespace Grimhollow::Debug {

void PlayerMovementSettings::EnsureInitialized() {
    if (!initialized) {
        initialized = true;
        blindoutStartRotation = false;
        movementSpeed = kDefaultMovementSpeed;
    }
    if (!VORN::DebugMenu::DebugMenu::HasInstance()) return;
    VORN::DebugMenu::DebugMenu* menu = &VORN::DebugMenu::DebugMenu::Instance();
    // Compares with the menu that already has the buttons: the same menu is left alone, while a
    // different one gets its own set.
    if (buttonsMenu.Get() == menu) return;
    buttonsMenu = Smeltry::Ref<VORN::DebugMenu::DebugMenu>(menu);
    AddFlagButtons("BlindoutStartRotation", [](bool value) { blindoutStartRotation = value; });
    AddFloatButtons(
        "MovementSpeed", [](float value) { movementSpeed = value; }, MovementSpeedChoices());
}

bool PlayerMovementSettings::BlindoutStartRotation() {
    EnsureInitialized();
    return blindoutStartRotation;
}

void PlayerMovementSettings::SetBlindoutStartRotation(bool value) {
    // Must come before the write. Otherwise the first getter call afterwards would replace the new
    // value with the default.
    EnsureInitialized();
    blindoutStartRotation = value;
}

float PlayerMovementSettings::MovementSpeed() {
    EnsureInitialized();
    return movementSpeed;
}

void PlayerMovementSettings::SetMovementSpeed(float value) {
    EnsureInitialized();
    movementSpeed = value;
}

void PlayerMovementSettings::AddFlagButtons(const std::string& propertyName,
                                            std::function<void(bool)> setPropertyValue) {
    // EnsureInitialized gets here only when a menu exists; other callers have to see to that
    // themselves.
    auto& menu = VORN::DebugMenu::DebugMenu::Instance();
    const std::string folder = std::string(ROOT_FOLDER) + "/" + propertyName;
    menu.AddButton(
        folder + "/True", [setPropertyValue] { setPropertyValue(true); }, false);
    menu.AddButton(
        folder + "/False", [setPropertyValue] { setPropertyValue(false); }, false);
}

void PlayerMovementSettings::AddFloatButtons(const std::string& propertyName,
                                             std::function<void(float)> setPropertyValue,
                                             const std::vector<float>& values) {
    auto& menu = VORN::DebugMenu::DebugMenu::Instance();
    for (const float value : values) {
        const std::string path =
            std::string(ROOT_FOLDER) + "/" + propertyName + "/" + Smeltry::Formatting::RoundTrip(value);
        menu.AddButton(
            path, [setPropertyValue, value] { setPropertyValue(value); }, false);
    }
}

std::vector<float> PlayerMovementSettings::MovementSpeedChoices() {
    std::vector<float> values;
    values.reserve(50);
    // Worked out from the index, not by repeated adding: 0 gives 4 and 49 gives 28.5. Halves are
    // exact in a float, so the button names stay short.
    for (int i = 0; i < 50; ++i) values.push_back(4.0f + 0.5f * static_cast<float>(i));
    return values;
}

void PlayerMovementSettings::Reset() {
    initialized = false;
    blindoutStartRotation = false;
    movementSpeed = kDefaultMovementSpeed;
    // Forgetting the menu makes the next use add the buttons again. Those already on a menu are
    // not removed here.
    buttonsMenu = nullptr;
}

}  // namespace Grimhollow::Debug
