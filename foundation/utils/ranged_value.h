#pragma once

#include <string>

#include "foundation/tween/ease.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Tarsk::Utils {

// A float range authored by designers (tuning ranges of cool shots, sounds, hit reactions, screens),
// with interpolation both ways. `from` may be greater than `to`; the range then runs downwards.
// A serialisable plain record: the fields keep these names because content refers to them.
class RangedValue {
  public:
    using EasingFunction = VORN::Tween::Easings::EasingFunction;

    float from = 0.0f;
    float to = 0.0f;

    RangedValue() = default;
    RangedValue(float from, float to) : from(from), to(to) {}

    void SetRange(float newFrom, float newTo) {
        from = newFrom;
        to = newTo;
    }
    float From() const { return from; }
    float To() const { return to; }

    float Difference() const { return to - from; }
    float AbsDifference() const;

    // from + (to − from) × t with t clamped to [0, 1]. With an easing, t goes through it first and
    // the eased fraction is clamped.
    float Lerp(float t) const;
    float Lerp(float t, const EasingFunction& easing) const;
    float LerpUnclamped(float t) const;

    // The clamped fraction of `value` from `from` to `to`; 0 for an empty range. With an easing,
    // the easing is applied to that fraction.
    float InverseLerp(float value) const;
    float InverseLerp(float value, const EasingFunction& easing) const;
    float InverseLerpUnclamped(float value) const { return InverseLerpUnclamped(from, to, value); }
    // (value − a) / (b − a), 0 when a = b.
    static float InverseLerpUnclamped(float a, float b, float value);
    // Where `value` lies in the range on a −1 to 1 scale.
    float InverseMinusOneToOne(float value) const { return (InverseLerp(value) - 0.5f) * 2.0f; }

    // Maps `value` from `range` into this range. With an easing, the easing is applied to the
    // fraction before the lerp.
    float LerpInRange(const RangedValue& range, float value) const { return Lerp(range.InverseLerp(value)); }
    float LerpInRange(const RangedValue& range, float value, const EasingFunction& easing) const {
        return Lerp(range.InverseLerp(value), easing);
    }
    float LerpInRangeUnclamped(const RangedValue& range, float value) const {
        return LerpUnclamped(range.InverseLerpUnclamped(value));
    }

    // Lerp and InverseLerp with from and to exchanged.
    float ReverseLerp(float t) const { return Reversed().Lerp(t); }
    float ReverseLerp(float t, const EasingFunction& easing) const { return Reversed().Lerp(t, easing); }
    float ReverseLerpUnclamped(float t) const { return Reversed().LerpUnclamped(t); }
    float ReverseInverseLerp(float value) const { return Reversed().InverseLerp(value); }
    float ReverseInverseLerp(float value, const EasingFunction& easing) const {
        return Reversed().InverseLerp(value, easing);
    }
    float ReverseInverseLerpUnclamped(float value) const { return Reversed().InverseLerpUnclamped(value); }

    // A uniformly random float between from and to, both ends included, from the engine's shared
    // generator (Smeltry::Random), so seeded runs repeat.
    float Random() const;

    // Whether value lies between the smaller and the larger bound; the bounds count when inclusive.
    bool IsValueBetween(float value, bool inclusive) const;
    // Value clamped between the smaller and the larger bound.
    float Clamp(float value) const;

    // "from -> to", each bound as its shortest round-trip text ("10 -> 0",
    // "0.5 -> 1.25", "1E+10 -> -0.001").
    std::string ToString() const;

    friend bool operator==(const RangedValue&, const RangedValue&) = default;

    static void Describe(Smeltry::TypeBuilder<RangedValue>& t);

  private:
    RangedValue Reversed() const { return {to, from}; }
};

}  // namespace Tarsk::Utils
