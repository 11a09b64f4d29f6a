/*
 * Keeps one process-wide record of desktop keys and the touch count behind static functions. A new
 * press stamps the key with the current frame number, and the key-down query compares that stamp
 * with the frame being run, so nothing has to be cleared as frames pass. Codes outside the table
 * read as released.
 */
#include "engine/input/key_state.h"

#include <algorithm>
#include <array>

#include "engine/object/time.h"

namespace Smeltry {
namespace {

struct KeyEntry {
    bool pressed = false;
    // The frame in which the key last went down; a key set down twice in a row went down once.
    int downFrame = -1;
};

struct KeyboardState {
    std::array<KeyEntry, KeyCode::Count> keys{};
    int touches = 0;
};

KeyboardState& Keys() {
    static KeyboardState state;
    return state;
}

bool ValidKey(int keyCode) {
    return keyCode >= 0 && keyCode < KeyCode::Count;
}

}  // namespace

bool KeyState::GetKey(int keyCode) {
    return ValidKey(keyCode) && Keys().keys[static_cast<std::size_t>(keyCode)].pressed;
}

bool KeyState::GetKeyDown(int keyCode) {
    if (!ValidKey(keyCode)) return false;
    const KeyEntry& key = Keys().keys[static_cast<std::size_t>(keyCode)];
    // A key pressed and released within one frame still carries this frame's number, so pressed is
    // checked too.
    return key.pressed && key.downFrame == Time::frameCount();
}

void KeyState::SetKey(int keyCode, bool pressed) {
    if (!ValidKey(keyCode)) return;
    KeyEntry& key = Keys().keys[static_cast<std::size_t>(keyCode)];
    if (pressed && !key.pressed) key.downFrame = Time::frameCount();
    key.pressed = pressed;
}

void KeyState::Reset() {
    Keys().keys.fill(KeyEntry{});
}

int Touches::Count() {
    return Keys().touches;
}

void Touches::SetCount(int count) {
    Keys().touches = std::clamp(count, 0, kMaxCount);
}

void Touches::Reset() {
    Keys().touches = 0;
}

}  // namespace Smeltry
