#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/object/exceptions.h"
#include "foundation/tween/abstract_animation.h"
#include "foundation/tween/i_animation_playback_control.h"

namespace VORN::Tween {

template <class T = void>
class DelegateAnimation;

// A tween that builds its real tween only when it starts, so a tween that starts from the target's
// current value reads it at that moment, and again at every play. DelegateAnimation<> is the base
// that every DelegateAnimation<T> shares.
template <>
class DelegateAnimation<void> : public AbstractAnimation, public IAnimationPlaybackControl {
  public:
    bool IsValid() const override;
    using AbstractAnimation::Play;
    void Play(Smeltry::Action onComplete, Smeltry::Action onAbort = {}) override;
    void Abort() override;
    void FastForward() override;
    void Pause() override;
    void Resume() override;

    void SetAnimationDriver(std::shared_ptr<IAnimationDriver> driver) override;
    // Before the first start these are remembered and applied to every tween built later.
    void ScaleTime(float duration) override;
    void ChangeSpeed(float multiplier) override;
    virtual std::shared_ptr<IAnimationDriver> AnimationDriver();

  protected:
    DelegateAnimation() = default;
    virtual std::shared_ptr<AbstractAnimation> CreateAnimation() = 0;
    std::shared_ptr<IAnimationDriver> RepeatDriver() override { return AnimationDriver(); }

    std::shared_ptr<AbstractAnimation> animation;

  private:
    struct SpeedChangeRequest {
        bool scale = false;  // ScaleTime when set, else ChangeSpeed
        float value = 0.0f;
    };
    bool CreateInnerAnimation();
    static void Apply(const SpeedChangeRequest& request, IAnimationPlaybackControl& control);

    std::shared_ptr<IAnimationDriver> animationDriver;
    std::optional<SpeedChangeRequest> speedChangeRequest;
    // Whether the inner tween was started by this delegate's play (and so reports back to it).
    bool animationPlayed = false;
    unsigned playGeneration = 0;
};

// Builds a T with the creation function at every start.
template <class T>
class DelegateAnimation final : public DelegateAnimation<> {
  public:
    explicit DelegateAnimation(std::function<std::shared_ptr<T>()> animationCreationFunction)
        : creationFunction(std::move(animationCreationFunction)) {
        if (!creationFunction) throw Smeltry::ArgumentNullException("animationCreationFunction");
    }

    // The tween built at the last start; empty before the first.
    std::shared_ptr<T> Animation() const { return std::static_pointer_cast<T>(animation); }

  protected:
    std::shared_ptr<AbstractAnimation> CreateAnimation() override { return creationFunction(); }

  private:
    std::function<std::shared_ptr<T>()> creationFunction;
};

}  // namespace VORN::Tween
