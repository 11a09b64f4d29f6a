/*
 * Turns a clip or transition into a state kept by this layer and crossfades between those states.
 * The Play overloads find or make the state and end in the one that takes a state, which sets
 * weights, targets and fade speeds but moves no fading weight itself; StepFade does that on later
 * advances. States are held by unique_ptr, so their addresses stay put as the list grows. A
 * disposed state may remain in the list while the player evaluates, so loops and lookups have to
 * allow for it.
 */
#include "engine/animation/playback_layer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/animation_player.h"
#include "engine/object/exceptions.h"

namespace Smeltry {

namespace {

// NaN would slip past tests such as `duration <= 0` and spread through the weights; an infinite
// duration would give a fade speed of 0.
void RequireFinite(float value, const char* name) {
    if (!std::isfinite(value))
        throw ArgumentOutOfRangeException(name, std::string(name) + " must be a finite number");
}

}  // namespace

PlaybackLayer::PlaybackLayer(AnimationPlayer& player, int index)
    : Object("Layer " + std::to_string(index)), player_(&player), index_(index) {}

PlaybackLayer::~PlaybackLayer() = default;

void PlaybackLayer::SetWeight(float weight) {
    RequireFinite(weight, "weight");
    weight_ = weight;
    targetWeight_ = weight;
    fadeSpeed_ = 0.0f;
}

void PlaybackLayer::StartFade(float targetWeight, float duration) {
    RequireFinite(targetWeight, "targetWeight");
    RequireFinite(duration, "duration");
    targetWeight_ = targetWeight;
    // The speed below comes from the distance left, so 1 to 0.2 over 1 s runs at 0.8 per second.
    // No time or no distance would leave nothing to step, so the fade completes here.
    if (duration <= 0.0f || weight_ == targetWeight) {
        weight_ = targetWeight;
        fadeSpeed_ = 0.0f;
        if (targetWeight == 0.0f) {
            // Halt keeps each state's time, so a later play can go on from there; Stop would
            // rewind it.
            for (auto& s : states_) s->Halt();
        }
        return;
    }
    fadeSpeed_ = std::fabs(targetWeight - weight_) / duration;
}

bool PlaybackLayer::IsAnyStatePlaying() const noexcept {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->IsPlaying(); });
}

PlaybackState* PlaybackLayer::GetState(int index) const {
    if (index < 0 || index >= StateCount()) throw ArgumentOutOfRangeException("index");
    return states_[static_cast<std::size_t>(index)].get();
}

PlaybackState* PlaybackLayer::Find(bool clip, std::uint64_t key) const {
    for (const auto& s : states_) {
        // Clip ids and transition keys are separate number spaces, so both the kind and the key
        // must match. Skipping disposed states makes the next play create a new one.
        if (!s->disposed_ && s->sourceIsClip_ == clip && s->sourceKey_ == key) return s.get();
    }
    return nullptr;
}

PlaybackState* PlaybackLayer::Adopt(std::unique_ptr<PlaybackState> state, bool clip, std::uint64_t key) {
    state->sourceIsClip_ = clip;
    state->sourceKey_ = key;
    states_.push_back(std::move(state));
    return states_.back().get();
}

PlaybackState* PlaybackLayer::GetOrCreateState(const AnimationTransition& transition) {
    if (PlaybackState* found = Find(false, transition.Key())) return found;
    return Adopt(transition.CreateState(*this), false, transition.Key());
}

PlaybackState* PlaybackLayer::GetOrCreateState(AnimationClip* clip) {
    if (clip == nullptr) throw ArgumentNullException("clip");
    if (PlaybackState* found = Find(true, clip->GetInstanceID().Value())) return found;
    return Adopt(std::make_unique<ClipState>(this, nullptr, clip), true, clip->GetInstanceID().Value());
}

PlaybackState* PlaybackLayer::Play(const AnimationTransition& transition) {
    return Play(transition, transition.FadeDuration(), FadeMode::FixedSpeed);
}

