#include "foundation/tween/delegate_animation.h"

#include "engine/object/debug.h"
#include "foundation/tween/timed_animation.h"

namespace VORN::Tween {

bool DelegateAnimation<>::IsValid() const {
    return !animation || animation->IsValid();
}

std::shared_ptr<IAnimationDriver> DelegateAnimation<>::AnimationDriver() {
    if (!animationDriver) animationDriver = TimedAnimation::DefaultDriver();
    return animationDriver;
}

void DelegateAnimation<>::SetAnimationDriver(std::shared_ptr<IAnimationDriver> driver) {
    animationDriver = std::move(driver);
    if (auto* control = dynamic_cast<IAnimationPlaybackControl*>(animation.get())) {
        control->SetAnimationDriver(animationDriver);
    }
}

void DelegateAnimation<>::Apply(const SpeedChangeRequest& request, IAnimationPlaybackControl& control) {
    if (request.scale) {
        control.ScaleTime(request.value);
    } else {
        control.ChangeSpeed(request.value);
    }
}

void DelegateAnimation<>::ScaleTime(float duration) {
    const SpeedChangeRequest request{true, duration};
    if (animation) {
        if (auto* control = dynamic_cast<IAnimationPlaybackControl*>(animation.get()))
            Apply(request, *control);
        return;
    }
    speedChangeRequest = request;
}

void DelegateAnimation<>::ChangeSpeed(float multiplier) {
    const SpeedChangeRequest request{false, multiplier};
    if (animation) {
        if (auto* control = dynamic_cast<IAnimationPlaybackControl*>(animation.get()))
            Apply(request, *control);
        return;
    }
    speedChangeRequest = request;
}

bool DelegateAnimation<>::CreateInnerAnimation() {
    std::shared_ptr<AbstractAnimation> created;
    try {
        created = CreateAnimation();
    } catch (const Smeltry::MissingReferenceException& e) {
        // The target went away before the tween could read its start value: count it as done, so
        // a sequence holding it goes on with its next child.
        Smeltry::Debug::LogWarning(
            "DelegateAnimation: The target object of your animation has been destroyed!");
        Smeltry::Debug::LogWarning(e.what());
        BaseFastForward();
        return false;
    } catch (...) {
        Smeltry::Debug::LogError("DelegateAnimation: Cannot create your animation!");
        throw;
    }
    if (!created) {
        Smeltry::Debug::LogError("DelegateAnimation: Cannot create your animation!");
        throw Smeltry::InvalidOperationException("The animation creation function returned no animation");
    }
    if (animation) ReleaseChild(*animation);
    animation = std::move(created);
    animationPlayed = false;
    if (auto* control = dynamic_cast<IAnimationPlaybackControl*>(animation.get())) {
        control->SetAnimationDriver(AnimationDriver());
        if (speedChangeRequest) Apply(*speedChangeRequest, *control);
    }
    return animation->IsValid();
}

void DelegateAnimation<>::Play(Smeltry::Action onComplete, Smeltry::Action onAbort) {
    // The base play refuses when the tween of an earlier start has gone invalid; a new one is
    // built and played all the same.
    AbstractAnimation::Play(std::move(onComplete), std::move(onAbort));
    const auto alive = LifeToken();
    // The tween of an earlier start would go on writing the same value and report its end to this
    // play: stop it, and let nothing it reports from now on reach this delegate.
    const unsigned generation = ++playGeneration;
    if (const auto earlier = animation; earlier && animationPlayed && earlier->IsPlaying()) {
        earlier->Abort();
        if (alive.expired()) return;
    }
    if (!CreateInnerAnimation()) {
        if (!alive.expired()) BaseAbort();
        return;
    }
    const std::shared_ptr<AbstractAnimation> inner = animation;
    animationPlayed = true;
    PlayChild(
        *inner,
        [this, generation] {
            if (generation == playGeneration) NotifyAnimationComplete();
        },
        [this, generation] {
            if (generation == playGeneration) BaseAbort();
        });
}

void DelegateAnimation<>::Abort() {
    if (const auto inner = animation) inner->Abort();
}

void DelegateAnimation<>::FastForward() {
    const auto alive = LifeToken();
    if (!animation) {
        // Reads the start values now; a failed creation has already completed once.
        CreateInnerAnimation();
        if (alive.expired() || !animation) return;
    }
    const std::shared_ptr<AbstractAnimation> inner = animation;
    const bool reportsBack = animationPlayed;
    ClearLooping();
    inner->FastForward();
    if (!reportsBack && !alive.expired()) BaseFastForward();
}

void DelegateAnimation<>::Pause() {
    AbstractAnimation::Pause();
    if (animation) animation->Pause();
}

void DelegateAnimation<>::Resume() {
    AbstractAnimation::Resume();
    if (!animation) {
        Smeltry::Debug::LogError(
            "DelegateAnimation: You cannot resume this animation because you haven't started your delegate "
            "animation yet!");
        return;
    }
    animation->Resume();
}

}  // namespace VORN::Tween
