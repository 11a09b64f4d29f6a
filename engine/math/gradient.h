#pragma once

#include <vector>

#include "engine/math/color.h"

namespace Smeltry {

template <class T>
class TypeBuilder;

// One key of a Gradient: the colour (alpha included) at a time from 0 to 1.
struct GradientColorKey {
    Color color = Color::white();
    float time = 0.0f;

    GradientColorKey() = default;
    GradientColorKey(const Color& color, float time) : color(color), time(time) {}

    static void Describe(TypeBuilder<GradientColorKey>& t);
};

// A designer-authored run of colours over 0 to 1, blended linearly between keys kept in time order
// and held beyond the first and last. A plain record that loads from content as
// {"colorKeys": [{"color": [r, g, b, a], "time": t}, ...]}, keys in any order. Without keys it is
// white all the way.
class Gradient {
  public:
    Gradient() = default;
    explicit Gradient(std::vector<GradientColorKey> keys);

    // The colour at `time`, clamped to 0..1.
    Color Evaluate(float time) const;

    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    void SetKeys(std::vector<GradientColorKey> keys);

    // Content gives keys in any order; evaluation needs them sorted by time.
    void OnAfterDeserialize();

    static void Describe(TypeBuilder<Gradient>& t);

  private:
    void SortKeys();

    std::vector<GradientColorKey> colorKeys_;
};

}  // namespace Smeltry
