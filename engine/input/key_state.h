#pragma once

namespace Smeltry {

// Key codes of the desktop keyboard, as the mapping file's keyboard maps name them.
struct KeyCode {
    static constexpr int BackQuote = 96;
    static constexpr int F7 = 288;
    // Codes from 0 up to this (excluded) exist.
    static constexpr int Count = 512;
};

// The desktop keyboard's keys, all released until set. Headless, it is state that input scripts
// and tests set; the mapping players' keyboards see these keys as well as their own. Reset by
// Application::Initialize.
struct KeyState {
    static bool GetKey(int keyCode);
    // The key went down in the current frame: set down during the frame's input poll, as input
    // scripts do (a key set between frames went down in the frame before).
    static bool GetKeyDown(int keyCode);
    // A code outside 0 to KeyCode::Count is ignored.
    static void SetKey(int keyCode, bool pressed);
    static void Reset();
};

// Fingers on the touch screen; none until set.
struct Touches {
    static constexpr int kMaxCount = 10;
    static int Count();
    // Clamped to 0 to kMaxCount.
    static void SetCount(int count);
    static void Reset();
};

}  // namespace Smeltry
