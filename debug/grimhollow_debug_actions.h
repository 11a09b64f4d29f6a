#pragma once

namespace Grimhollow::Debug {

// The debug tools' switches that gameplay code reads. Only the free-movement switch exists so far:
// the desktop movement fallback moves the rig only while it is on.
struct GrimhollowDebugActions {
    static bool AllowFreeMovement() { return allowFreeMovement; }
    static void SetAllowFreeMovement(bool value) { allowFreeMovement = value; }
    static void ToggleFreeMovement() { allowFreeMovement = !allowFreeMovement; }

  private:
    static inline bool allowFreeMovement = false;
};

}  // namespace Grimhollow::Debug
