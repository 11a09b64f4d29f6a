/*
 * Interpolates within a range and back, whichever bound is larger. The interpolating methods use
 * the signed difference to − from, so a downward range needs no special case. The membership test
 * and the clamp need ordered bounds and sort them first. The reflection descriptions of both
 * RangedValue and RemapValue are defined here too.
 */
#include "foundation/utils/ranged_value.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/object/formatting.h"
#include "engine/reflect/type_registry.h"
#include "foundation/utils/remap_value.h"

namespace Tarsk::Utils {

using Smeltry::Mathf;

float RangedValue::AbsDifference() const {
    return std::fabs(to - from);
}

float RangedValue::Lerp(float t) const {
    return from + (to - from) * Mathf::Clamp01(t);
}

float RangedValue::Lerp(float t, const EasingFunction& easing) const {
    return from + (to - from) * Mathf::Clamp01(easing(t));
}

float RangedValue::LerpUnclamped(float t) const {
    return from + (to - from) * t;
}

float RangedValue::InverseLerp(float value) const {
    // Avoids dividing by zero when the bounds are equal.
    if (from == to) return 0.0f;
    return Mathf::Clamp01((value - from) / (to - from));
}

float RangedValue::InverseLerp(float value, const EasingFunction& easing) const {
    // The fraction is clamped before the easing and not after it, so an easing that overshoots can
    // return a result outside 0 to 1.
    return easing(InverseLerp(value));
}

float RangedValue::InverseLerpUnclamped(float a, float b, float value) {
    if (a == b) return 0.0f;
    return (value - a) / (b - a);
}

float RangedValue::Random() const {
    return Smeltry::Random::Range(from, to);
}

bool RangedValue::IsValueBetween(float value, bool inclusive) const {
    // For 10 -> 0 this gives lo 0 and hi 10.
    const float lo = Mathf::Min(from, to);
    const float hi = Mathf::Max(from, to);
    return inclusive ? (value >= lo && value <= hi) : (value > lo && value < hi);
}

float RangedValue::Clamp(float value) const {
    return Mathf::Clamp(value, Mathf::Min(from, to), Mathf::Max(from, to));
}

std::string RangedValue::ToString() const {
    return Smeltry::Formatting::RoundTrip(from) + " -> " + Smeltry::Formatting::RoundTrip(to);
}

void RangedValue::Describe(Smeltry::TypeBuilder<RangedValue>& t) {
    // These strings are the names by which the fields are looked up.
    t.Field("from", &RangedValue::from).Public();
    t.Field("to", &RangedValue::to).Public();
}

void RemapValue::Describe(Smeltry::TypeBuilder<RemapValue>& t) {
    t.Field("inputRange", &RemapValue::inputRange).Public();
    t.Field("outputRange", &RemapValue::outputRange).Public();
}

}  // namespace Tarsk::Utils
