#pragma once

#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_transition.h"
#include "engine/animation/playback_layer.h"
#include "engine/animation/skeleton_definition.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {

template <class T>
class TypeBuilder;

// What a component beside an animation player implements to hear the named events of the clips it
// plays (ClipEvent).
class IClipEventReceiver {
  public:
    virtual ~IClipEventReceiver() = default;
    virtual void OnClipEvent(const ClipEvent& clipEvent, const PlaybackState& state) = 0;
};

// Layered animation playback on its object: layers of clip and mixer states with fades, events
// and root motion. State only: headlessly nothing is posed, but times, weights, events and the
// root motion they imply are exact, so game code that waits on animations runs as it would.
//
// The frame loop advances it by the scaled frame time in the update phase, unless it is switched to
// manual advance, in which case only Evaluate moves it (a character on a clock of its own).
class AnimationPlayer final : public Cogwork {
    SMELTRY_TYPE(AnimationPlayer, Cogwork)

  public:
    // Layers beyond this many are refused.
    static constexpr int kMaxLayers = 32;

    AnimationPlayer();
    ~AnimationPlayer() override;
    static void Describe(TypeBuilder<AnimationPlayer>& t);

    int LayerCount() const noexcept { return static_cast<int>(layers_.size()); }
    // Makes or removes layers so that there are `count` (removing is refused during an advance).
    void SetLayerCount(int count);
    // The layer at `index`, made (with those below it) when missing.
    PlaybackLayer* Layer(int index);

    // Layer 0's Play.
    PlaybackState* Play(const AnimationTransition& transition);
    PlaybackState* Play(const AnimationTransition& transition, float fadeDuration,
                        FadeMode mode = FadeMode::FixedSpeed);
    PlaybackState* Play(AnimationClip* clip, float fadeDuration = 0.0f, FadeMode mode = FadeMode::FixedSpeed);
    // Stops every state of every layer.
    void Stop();

    bool ManualAdvance() const noexcept { return manualAdvance; }
    void SetManualAdvance(bool value) noexcept { manualAdvance = value; }
    // Advances every layer by `deltaTime` seconds: times and their events first (layers in order),
    // then fades; then the root motion of the advance is applied (when switched on) and OnRootMotion
    // is raised.
    void Evaluate(float deltaTime);

    // Whether an advance moves the object by its root motion itself; switch it off to apply the
    // motion from an OnRootMotion listener instead.
    bool ApplyRootMotion() const noexcept { return applyRootMotion; }
    void SetApplyRootMotion(bool value) noexcept { applyRootMotion = value; }
    // The last advance's root motion: a world displacement, and a turn about the object's up axis.
    const glm::vec3& DeltaPosition() const noexcept { return deltaPosition_; }
    const glm::quat& DeltaRotation() const noexcept { return deltaRotation_; }
    // Raised after every advance, once its root motion is known (and applied, when switched on).
    Event<> OnRootMotion;

    SkeletonDefinition* Skeleton() const noexcept { return skeleton.Get(); }
    void SetSkeleton(SkeletonDefinition* value) noexcept { skeleton = value; }

  protected:
    void Update() override;

  private:
    friend class PlaybackState;
    friend class PlaybackLayer;

    void ComputeRootMotion(float deltaTime);
    void DispatchClipEvent(const ClipEvent& clipEvent, const PlaybackState& state);

    Ref<SkeletonDefinition> skeleton;
    bool manualAdvance = false;
    bool applyRootMotion = true;

    std::vector<std::unique_ptr<PlaybackLayer>> layers_;
    bool evaluating_ = false;
    glm::vec3 deltaPosition_{0.0f, 0.0f, 0.0f};
    glm::quat deltaRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    // Kept between events so that dispatching allocates nothing once they have grown.
    bool dispatching_ = false;
    std::vector<IClipEventReceiver*> receivers_;
    std::vector<Ref<IClipEventReceiver>> receiverHandles_;
};

}  // namespace Smeltry
