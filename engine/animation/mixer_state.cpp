#include "engine/animation/mixer_state.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/animation_player.h"
#include "engine/object/exceptions.h"

namespace Smeltry {

namespace {

// Signed angle in radians from a to b on the parameter plane; 0 when either is the origin.
float SignedAngle(const glm::vec2& a, const glm::vec2& b) {
    if (a == glm::vec2(0.0f) || b == glm::vec2(0.0f)) return 0.0f;
    return std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y);
}

// Angles count twice as much as relative magnitude, so that clips at the same speed but a quarter
// turn apart are as far from each other as a clip is from one at rest.
constexpr float kAngleWeight = 2.0f;

// The influence that child i keeps over p against child j, in polar terms: 1 at i, 0 at j, falling
// off across the band between them. Magnitudes are measured relative to the pair's mean, angles from
// i's direction (from j's when i sits at the origin).
float PolarInfluence(const glm::vec2& qi, const glm::vec2& qj, const glm::vec2& p) {
    const float mi = std::sqrt(qi.x * qi.x + qi.y * qi.y);
    const float mj = std::sqrt(qj.x * qj.x + qj.y * qj.y);
    const float mp = std::sqrt(p.x * p.x + p.y * p.y);
    const float mean = 0.5f * (mi + mj);
    const glm::vec2& reference = mi > 0.0f ? qi : qj;
    const glm::vec2 pair((mj - mi) / mean, kAngleWeight * SignedAngle(qi, qj));
    const glm::vec2 toP((mp - mi) / mean, kAngleWeight * SignedAngle(reference, p));
    const float lengthSquared = pair.x * pair.x + pair.y * pair.y;
    return 1.0f - (toP.x * pair.x + toP.y * pair.y) / lengthSquared;
}

}  // namespace

MixerState::MixerState(PlaybackLayer* layer, std::string name)
    : PlaybackState(layer, nullptr, std::move(name)) {}

ClipState* MixerState::Child(int index) const {
    if (index < 0 || index >= ChildCount()) throw ArgumentOutOfRangeException("index");
    return children_[static_cast<std::size_t>(index)].get();
}

void MixerState::AddChild(AnimationClip* clip) {
    children_.push_back(std::make_unique<ClipState>(Layer(), this, clip));
}

void MixerState::SetChildWeight(int index, float weight) {
    children_[static_cast<std::size_t>(index)]->weight_ = weight;
    children_[static_cast<std::size_t>(index)]->targetWeight_ = weight;
}

void MixerState::SetNormalizedTime(float value) {
    PlaybackState::SetNormalizedTime(value);
    SetChildrenNormalizedTime(value);
}

void MixerState::SetChildrenNormalizedTime(float value) {
    for (auto& child : children_) child->SetNormalizedTime(value);
}

float MixerState::Length() const {
    float length = 0.0f;
    for (const auto& child : children_) length += child->Weight() * child->Length();
    return length;
}

bool MixerState::IsLooping() const {
    return std::any_of(children_.begin(), children_.end(), [](const auto& c) { return c->IsLooping(); });
}

glm::vec3 MixerState::RootVelocity() const {
    // Played in step, a child runs at its own length over the blend's: a short run cycle mixed
    // with a long walk plays slower than alone, and carries the character that much less far.
    const float length = Length();
    glm::vec3 velocity(0.0f);
    for (const auto& child : children_) {
        const AnimationClip* clip = child->Clip();
        if (clip == nullptr || child->Weight() == 0.0f) continue;
        const float rate = length > 0.0f ? clip->Length() / length : 1.0f;
        velocity += clip->RootVelocity() * (child->Weight() * rate);
    }
    return velocity * Speed();
}

float MixerState::RootAngularVelocity() const {
    const float length = Length();
    float velocity = 0.0f;
    for (const auto& child : children_) {
        const AnimationClip* clip = child->Clip();
        if (clip == nullptr || child->Weight() == 0.0f) continue;
        const float rate = length > 0.0f ? clip->Length() / length : 1.0f;
        velocity += clip->RootAngularVelocity() * child->Weight() * rate;
    }
    return velocity * Speed();
}

void MixerState::AdvanceTime(float normalizedDelta, float effectiveWeight, AnimationPlayer& player) {
    normalizedTime_ += normalizedDelta;
    const Ref<PlaybackState> self(this);
    for (std::size_t i = 0; i < children_.size(); ++i) {
        PlaybackState& child = *children_[i];
        child.AdvanceTime(normalizedDelta, effectiveWeight * child.Weight(), player);
        if (!self) return;
    }
}

