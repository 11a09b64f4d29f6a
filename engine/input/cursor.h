#pragma once

#include <cstdint>

namespace Smeltry {

enum class CursorLockMode : std::int32_t { None = 0, Locked = 1, Confined = 2 };

// The desktop mouse cursor: whether it shows and whether it is held in the window. Headless, it is
// only state that the desktop fallbacks set and tests read. Reset by Application::Initialize.
struct Cursor {
    static bool visible();
    static void SetVisible(bool value);
    static CursorLockMode lockState();
    static void SetLockState(CursorLockMode value);
    static void Reset();
};

// The desktop mouse's buttons (0 left, 1 right, 2 middle), all released until set. Tests and the
// runner set them; the desktop fallbacks read them. Reset by Application::Initialize.
struct Mouse {
    static bool GetButton(int button);
    static void SetButton(int button, bool pressed);
    static void Reset();
};

}  // namespace Smeltry
