#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/data/asset.h"
#include "engine/math/animation_curve.h"

namespace Smeltry {

template <class T>
class TypeBuilder;

// A named moment of a clip's cycle. The player hands it to every IClipEventReceiver on its object
// when a state playing the clip passes it with some weight.
struct ClipEvent {
    float normalizedTime = 0.0f;  // within one cycle, 0 to 1
    std::string functionName;
    std::string stringParameter;

    static void Describe(TypeBuilder<ClipEvent>& t);
};

// One animated property of the clip: the transform path below the animated object ("root/arm"),
// the registered name of the component type it sits on, the property and its curve.
struct ClipCurve {
    std::string path;
    std::string type;
    std::string propertyName;
    AnimationCurve curve;

    static void Describe(TypeBuilder<ClipCurve>& t);
};

// An authored animation: how long one cycle lasts, whether it loops, how fast it carries the
// character (its root motion), its named events and its curves. A configuration record; authoring
// code may also build one and fill its curves.
class AnimationClip final : public Asset {
    SMELTRY_TYPE(AnimationClip, Asset)

  public:
    AnimationClip() = default;
    static void Describe(TypeBuilder<AnimationClip>& t);

    // Seconds of one cycle at speed 1. A clip of length 0 is a held pose: its time never moves.
    float Length() const noexcept { return length; }
    void SetLength(float seconds);
    bool IsLooping() const noexcept { return isLooping; }
    void SetLooping(bool value) noexcept { isLooping = value; }

    // Metres per second in the character's own frame while the clip plays at speed 1.
    const glm::vec3& RootVelocity() const noexcept { return rootVelocity; }
    void SetRootVelocity(const glm::vec3& value) noexcept { rootVelocity = value; }
    // Degrees per second about the character's up axis while the clip plays at speed 1.
    float RootAngularVelocity() const noexcept { return rootAngularVelocity; }
    void SetRootAngularVelocity(float value) noexcept { rootAngularVelocity = value; }

    // In time order.
    const std::vector<ClipEvent>& Events() const noexcept { return events; }
    void AddEvent(ClipEvent event);

    const std::vector<ClipCurve>& Curves() const noexcept { return curves; }
    void ClearCurves() noexcept { curves.clear(); }
    // Sets the curve of one property, replacing what the clip had for it; a curve without keys
    // removes the property from the clip.
    void SetCurve(const std::string& path, const std::string& type, const std::string& propertyName,
                  const AnimationCurve& curve);

    // Refuses what playback cannot use: a negative length, event times outside the cycle.
    void OnAfterDeserialize();

  private:
    void SortEvents();

    float length = 1.0f;
    bool isLooping = false;
    glm::vec3 rootVelocity{0.0f, 0.0f, 0.0f};
    float rootAngularVelocity = 0.0f;
    std::vector<ClipEvent> events;
    std::vector<ClipCurve> curves;
};

}  // namespace Smeltry
