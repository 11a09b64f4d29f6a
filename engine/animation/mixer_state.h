#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/animation/playback_state.h"

namespace Smeltry {

// Clips blended by a parameter, played in step: every child's normalised time moves at the rate of
// the blend's length, the children's lengths weighted by their shares.
class MixerState : public PlaybackState {
    SMELTRY_TYPE(MixerState, PlaybackState)

  public:
    int ChildCount() const noexcept { return static_cast<int>(children_.size()); }
    ClipState* Child(int index) const;

    // Sets the mixer's time and every child's.
    void SetNormalizedTime(float value) override;
    // Sets every child's normalised time, leaving the mixer's own.
    void SetChildrenNormalizedTime(float value);

    float Length() const override;
    bool IsLooping() const override;
    glm::vec3 RootVelocity() const override;
    float RootAngularVelocity() const override;

  protected:
    MixerState(PlaybackLayer* layer, std::string name);
    void AddChild(AnimationClip* clip);
    // Recomputes the children's weights from the parameter.
    virtual void UpdateWeights() = 0;
    void SetChildWeight(int index, float weight);
    void AdvanceTime(float normalizedDelta, float effectiveWeight, AnimationPlayer& player) override;

  private:
    std::vector<std::unique_ptr<ClipState>> children_;
};

class LinearMixerState final : public MixerState {
    SMELTRY_TYPE(LinearMixerState, MixerState)

  public:
    // `thresholds` ascend strictly, one per clip.
    LinearMixerState(PlaybackLayer* layer, const std::vector<AnimationClip*>& clips,
                     std::vector<float> thresholds, float parameter);

    float Parameter() const noexcept { return parameter_; }
    void SetParameter(float value);

  protected:
    void UpdateWeights() override;

  private:
    std::vector<float> thresholds_;
    float parameter_;
};

class DirectionalMixerState final : public MixerState {
    SMELTRY_TYPE(DirectionalMixerState, MixerState)

  public:
    // `positions` differ, one per clip.
    DirectionalMixerState(PlaybackLayer* layer, const std::vector<AnimationClip*>& clips,
                          std::vector<glm::vec2> positions, const glm::vec2& parameter);

    const glm::vec2& Parameter() const noexcept { return parameter_; }
    void SetParameter(const glm::vec2& value);

  protected:
    void UpdateWeights() override;

  private:
    std::vector<glm::vec2> positions_;
    glm::vec2 parameter_;
};

}  // namespace Smeltry
