#pragma once

#include "engine/event/event.h"

namespace Smeltry {

struct VendorRuntimeSettings;

// Headset models as the runtime numbers them.
enum class SystemHeadsetType : int { None = 0, Quest = 8, Quest2 = 9 };

// The headset vendor's runtime: which headset runs the game, whether the user wears it, whether
// the game has input focus, recenter requests and the fixed foveation level. Tests and input
// scripts set the state; the game reads it. Reset by Application::Initialize.
class VendorRuntime {
  public:
    // The raw system headset type; compare with SystemHeadsetType values.
    static int GetSystemHeadsetType();
    static void SetSystemHeadsetType(int type);

    static bool userPresent();
    // Raises UserPresenceChanged when the value changes.
    static void SetUserPresent(bool present);
    static bool hasInputFocus();
    // Raises InputFocusChanged when the value changes.
    static void SetInputFocus(bool focused);
    // Whether the user asked to recenter; stays set until cleared.
    static bool shouldRecenter();
    static void SetRecenterRequested(bool requested);

    // 0 (none) to 4; other values are clamped into that range.
    static int GetFixedFoveationLevel();
    static void SetFixedFoveationLevel(int level);

    static Event<bool>& UserPresenceChanged();
    static Event<bool>& InputFocusChanged();
};

namespace detail {
void CreateVendorRuntime(const VendorRuntimeSettings& settings);
void DestroyVendorRuntime();
}  // namespace detail

}  // namespace Smeltry
