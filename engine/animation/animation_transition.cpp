/*
 * Holds the records a layer can play and turns each into a playback state: one clip, clips along a
 * line of thresholds, or clips on a plane. Field values arrive through reflection or through
 * setters and AddChild. The mixers check their children after loading and again in CreateState,
 * because AddChild accepts anything. Each record also carries a key drawn from one process-wide
 * counter, which copying renews and moving hands over, so that a layer can tell which state
 * belongs to which record.
 */
#include "engine/animation/animation_transition.h"

#include <atomic>
#include <string>

#include "engine/animation/mixer_state.h"
#include "engine/animation/playback_layer.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"

namespace Smeltry {

namespace {

// Relaxed order is enough because the atomic increment alone makes the numbers distinct across
// threads, and no other data is published with them. Counting starts at 1.
std::uint64_t NextTransitionKey() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Keeps the order of the children, so entry i belongs to threshold or position i in the list that
// CreateState builds beside it. Both callers validate first, so no entry is null there.
std::vector<AnimationClip*> ClipsOf(const auto& children) {
    std::vector<AnimationClip*> clips;
    clips.reserve(children.size());
    for (const auto& c : children) clips.push_back(c.clip.Get());
    return clips;
}

// A child without a clip is passed over, so this may be asked of a mixer not yet filled in; an
// empty one gives false.
bool AnyChildLoops(const auto& children) {
    for (const auto& c : children) {
        if (c.clip && c.clip->IsLooping()) return true;
    }
    return false;
}

// The message names the exact field, such as "children[0].clip", so that the author of a record
// can find the bad entry.
void RequireClips(const auto& children, const char* kind) {
    if (children.empty()) throw ArgumentException(std::string(kind) + ": a mixer needs at least one child");
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (!children[i].clip) {
            throw ArgumentException(std::string(kind) + ": \"children[" + std::to_string(i) +
                                    "].clip\" is missing");
        }
    }
}

}  // namespace

AnimationTransition::AnimationTransition() : key_(NextTransitionKey()) {}

// Copies the settings but takes a fresh key, so playing the copy does not pick up the original's
// state.
AnimationTransition::AnimationTransition(const AnimationTransition& other)
    : fadeDuration(other.fadeDuration),
      speed(other.speed),
      normalizedEndTime(other.normalizedEndTime),
      key_(NextTransitionKey()) {}

// Must not throw: containers such as std::vector copy instead of moving when a move may throw, and
// a copy would change the key.
AnimationTransition::AnimationTransition(AnimationTransition&& other) noexcept
    : fadeDuration(other.fadeDuration),
      speed(other.speed),
      normalizedEndTime(other.normalizedEndTime),
      key_(other.key_) {
    // The source stays usable, so it needs a key of its own; two live records with one key would
    // share a state.
    other.key_ = NextTransitionKey();
}

AnimationTransition& AnimationTransition::operator=(const AnimationTransition& other) {
    // Without this, assigning a record to itself would renew its key although its content had not
    // changed.
    if (this == &other) return *this;
    fadeDuration = other.fadeDuration;
    speed = other.speed;
    normalizedEndTime = other.normalizedEndTime;
    // New content is a new transition: a state made for the old content is not played for it.
    key_ = NextTransitionKey();
    return *this;
}

// The key this record had is dropped and the source's taken over, so a state made for the source
// now answers to this record.
AnimationTransition& AnimationTransition::operator=(AnimationTransition&& other) noexcept {
    if (this == &other) return *this;
    fadeDuration = other.fadeDuration;
    speed = other.speed;
    normalizedEndTime = other.normalizedEndTime;
    key_ = other.key_;
    other.key_ = NextTransitionKey();
    return *this;
}

// The key is left out, so a loaded record keeps the one its constructor drew.
void AnimationTransition::Describe(TypeBuilder<AnimationTransition>& t) {
    t.Field("fadeDuration", &AnimationTransition::fadeDuration);
    t.Field("speed", &AnimationTransition::speed);
    t.Field("normalizedEndTime", &AnimationTransition::normalizedEndTime);
}

// A base class member cannot be set in a derived class's initialiser list, so the fade is assigned
// in the body.
ClipTransition::ClipTransition(AnimationClip* clipToPlay, float fade) : clip(clipToPlay) {
    fadeDuration = fade;
}

void ClipTransition::Describe(TypeBuilder<ClipTransition>& t) {
    t.Field("clip", &ClipTransition::clip);
}

