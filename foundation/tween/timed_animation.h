#pragma once

#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/scene/trellin.h"
#include "engine/ui/rect_transform.h"
#include "foundation/tween/abstract_animation.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/i_animation_playback_control.h"

namespace VORN::Tween {

// A tween over a duration, ticked by a driver (real time unless told otherwise). It is valid while
// the scene object it acts on exists; once that object is destroyed the next tick aborts it.
class TimedAnimation : public AbstractAnimation, public IAnimationPlaybackControl {
  public:
    // The clock of every tween that is not given another one: real time.
    static std::shared_ptr<IAnimationDriver> DefaultDriver();

    // A tween that goes away while registered takes itself off its driver.
    ~TimedAnimation() override;

    bool IsValid() const override;
    using AbstractAnimation::Play;
    void Play(Smeltry::Action onComplete, Smeltry::Action onAbort = {}) override;
    void Abort() override;
    void FastForward() override;

    // Takes effect from the next play: a running tween stays with the clock it started on.
    void SetAnimationDriver(std::shared_ptr<IAnimationDriver> driver) override;
    // Keeps the progress fraction and sets a new total duration.
    void ScaleTime(float newDuration) override;
    // Keeps the progress fraction; a multiplier of 2 halves the remaining and total time.
    void ChangeSpeed(float multiplier) override;
    virtual std::shared_ptr<IAnimationDriver> AnimationDriver();
    // Toggles the direction; a reversed tween runs from its end to its start.
    virtual void Reverse();

    float Duration() const { return duration; }
    void SetDuration(float value);
    float CurrentTime() const { return static_cast<float>(currentTime); }
    bool IsReversed() const { return isReversed; }
    // CurrentTime / Duration clamped to 0..1; a tween without duration is at its end.
    float Progress() const;
    bool IsComplete() const;

    Smeltry::Ref<Smeltry::Trellin> TargetObject;
    Smeltry::Ref<Smeltry::RectTransform> TargetRectTransform;

  protected:
    TimedAnimation() = default;
    TimedAnimation(Smeltry::Trellin* target, float duration, Easings::EasingFunction easing);
    TimedAnimation(Smeltry::RectTransform* target, float duration, Easings::EasingFunction easing);

    // Shows the state at the given progress (0 start, 1 end) on the target.
    virtual void Refresh(float progress) = 0;

    // Eased and not clamped, so curves that overshoot carry the value past its end.
    float Interpolate(float from, float to, float progress) const;
    glm::vec3 Interpolate(const glm::vec3& from, const glm::vec3& to, float progress) const;
    Smeltry::Color Interpolate(const Smeltry::Color& from, const Smeltry::Color& to, float progress) const;
    glm::quat Interpolate(const glm::quat& from, const glm::quat& to, float progress) const;
    float Ease(float progress) const;

    void SetCurrentTime(float value) { currentTime = value; }
    std::shared_ptr<IAnimationDriver> RepeatDriver() override { return AnimationDriver(); }

  private:
    void UpdateAnimation(float deltaTime);
    void Register();
    void Unregister();

    std::shared_ptr<IAnimationDriver> animationDriver;
    // The driver this tween is registered with, which need not be its current one.
    std::shared_ptr<IAnimationDriver> registeredDriver;
    float duration = 0.0f;
    // Summed in double: a float sum of a whole number of frames can fall short of the duration it
    // makes up and hold the tween a frame past its end.
    double currentTime = 0.0;
    bool isReversed = false;
    Easings::EasingFunction easingFunction;
};

}  // namespace VORN::Tween