LinearMixerState::LinearMixerState(PlaybackLayer* layer, const std::vector<AnimationClip*>& clips,
                                   std::vector<float> thresholds, float parameter)
    : MixerState(layer, "LinearMixer"), thresholds_(std::move(thresholds)), parameter_(parameter) {
    if (clips.empty() || clips.size() != thresholds_.size()) {
        throw ArgumentException("A linear mixer needs one threshold per clip, and at least one clip");
    }
    for (std::size_t i = 1; i < thresholds_.size(); ++i) {
        if (!(thresholds_[i] > thresholds_[i - 1])) {
            throw ArgumentException("A linear mixer's thresholds must ascend strictly");
        }
    }
    for (AnimationClip* clip : clips) AddChild(clip);
    UpdateWeights();
}

void LinearMixerState::SetParameter(float value) {
    if (!std::isfinite(value))
        throw ArgumentOutOfRangeException("value", "The parameter must be a finite number");
    parameter_ = value;
    UpdateWeights();
}

void LinearMixerState::UpdateWeights() {
    const int n = ChildCount();
    for (int i = 0; i < n; ++i) SetChildWeight(i, 0.0f);
    if (parameter_ <= thresholds_.front()) {
        SetChildWeight(0, 1.0f);
        return;
    }
    if (parameter_ >= thresholds_.back()) {
        SetChildWeight(n - 1, 1.0f);
        return;
    }
    for (int i = 0; i + 1 < n; ++i) {
        const float lo = thresholds_[static_cast<std::size_t>(i)];
        const float hi = thresholds_[static_cast<std::size_t>(i) + 1];
        if (parameter_ < hi) {
            const float t = (parameter_ - lo) / (hi - lo);
            SetChildWeight(i, 1.0f - t);
            SetChildWeight(i + 1, t);
            return;
        }
    }
}

DirectionalMixerState::DirectionalMixerState(PlaybackLayer* layer, const std::vector<AnimationClip*>& clips,
                                             std::vector<glm::vec2> positions, const glm::vec2& parameter)
    : MixerState(layer, "DirectionalMixer"), positions_(std::move(positions)), parameter_(parameter) {
    if (clips.empty() || clips.size() != positions_.size()) {
        throw ArgumentException("A directional mixer needs one position per clip, and at least one clip");
    }
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (positions_[i] == positions_[j]) {
                throw ArgumentException("A directional mixer's positions must differ");
            }
        }
    }
    for (AnimationClip* clip : clips) AddChild(clip);
    UpdateWeights();
}

void DirectionalMixerState::SetParameter(const glm::vec2& value) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y)) {
        throw ArgumentOutOfRangeException("value", "The parameter must be finite numbers");
    }
    parameter_ = value;
    UpdateWeights();
}

void DirectionalMixerState::UpdateWeights() {
    const std::size_t n = positions_.size();
    if (n == 1) {
        SetChildWeight(0, 1.0f);
        return;
    }
    // Each child's influence is the least it keeps against any other child; the shares are the
    // influences scaled to add up to 1.
    float total = 0.0f;
    std::size_t nearest = 0;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < n; ++i) {
        float influence = std::numeric_limits<float>::infinity();
        for (std::size_t j = 0; j < n; ++j) {
            if (j != i)
                influence = std::min(influence, PolarInfluence(positions_[i], positions_[j], parameter_));
        }
        influence = std::max(influence, 0.0f);
        SetChildWeight(static_cast<int>(i), influence);
        total += influence;
        const glm::vec2 d = parameter_ - positions_[i];
        if (d.x * d.x + d.y * d.y < nearestDistance) {
            nearestDistance = d.x * d.x + d.y * d.y;
            nearest = i;
        }
    }
    if (!(total > 0.0f) || !std::isfinite(total)) {
        // Nowhere near any band (or too far out for floats): the nearest child alone.
        for (std::size_t i = 0; i < n; ++i) SetChildWeight(static_cast<int>(i), i == nearest ? 1.0f : 0.0f);
        return;
    }
    for (std::size_t i = 0; i < n; ++i) {
        SetChildWeight(static_cast<int>(i), Child(static_cast<int>(i))->Weight() / total);
    }
}

}  // namespace Smeltry