bool ClipTransition::IsLooping() const {
    const AnimationClip* c = clip.Get();
    return c != nullptr && c->IsLooping();
}

// Refuses a missing clip here, at play time; loading or building a record without one is allowed.
std::unique_ptr<PlaybackState> ClipTransition::CreateState(PlaybackLayer& layer) const {
    if (!clip) throw ArgumentNullException("clip", "A clip transition without a clip cannot be played");
    return std::make_unique<ClipState>(&layer, nullptr, clip.Get());
}

void LinearMixerChild::Describe(TypeBuilder<LinearMixerChild>& t) {
    t.Field("clip", &LinearMixerChild::clip).Public();
    t.Field("threshold", &LinearMixerChild::threshold).Public();
}

void LinearMixerTransition::Describe(TypeBuilder<LinearMixerTransition>& t) {
    t.Field("children", &LinearMixerTransition::children);
    t.Field("defaultParameter", &LinearMixerTransition::defaultParameter);
}

// Neither order nor clip is checked here. Children must be added with rising thresholds, or
// CreateState throws.
void LinearMixerTransition::AddChild(AnimationClip* clip, float threshold) {
    children.push_back(LinearMixerChild{clip, threshold});
}

bool LinearMixerTransition::IsLooping() const {
    return AnyChildLoops(children);
}

void LinearMixerTransition::Validate() const {
    RequireClips(children, "LinearMixerTransition");
    for (std::size_t i = 1; i < children.size(); ++i) {
        // Written as a negation so that a NaN on either side is refused too. Thresholds 1 and 1
        // fail at children[1], since equal ones leave no gap to blend across.
        if (!(children[i].threshold > children[i - 1].threshold)) {
            throw ArgumentException("LinearMixerTransition: \"children[" + std::to_string(i) +
                                    "].threshold\" must be above the one before it");
        }
    }
}

void LinearMixerTransition::OnAfterDeserialize() {
    // An empty mixer is a record not yet filled in; it is refused when played.
    if (!children.empty()) Validate();
}

std::unique_ptr<PlaybackState> LinearMixerTransition::CreateState(PlaybackLayer& layer) const {
    Validate();
    std::vector<float> thresholds;
    thresholds.reserve(children.size());
    for (const auto& c : children) thresholds.push_back(c.threshold);
    return std::make_unique<LinearMixerState>(&layer, ClipsOf(children), std::move(thresholds),
                                              defaultParameter);
}

void DirectionalMixerChild::Describe(TypeBuilder<DirectionalMixerChild>& t) {
    t.Field("clip", &DirectionalMixerChild::clip).Public();
    t.Field("position", &DirectionalMixerChild::position).Public();
}

void DirectionalMixerTransition::Describe(TypeBuilder<DirectionalMixerTransition>& t) {
    t.Field("children", &DirectionalMixerTransition::children);
    t.Field("defaultParameter", &DirectionalMixerTransition::defaultParameter);
}

void DirectionalMixerTransition::AddChild(AnimationClip* clip, const glm::vec2& position) {
    children.push_back(DirectionalMixerChild{clip, position});
}

bool DirectionalMixerTransition::IsLooping() const {
    return AnyChildLoops(children);
}

// Compares each child with those before it, and the message names both. The comparison is exact,
// so positions that differ only slightly are accepted.
void DirectionalMixerTransition::Validate() const {
    RequireClips(children, "DirectionalMixerTransition");
    for (std::size_t i = 0; i < children.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (children[i].position == children[j].position) {
                throw ArgumentException("DirectionalMixerTransition: \"children[" + std::to_string(i) +
                                        "].position\" is the position of children[" + std::to_string(j) +
                                        "]");
            }
        }
    }
}

// As with the linear mixer, an empty one loads and is refused only by CreateState.
void DirectionalMixerTransition::OnAfterDeserialize() {
    if (!children.empty()) Validate();
}

std::unique_ptr<PlaybackState> DirectionalMixerTransition::CreateState(PlaybackLayer& layer) const {
    Validate();
    std::vector<glm::vec2> positions;
    positions.reserve(children.size());
    for (const auto& c : children) positions.push_back(c.position);
    return std::make_unique<DirectionalMixerState>(&layer, ClipsOf(children), std::move(positions),
                                                   defaultParameter);
}

}  // namespace Smeltry
