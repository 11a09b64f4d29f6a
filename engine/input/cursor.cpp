/*
 * Holds the cursor's visibility and lock mode and three mouse buttons in one shared state, built
 * on first use. Each Reset() restores only its own part, so resetting the cursor leaves pressed
 * buttons pressed.
 */
#include "engine/input/cursor.h"

#include <array>
#include <cstddef>

namespace Smeltry {
namespace {

struct CursorState {
    bool visible = true;
    CursorLockMode lockState = CursorLockMode::None;
    std::array<bool, 3> buttons{};
};

CursorState& State() {
    static CursorState state;
    return state;
}

bool InRange(int button) {
    return button >= 0 && button < 3;
}

}  // namespace

bool Cursor::visible() {
    return State().visible;
}
void Cursor::SetVisible(bool value) {
    State().visible = value;
}
CursorLockMode Cursor::lockState() {
    return State().lockState;
}
void Cursor::SetLockState(CursorLockMode value) {
    State().lockState = value;
}
void Cursor::Reset() {
    State().visible = true;
    State().lockState = CursorLockMode::None;
}

bool Mouse::GetButton(int button) {
    // The range check comes first because the cast would turn -1 into a huge index; a button out
    // of range reads as released.
    return InRange(button) && State().buttons[static_cast<std::size_t>(button)];
}
void Mouse::SetButton(int button, bool pressed) {
    if (InRange(button)) State().buttons[static_cast<std::size_t>(button)] = pressed;
}
void Mouse::Reset() {
    State().buttons.fill(false);
}

}  // namespace Smeltry
