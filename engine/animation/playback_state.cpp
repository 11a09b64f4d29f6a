/*
 * Runs the clock, the fade and the events of one playing state. Step moves the time through the
 * virtual AdvanceTime, where a clip state raises its clip events, then fires due one-time events
 * and last OnEnd. StepFade moves the weight separately and halts a state that has faded out.
 * Callbacks may stop or dispose the state in the middle of a step, so Step holds a Ref to itself
 * and checks it before touching members again. Stop rewinds the time, while Halt keeps it.
 */
#include "engine/animation/playback_state.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/animation_player.h"
#include "engine/animation/mixer_state.h"
#include "engine/animation/playback_layer.h"
#include "engine/object/exceptions.h"

namespace Smeltry {

namespace {

float MoveTowards(float current, float target, float maxDelta) {
    // Returns the target itself when within reach, so 0.95 towards 1 by 0.1 gives exactly 1 and
    // StepFade can compare with ==.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

void RequireFinite(float value, const char* name) {
    if (!std::isfinite(value))
        throw ArgumentOutOfRangeException(name, std::string(name) + " must be a finite number");
}

}  // namespace

PlaybackState::PlaybackState(PlaybackLayer* layer, MixerState* parent, std::string name)
    : Object(std::move(name)), layer_(layer), parent_(parent) {}

PlaybackState::~PlaybackState() = default;

bool PlaybackState::IsPlaying() const noexcept {
    // A child's own playing_ flag is not consulted.
    if (parent_ != nullptr) return parent_->IsPlaying();
    return playing_ && !disposed_;
}

void PlaybackState::SetWeight(float weight) {
    RequireFinite(weight, "weight");
    weight_ = weight;
    targetWeight_ = weight;
    fadeSpeed_ = 0.0f;
}

void PlaybackState::SetNormalizedTime(float value) {
    RequireFinite(value, "value");
    normalizedTime_ = value;
    // Cleared even if the new time is already past the end time; a playing state then raises OnEnd
    // in its next step.
    endReached_ = false;
}

float PlaybackState::Duration() const {
    if (speed_ == 0.0f) return std::numeric_limits<float>::infinity();
    return Length() / std::fabs(speed_);
}

void PlaybackState::SetSpeed(float value) {
    RequireFinite(value, "value");
    speed_ = value;
}

void PlaybackState::SetNormalizedEndTime(float value) {
    RequireFinite(value, "value");
    // Does not re-arm OnEnd: once raised, it stays quiet until the time is set.
    normalizedEndTime_ = value;
}

void PlaybackState::AddOneTimeEvent(float normalizedTime, std::function<void()> callback) {
    RequireFinite(normalizedTime, "normalizedTime");
    // An empty function would otherwise throw only when Step calls it, far from the caller that
    // passed it.
    if (!callback) throw ArgumentNullException("callback");
    oneTimeEvents_.push_back(OneTimeEvent{normalizedTime, std::move(callback)});
}

void PlaybackState::ClearEvents() {
    OnEnd.Clear();
    oneTimeEvents_.clear();
}

void PlaybackState::Stop() {
    playing_ = false;
    weight_ = 0.0f;
    targetWeight_ = 0.0f;
    fadeSpeed_ = 0.0f;
    // Goes through the virtual setter, so a derived class can rewind what it holds, and OnEnd is
    // armed again. One-time events stay pending.
    SetNormalizedTime(0.0f);
}

void PlaybackState::Dispose() {
    if (parent_ != nullptr) throw InvalidOperationException("A mixer's child cannot be disposed on its own");
    if (disposed_) return;
    Stop();
    // Must be set before Forget, since the layer picks the states to erase by this flag.
    disposed_ = true;
    MarkDestroyed();
    // May free the state: nothing of it is touched after this.
    layer_->Forget(*this);
}

bool PlaybackState::HasReached(float normalizedTime) const noexcept {
    // Speed 0 counts as forward. At speed -1, a time of 0.25 has not yet reached an end time of 0.
    return speed_ >= 0.0f ? normalizedTime_ >= normalizedTime : normalizedTime_ <= normalizedTime;
}

void PlaybackState::Halt() noexcept {
    playing_ = false;
    weight_ = 0.0f;
    targetWeight_ = 0.0f;
    fadeSpeed_ = 0.0f;
}

void PlaybackState::FadeTo(float target, float speed) {
    targetWeight_ = target;
    fadeSpeed_ = speed;
}

void PlaybackState::AdvanceTime(float normalizedDelta, float /*effectiveWeight*/,
                                AnimationPlayer& /*player*/) {
    normalizedTime_ += normalizedDelta;
}

void PlaybackState::RaiseClipEvents(const AnimationClip& clip, float from, float to,
                                    AnimationPlayer& player) {
    if (from == to || clip.Events().empty()) return;
    const bool forward = to > from;
    const bool looping = clip.IsLooping();
    // Half-open spans, so that an event on the boundary of two advances is raised by exactly one:
    // [from, to) going forward, (to, from] going back. A looping clip's events repeat every cycle;
    // each is raised at most once per advance.
    for (const ClipEvent& e : clip.Events()) {
        const float t = e.normalizedTime;
        bool passed = false;
        if (!looping) {
            // An event at 1.0 is not raised by the advance from 0.75 to 1.0 but by the one from
            // 1.0 to 1.25, which works because time runs on past 1.
            passed = forward ? (t >= from && t < to) : (t <= from && t > to);
        } else if (forward) {
            // Finds the event's first occurrence at or after `from`. With t 0.5 and a span of 1.25
            // to 1.75, ceil(0.75) is 1, so it falls at 1.5 and is raised.
            passed = std::ceil(from - t) + t < to;
        } else {
            // The mirror case takes the last occurrence at or before `from`: going from 1.75 to
            // 1.25, floor(1.25) + 0.5 is 1.5.
            passed = std::floor(from - t) + t > to;
        }
        if (passed) player.DispatchClipEvent(e, *this);
    }
}

void PlaybackState::Step(float deltaTime, AnimationPlayer& player) {
    if (!playing_ || disposed_) return;
    const Ref<PlaybackState> self(this);
    const float length = Length();
    // Length is 0 once a clip is gone, so this also avoids a division by zero. Events already due
    // are still raised below.
    if (length > 0.0f && deltaTime != 0.0f && speed_ != 0.0f) {
        // A state fading in from nothing counts from its first advance, so an event at its very
        // start is not lost to the fade.
        const float presence =
            std::max(weight_, targetWeight_) * std::max(layer_->Weight(), layer_->TargetWeight());
        // Seconds become cycles: 0.25 s at speed 2 on a 2 s clip is 0.25.
        AdvanceTime(deltaTime * speed_ / length, presence, player);
        if (!self) return;
    }
    // By index: a callback may add or clear events.
    for (std::size_t i = 0; i < oneTimeEvents_.size();) {
        if (!HasReached(oneTimeEvents_[i].normalizedTime)) {
            ++i;
            continue;
        }
        // Taken out and erased before the call, so the callback can clear or grow the list without
        // destroying the function that is running. The index stays, as the next event has moved
        // into this slot.
        std::function<void()> callback = std::move(oneTimeEvents_[i].callback);
        oneTimeEvents_.erase(oneTimeEvents_.begin() + static_cast<std::ptrdiff_t>(i));
        callback();
        if (!self) return;
    }
    if (!endReached_ && HasReached(normalizedEndTime_)) {
        // Set before the call, so that a listener which sets the time re-arms the event and is not
        // overruled afterwards. Nothing may follow the call, as a listener may dispose the state.
        endReached_ = true;
        OnEnd.Invoke();
    }
}

void PlaybackState::StepFade(float deltaTime) {
    if (!playing_ || disposed_ || fadeSpeed_ <= 0.0f) return;
    weight_ = MoveTowards(weight_, targetWeight_, fadeSpeed_ * std::fabs(deltaTime));
    if (weight_ != targetWeight_) return;
    fadeSpeed_ = 0.0f;
    if (targetWeight_ == 0.0f) Halt();
}

ClipState::ClipState(PlaybackLayer* layer, MixerState* parent, AnimationClip* clip)
    : PlaybackState(layer, parent, clip != nullptr ? clip->Name() : std::string("Clip")), clip_(clip) {}

float ClipState::Length() const {
    const AnimationClip* clip = clip_.Get();
    return clip != nullptr ? clip->Length() : 0.0f;
}

bool ClipState::IsLooping() const {
    const AnimationClip* clip = clip_.Get();
    return clip != nullptr && clip->IsLooping();
}

glm::vec3 ClipState::RootVelocity() const {
    const AnimationClip* clip = clip_.Get();
    return clip != nullptr ? clip->RootVelocity() * Speed() : glm::vec3(0.0f);
}

float ClipState::RootAngularVelocity() const {
    const AnimationClip* clip = clip_.Get();
    return clip != nullptr ? clip->RootAngularVelocity() * Speed() : 0.0f;
}

void ClipState::AdvanceTime(float normalizedDelta, float effectiveWeight, AnimationPlayer& player) {
    const float from = normalizedTime_;
    normalizedTime_ += normalizedDelta;
    const AnimationClip* clip = clip_.Get();
    // The time is already updated here, so a receiver reads the new one. Events passed without any
    // weight are dropped, not saved up.
    if (clip != nullptr && effectiveWeight > 0.0f) RaiseClipEvents(*clip, from, normalizedTime_, player);
}

}  // namespace Smeltry
