#pragma once

#include <vector>

namespace Smeltry {

template <class T>
class TypeBuilder;

// One key of an AnimationCurve: the value at a time and the slopes on either side of it.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    Keyframe() = default;
    Keyframe(float time, float value) : time(time), value(value) {}
    Keyframe(float time, float value, float inTangent, float outTangent)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}

    friend bool operator==(const Keyframe&, const Keyframe&) = default;

    static void Describe(TypeBuilder<Keyframe>& t);
};

// A designer-authored curve: cubic Hermite segments between keys kept in time order, and flat
// beyond the ends (the first key's value before it, the last key's value after it). A plain record
// that loads from content as {"keys": [{time, value, inTangent, outTangent}, ...]}.
class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // The same value from timeStart to timeEnd (and beyond, as every curve is flat past its ends).
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    // From (timeStart, valueStart) to (timeEnd, valueEnd) with flat tangents at both ends.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // The curve's value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;

    // Inserts a key in time order; a key already at that exact time is replaced. Returns its index.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }

    const std::vector<Keyframe>& keys() const { return keys_; }
    // The number of keys.
    int length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](int index) const { return keys_.at(static_cast<std::size_t>(index)); }

    // Content gives keys in any order; evaluation needs them sorted by time.
    void OnAfterDeserialize();

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

    static void Describe(TypeBuilder<AnimationCurve>& t);

  private:
    void SortKeys();

    std::vector<Keyframe> keys_;
};

}  // namespace Smeltry
