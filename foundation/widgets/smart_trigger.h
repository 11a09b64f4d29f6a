#pragma once

namespace Grimhollow::Utils {

// Reads an analog trigger as a button. Past the trigger point it presses; a quick squeeze
// presses early and a quick let-go releases early, so fast shooting does not need a full pull.
// Between the thresholds, with slow movement, it keeps what it was.
class SmartTrigger {
  public:
    // Called once a frame with the trigger's value (0..1); speeds are per second of unscaled time.
    void Update(float value);

    // True for the one update in which the trigger went down.
    bool WasTriggered() const { return wasTriggered; }
    // True for the one update in which the trigger came up.
    bool WasReleased() const { return wasReleased; }
    bool IsHeld() const { return isHeld; }

    float triggerPoint = 0.75f;
    float releasePoint = 0.15f;
    float smartTriggerVelocity = 3.0f;
    float smartTriggerThreshold = 0.25f;
    float smartReleaseVelocity = -3.0f;
    float smartReleaseThreshold = 0.6f;

  private:
    float lastValue = 0.0f;
    bool wasTriggered = false;
    bool wasReleased = false;
    bool isHeld = false;
};

}  // namespace Grimhollow::Utils
