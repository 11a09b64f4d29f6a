#pragma once

#include "foundation/utils/ranged_value.h"

namespace Tarsk::Utils {

// Maps a value from one authored range to another (a speed to a volume, a distance to a shake).
// A serialisable plain record; both ranges are 0 to 1 unless given.
class RemapValue {
  public:
    using EasingFunction = VORN::Tween::Easings::EasingFunction;

    RangedValue inputRange{0.0f, 1.0f};
    RangedValue outputRange{0.0f, 1.0f};

    RemapValue() = default;
    RemapValue(const RangedValue& inputRange, const RangedValue& outputRange)
        : inputRange(inputRange), outputRange(outputRange) {}
    RemapValue(float inputFrom, float inputTo, float outputFrom, float outputTo)
        : inputRange(inputFrom, inputTo), outputRange(outputFrom, outputTo) {}

    const RangedValue& InputRange() const { return inputRange; }
    const RangedValue& OutputRange() const { return outputRange; }

    // The output for `value`, held within the output range.
    float Evaluate(float value) const { return outputRange.LerpInRange(inputRange, value); }
    // The same with the easing applied to the 0-to-1 fraction.
    float Evaluate(float value, const EasingFunction& easing) const {
        return outputRange.LerpInRange(inputRange, value, easing);
    }
    // The straight-line mapping, extrapolated outside the input range.
    float EvaluateUnclamped(float value) const { return outputRange.LerpInRangeUnclamped(inputRange, value); }

    friend bool operator==(const RemapValue&, const RemapValue&) = default;

    static void Describe(Smeltry::TypeBuilder<RemapValue>& t);
};

}  // namespace Tarsk::Utils
