/*
 * Turns a float range into calls of a caller's function, with or without a value passed along. The
 * timed base supplies progress through Refresh, which interpolates between from and to, keeps the
 * result in currentValue and then calls the callback. Both forms give the base a null object, and
 * an empty callback is refused at construction.
 */
#pragma once

#include <functional>
#include <utility>

#include "engine/object/exceptions.h"
#include "foundation/tween/timed_animation.h"

namespace VORN::Tween {

// CustomAnimation<> hands a float to the caller's callback; CustomAnimation<T> also hands it a
// value of the caller's (the thing being animated).
template <class T = void>
class CustomAnimation;

// A float tween without a target object: every tick hands the eased value to the callback.
template <>
class CustomAnimation<void> : public TimedAnimation {
  public:
    explicit CustomAnimation(std::function<void(float)> customUpdate, float from = 0.0f, float to = 1.0f,
                             float duration = 1.0f, Easings::EasingFunction easing = {});

    bool IsValid() const override { return true; }
    float CurrentValue() const { return currentValue; }
    float From() const { return from; }
    // Leaves currentValue alone: the new start shows only from the next Refresh on.
    void SetFrom(float value) { from = value; }
    float To() const { return to; }
    void SetTo(float value) { to = value; }

  protected:
    void Refresh(float progress) override;

  private:
    // Holds the from value given at construction until the first Refresh.
    float currentValue;
    float from;
    float to;
    std::function<void(float)> customUpdate;
};

template <class T>
class CustomAnimation : public TimedAnimation {
  public:
    CustomAnimation(T target, std::function<void(T, float)> update, float fromValue = 0.0f,
                    float toValue = 1.0f, float duration = 1.0f, Easings::EasingFunction easing = {})
        : TimedAnimation(static_cast<Smeltry::Trellin*>(nullptr), duration, std::move(easing)),
          target(std::move(target)),
          currentValue(fromValue),
          from(fromValue),
          to(toValue),
          customUpdate(std::move(update)) {
        if (!customUpdate) throw Smeltry::ArgumentNullException("customUpdate");
    }

    // Stays true whatever target holds, so a callback given a pointer must itself know whether the
    // pointee is still there.
    bool IsValid() const override { return true; }
    const T& Target() const { return target; }
    void SetTarget(T value) { target = std::move(value); }
    float CurrentValue() const { return currentValue; }
    float From() const { return from; }
    void SetFrom(float value) { from = value; }
    float To() const { return to; }
    void SetTo(float value) { to = value; }

  protected:
    void Refresh(float progress) override {
        currentValue = Interpolate(from, to, progress);
        // The callback takes its T by value, so every refresh copies target, and changes the
        // callback makes to its copy do not reach the stored one.
        customUpdate(target, currentValue);
    }

  private:
    T target;
    float currentValue;
    float from;
    float to;
    std::function<void(T, float)> customUpdate;
};

}  // namespace VORN::Tween
