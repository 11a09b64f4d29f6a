/*
 * Turns successive trigger values into a held state and one-update press and release flags, by
 * position or by speed since the previous value.
 */
#include "foundation/widgets/smart_trigger.h"

#include "engine/object/time.h"

namespace Grimhollow::Utils {

void SmartTrigger::Update(float value) {
    const float previous = lastValue;
    lastValue = value;
    wasTriggered = false;
    wasReleased = false;
    const float velocity = (value - previous) / Smeltry::Time::unscaledDeltaTime();

    const bool press =
        value > triggerPoint || (value > smartTriggerThreshold && velocity > smartTriggerVelocity);
    if (press) {
        // Stays false while already held, so a long pull reports a single press.
        wasTriggered = !isHeld;
        isHeld = true;
        return;
    }
    // Reached only without a press, so press wins when both tests hold.
    const bool release =
        value < releasePoint || (value < smartReleaseThreshold && velocity < smartReleaseVelocity);
    if (release) {
        wasReleased = isHeld;
        isHeld = false;
    }
}

}  // namespace Grimhollow::Utils
