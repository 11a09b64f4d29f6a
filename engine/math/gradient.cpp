/*
 * Finds the colour at a time by a binary search for the two keys around it and a linear blend
 * between them. Every way of setting the keys ends in SortKeys, since the search needs them in
 * time order.
 */
#include "engine/math/gradient.h"

#include <algorithm>
#include <cmath>

namespace Smeltry {

Gradient::Gradient(std::vector<GradientColorKey> keys) : colorKeys_(std::move(keys)) {
    SortKeys();
}

void Gradient::SetKeys(std::vector<GradientColorKey> keys) {
    colorKeys_ = std::move(keys);
    SortKeys();
}

Color Gradient::Evaluate(float time) const {
    if (colorKeys_.empty()) return Color::white();
    // NaN is handled apart because std::clamp would pass it through.
    const float t = std::isnan(time) ? 0.0f : std::clamp(time, 0.0f, 1.0f);
    if (t <= colorKeys_.front().time) return colorKeys_.front().color;
    if (t >= colorKeys_.back().time) return colorKeys_.back().color;

    // The first key after `t`; the tests above guarantee one before it as well.
    const auto next = std::upper_bound(colorKeys_.begin(), colorKeys_.end(), t,
                                       [](float at, const GradientColorKey& k) { return at < k.time; });
    const GradientColorKey& k1 = *next;
    const GradientColorKey& k0 = *(next - 1);
    const float span = k1.time - k0.time;
    if (span <= 0.0f) return k1.color;
    // The fraction is already from 0 up to 1, so it needs no clamping. At 0.75 between keys at 0.5
    // and 1 it is 0.5.
    return Color::LerpUnclamped(k0.color, k1.color, (t - k0.time) / span);
}

void Gradient::OnAfterDeserialize() {
    SortKeys();
}

void Gradient::SortKeys() {
    // Stable, so of two keys at one time the later given colour applies from that time on.
    std::stable_sort(colorKeys_.begin(), colorKeys_.end(),
                     [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
}

}  // namespace Smeltry