PlaybackState* PlaybackLayer::Play(const AnimationTransition& transition, float fadeDuration, FadeMode mode) {
    PlaybackState* state = GetOrCreateState(transition);
    // Set before the state is played, because the sign of the speed decides which end counts as
    // finished.
    state->SetSpeed(transition.Speed());
    state->SetNormalizedEndTime(transition.NormalizedEndTime());
    return Play(state, fadeDuration, mode);
}

PlaybackState* PlaybackLayer::Play(AnimationClip* clip, float fadeDuration, FadeMode mode) {
    return Play(GetOrCreateState(clip), fadeDuration, mode);
}

PlaybackState* PlaybackLayer::Play(PlaybackState* state, float fadeDuration, FadeMode mode) {
    if (state == nullptr) throw ArgumentNullException("state");
    if (state->layer_ != this || state->parent_ != nullptr || state->disposed_) {
        throw ArgumentException("The state " + state->Name() + " is not a state of " + Name());
    }
    // Checked before this overload changes anything, so a bad duration leaves the weights and the
    // current state alone.
    RequireFinite(fadeDuration, "fadeDuration");
    if (!state->playing_) {
        // A clip that played through and was faded out starts again; anything else goes on from
        // where it stopped.
        const float end = state->Speed() >= 0.0f ? 1.0f : 0.0f;
        // Forward, a time of 1 or more goes back to 0. Backward, a time of 0 or less goes to 1,
        // which also gives a new reversed state its starting point.
        if (!state->IsLooping() && state->HasReached(end)) state->SetNormalizedTime(1.0f - end);
        state->playing_ = true;
    }
    current_ = state;
    if (fadeDuration <= 0.0f) {
        for (auto& s : states_) {
            if (s.get() != state && !s->disposed_) s->Stop();
        }
        state->SetWeight(1.0f);
        SetWeight(1.0f);
        return state;
    }
    const bool fixedSpeed = mode == FadeMode::FixedSpeed;
    for (auto& s : states_) {
        if (s->disposed_) continue;
        if (s.get() == state) {
            const float speed =
                fixedSpeed ? 1.0f / fadeDuration : std::fabs(1.0f - s->weight_) / fadeDuration;
            s->FadeTo(1.0f, s->weight_ == 1.0f ? 0.0f : speed);
        } else if (s->playing_) {
            // Played but not yet faded in. Under fixed duration its speed would be 0 /
            // fadeDuration = 0, and StepFade would never stop it.
            if (s->weight_ == 0.0f) {
                s->Halt();
            } else {
                s->FadeTo(0.0f, fixedSpeed ? 1.0f / fadeDuration : s->weight_ / fadeDuration);
            }
        }
    }
    if (weight_ != 1.0f) {
        targetWeight_ = 1.0f;
        fadeSpeed_ = fixedSpeed ? 1.0f / fadeDuration : std::fabs(1.0f - weight_) / fadeDuration;
    } else {
        targetWeight_ = 1.0f;
        fadeSpeed_ = 0.0f;
    }
    return state;
}

void PlaybackLayer::Stop() {
    for (auto& s : states_) {
        if (!s->disposed_) s->Stop();
    }
}

void PlaybackLayer::Forget(PlaybackState& state) {
    if (current_.Get() == &state) current_.Reset();
    // During an evaluation the state may still be running its own Step, so it is only marked and
    // stays in the list until a later RemoveDisposed.
    if (!player_->evaluating_) RemoveDisposed();
}

void PlaybackLayer::StepFade(float deltaTime) {
    for (std::size_t i = 0; i < states_.size(); ++i) states_[i]->StepFade(deltaTime);
    if (fadeSpeed_ <= 0.0f) return;
    const float step = fadeSpeed_ * std::fabs(deltaTime);
    // Landing on or past the target assigns it exactly, which the comparison with 0 below relies
    // on.
    if (std::fabs(targetWeight_ - weight_) > step) {
        weight_ += targetWeight_ > weight_ ? step : -step;
        return;
    }
    weight_ = targetWeight_;
    fadeSpeed_ = 0.0f;
    if (weight_ == 0.0f) {
        for (auto& s : states_) s->Halt();
    }
}

void PlaybackLayer::RemoveDisposed() {
    std::erase_if(states_, [](const auto& s) { return s->disposed_; });
}

}  // namespace Smeltry
