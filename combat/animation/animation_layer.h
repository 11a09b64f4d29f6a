#pragma once

#include <cstdint>
#include <functional>
#include <vector>
#include "engine/reflect/type_registry.h"

#include "combat/animation/animation_group.h"
#include "engine/animation/playback_layer.h"
#include "engine/animation/playback_state.h"
#include "engine/object/ref.h"

namespace Grimhollow::Gameplay::Animation {

enum class LayerParameterFlags : std::int32_t {
    None = 0,
    AvatarMask = 1,
    RequirePersistentAnimation = 2,
    IsAdditive = 4,
};

// How a layer's playback layer is set up at creation.
struct LayerParameter {
    SMELTRY_TYPE(LayerParameter, void)

  public:
    static void Describe(Smeltry::TypeBuilder<LayerParameter>& t);

    Smeltry::BodyMask* AvatarMask() const { return avatarMask.Get(); }
    bool HasAvatarMask() const { return Has(LayerParameterFlags::AvatarMask); }
    bool RequirePersistentAnimation() const { return Has(LayerParameterFlags::RequirePersistentAnimation); }
    bool IsAdditive() const { return Has(LayerParameterFlags::IsAdditive); }

    // A bit set of LayerParameterFlags.
    std::int32_t layerParameters = 0;
    Smeltry::Ref<Smeltry::BodyMask> avatarMask;
    Smeltry::Ref<AnimationGroup> startingData;

  private:
    bool Has(LayerParameterFlags flag) const {
        return (layerParameters & static_cast<std::int32_t>(flag)) != 0;
    }
};

class AnimationSystem;

// One layer of a zombie's animation: the group it plays on its playback layer, the cycles and
// sequence of that group, and the timed events of the cycle under way.
class AnimationLayer {
    SMELTRY_TYPE(AnimationLayer, void)

  public:
    static void Describe(Smeltry::TypeBuilder<AnimationLayer>& t);

    bool IsActive() const { return isActive; }
    Smeltry::PlaybackLayer* TorvelLayer() const { return torvelLayer.Get(); }
    AnimationGroup* CurrentAnimationGroup() const { return currentGroup.Get(); }
    // The variant playing; null once the group has ended.
    const AnimationData* CurrentAnimationData() const;
    // The state started for the current variant; kept after its group ends.
    Smeltry::PlaybackState* TorvelState() const { return torvelState.Get(); }
    std::uint32_t LayerIdentifer() const { return layerIdentifer; }
    int TorvelLayerIndex() const { return torvelLayerIndex; }
    const LayerParameter& LayerParameters() const { return layerParameters; }
    int CycleCount() const { return cycleCount; }
    int TargetCycleCount() const { return targetCycleCount; }
    int SequenceIndex() const { return sequenceIndex; }
    float Progress() const { return progress; }

    // Plays a group's first (or a random) variant; null when there is no group, when a current
    // group of at least the new one's priority refuses it, or when the playback layer is gone.
    Smeltry::PlaybackState* Play(AnimationGroup* group);
    // Ends the group, fading the layer out over the time left after the state's end time.
    void EndCurrentAnimationGroup();
    void EndCurrentAnimationGroup(float fadeDuration);
    // Moves the current group on to its next variant now.
    void ContinueAnimation(AnimationGroup* group);

    std::uint32_t layerIdentifer = 0;
    int torvelLayerIndex = 0;
    LayerParameter layerParameters;

  private:
    friend class AnimationSystem;

    void Initialize(Smeltry::PlaybackLayer* layer) { torvelLayer = layer; }
    void Step();
    Smeltry::PlaybackState* PlayAnimation(int index);
    void SetEvents(const AnimationData& data);
    // Raises (or uses up) the armed events at or before `at`; false when one of them moved the
    // layer on to other data, so the caller must look no further this frame.
    bool RaiseEvents(float at);
    void HandleCycleFinished();

    bool isActive = false;
    Smeltry::Ref<Smeltry::PlaybackLayer> torvelLayer;
    Smeltry::Ref<AnimationGroup> currentGroup;
    int currentDataIndex = -1;
    Smeltry::Ref<Smeltry::PlaybackState> torvelState;
    int cycleCount = 0;
    int targetCycleCount = 0;
    int sequenceIndex = 0;
    float progress = 0.0f;
    std::vector<AnimationEvent> currentEvents;
    // One flag per armed event: reached in this cycle.
    std::vector<char> completeEvents;
    // Counts every start and end of data, so a walk over the events sees when one of them changed
    // what plays.
    std::uint32_t generation = 0;
    std::function<void(const AnimationEvent&)> onCallback;
};

}  // namespace Grimhollow::Gameplay::Animation
