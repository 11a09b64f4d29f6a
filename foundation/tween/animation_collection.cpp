/*
 * Holds an ordered list of shared child tweens and passes play, abort, pause, timing and the clock
 * on to them. Play resets the completed count, then lets the subclass start what is due. Callbacks
 * may drop children or destroy the collection itself, so Abort and the fast-forward walk by index,
 * hold the current child and check the life token before they go on.
 */
#include "foundation/tween/animation_collection.h"

#include <algorithm>

#include "engine/object/debug.h"
#include "engine/object/exceptions.h"
#include "foundation/tween/timed_animation.h"

namespace VORN::Tween {

AnimationCollection& AnimationCollection::Add(
    std::initializer_list<std::shared_ptr<AbstractAnimation>> list) {
    // A null entry throws, but the ones before it stay added.
    for (const auto& animation : list) Add(animation);
    return *this;
}

AnimationCollection& AnimationCollection::Add(std::shared_ptr<AbstractAnimation> animation) {
    if (!animation) throw Smeltry::ArgumentNullException("animation");
    // Children without playback control have no driver to set and are added as they are.
    if (auto* control = dynamic_cast<IAnimationPlaybackControl*>(animation.get())) {
        control->SetAnimationDriver(AnimationDriver());
    }
    animations.push_back(std::move(animation));
    return *this;
}

std::shared_ptr<IAnimationDriver> AnimationCollection::AnimationDriver() {
    if (!animationDriver) animationDriver = TimedAnimation::DefaultDriver();
    return animationDriver;
}

void AnimationCollection::SetAnimationDriver(std::shared_ptr<IAnimationDriver> driver) {
    animationDriver = std::move(driver);
    for (const auto& animation : animations) {
        if (auto* control = dynamic_cast<IAnimationPlaybackControl*>(animation.get())) {
            control->SetAnimationDriver(animationDriver);
        }
    }
}

void AnimationCollection::ScaleTime(float duration) {
    for (const auto& animation : animations) {
        if (auto* control = dynamic_cast<IAnimationPlaybackControl*>(animation.get()))
            control->ScaleTime(duration);
    }
}

void AnimationCollection::ChangeSpeed(float multiplier) {
    for (const auto& animation : animations) {
        if (auto* control = dynamic_cast<IAnimationPlaybackControl*>(animation.get())) {
            control->ChangeSpeed(multiplier);
        }
    }
}

void AnimationCollection::Play(Smeltry::Action onComplete, Smeltry::Action onAbort) {
    if (animations.empty()) {
        Smeltry::Debug::LogError("Invalid Animation Collection -- It's Empty!");
        return;
    }
    BasePlay(std::move(onComplete), std::move(onAbort));
    // Reset before any child starts, because a child may complete within its own play and a
    // fast-forward begins at this count.
    numberOfAnimationsCompleted = 0;
    PlayQueuedAnimations();
}

void AnimationCollection::Abort() {
    const auto alive = LifeToken();
    BaseAbort();
    // Children may be dropped by their own abort callbacks: walk the list as it is now.
    for (std::size_t i = 0; !alive.expired() && i < animations.size(); ++i) {
        // The copy keeps the child alive through its own Abort even if a callback removes it from
        // the list.
        const std::shared_ptr<AbstractAnimation> child = animations[i];
        child->Abort();
    }
}

bool AnimationCollection::FastForwardChildren() {
    // The walk starts at the completed count: with 1 of 3 done, children 1 and 2 are forwarded.
    const auto alive = LifeToken();
    bool forwarded = false;
    // Forwarding a child of a sequence starts the next one, and that is forwarded in turn.
    for (std::size_t i = static_cast<std::size_t>(std::max(numberOfAnimationsCompleted, 0));
         !alive.expired() && i < animations.size(); ++i) {
        const std::shared_ptr<AbstractAnimation> child = animations[i];
        child->FastForward();
        forwarded = true;
    }
    return forwarded;
}

void AnimationCollection::FastForward() {
    const auto alive = LifeToken();
    ClearLooping();
    const bool forwarded = FastForwardChildren();
    // A child's callback may have destroyed the collection; its members must not be touched then.
    if (alive.expired()) return;
    if (forwarded) {
        // The children's completions have already run this collection's own, as in normal play.
        ClearPlayState();
        return;
    }
    // Reached when no child was left to forward, so none of them can bring about the completion.
    BaseFastForward();
}

void AnimationCollection::Pause() {
    AbstractAnimation::Pause();
    for (const auto& animation : animations) {
        if (animation->IsPlaying()) animation->Pause();
    }
}

void AnimationCollection::Resume() {
    AbstractAnimation::Resume();
    for (const auto& animation : animations) {
        if (animation->IsPlaying()) animation->Resume();
    }
}

bool AnimationCollection::RemoveAnimation(const AbstractAnimation* animation) {
    auto it = std::find_if(animations.begin(), animations.end(),
                           [animation](const auto& a) { return a.get() == animation; });
    if (it == animations.end()) return false;
    // Released before the erase, as the child may live on with another owner and would still call
    // back.
    ReleaseChild(**it);
    animations.erase(it);
    return true;
}

}  // namespace VORN::Tween
