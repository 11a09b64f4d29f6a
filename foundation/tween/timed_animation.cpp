/*
 * Runs a tween's clock. Play registers a tick with a driver and shows the start state; each tick
 * moves the current time, refreshes the target and, at the end, reports completion. The registered
 * driver is held exactly while the tween is on it, so leaving works even after another driver was
 * set. Callbacks may replay or destroy the tween, so they come last, after the tween has left its
 * driver unless it loops.
 */
#include "foundation/tween/timed_animation.h"

#include <algorithm>

#include "engine/math/quaternion.h"
#include "engine/object/debug.h"
#include "foundation/tween/animation_driver.h"

namespace VORN::Tween {

namespace {
// A fraction of the duration, not a number of seconds.
constexpr double kEndSlack = 1e-6;
}  // namespace

std::shared_ptr<IAnimationDriver> TimedAnimation::DefaultDriver() {
    static const std::shared_ptr<IAnimationDriver> driver = UnscaledAnimationDriver::Instance();
    return driver;
}

TimedAnimation::TimedAnimation(Smeltry::Trellin* target, float newDuration, Easings::EasingFunction easing)
    : TargetObject(target), duration(std::max(0.0f, newDuration)), easingFunction(std::move(easing)) {}

TimedAnimation::TimedAnimation(Smeltry::RectTransform* target, float newDuration,
                               Easings::EasingFunction easing)
    : TargetObject(target ? target->GetTrellin() : nullptr),
      TargetRectTransform(target),
      duration(std::max(0.0f, newDuration)),
      easingFunction(std::move(easing)) {}

// The driver's tick is bound to this object's address and must not outlive it.
TimedAnimation::~TimedAnimation() {
    Unregister();
}

bool TimedAnimation::IsValid() const {
    return TargetObject || TargetRectTransform;
}

void TimedAnimation::SetDuration(float value) {
    duration = std::max(0.0f, value);
}

// The zero check avoids a division by zero. A negative time then counts as the start, so a
// reversed tween whose duration is cut to 0 while running still completes: the next tick takes its
// time below 0.
float TimedAnimation::Progress() const {
    if (duration <= 0.0f) return currentTime < 0.0 ? 0.0f : 1.0f;
    return static_cast<float>(std::clamp(currentTime / duration, 0.0, 1.0));
}

bool TimedAnimation::IsComplete() const {
    return isReversed ? Progress() <= 0.0f : Progress() >= 1.0f;
}

// Chosen on first use; setting a null driver brings the default back at the next call.
std::shared_ptr<IAnimationDriver> TimedAnimation::AnimationDriver() {
    if (!animationDriver) animationDriver = DefaultDriver();
    if (!animationDriver) animationDriver = UnscaledAnimationDriver::Instance();
    return animationDriver;
}

void TimedAnimation::SetAnimationDriver(std::shared_ptr<IAnimationDriver> driver) {
    animationDriver = std::move(driver);
}

void TimedAnimation::Register() {
    // A replay while running keeps its one registration.
    if (registeredDriver) return;
    registeredDriver = AnimationDriver();
    registeredDriver->Add(UpdateFunction::Of<TimedAnimation, &TimedAnimation::UpdateAnimation>(this));
}

void TimedAnimation::Unregister() {
    if (!registeredDriver) return;
    // The field is emptied before the driver is called, and the local pointer keeps the driver
    // alive until Remove returns.
    const auto driver = std::move(registeredDriver);
    registeredDriver.reset();
    driver->Remove(UpdateFunction::Of<TimedAnimation, &TimedAnimation::UpdateAnimation>(this));
}

void TimedAnimation::Play(Smeltry::Action onComplete, Smeltry::Action onAbort) {
    if (!IsValid()) {
        Smeltry::Debug::LogError(
            "Cannot play TimedAnimation: Invalid target! (Was the target object destroyed?)");
        return;
    }
    if (duration > 0.0f) {
        Register();
        BasePlay(std::move(onComplete), std::move(onAbort));
        // The time is reset on each play, also when the tween was already running; a reversed
        // tween starts at its full duration.
        currentTime = isReversed ? duration : 0.0f;
        Refresh(Progress());
        return;
    }
    // Nothing to wait for: show the end state and complete inside the play, without the driver.
    Unregister();
    BasePlay(std::move(onComplete), std::move(onAbort));
    // An instant tween shows its forward end even when reversed.
    Refresh(1.0f);
    NotifyAnimationComplete();
}

void TimedAnimation::UpdateAnimation(float deltaTime) {
    if (!IsPlaying() || IsPaused()) return;
    if (!IsValid()) {
        // Leaves the progress at 1 when the target is gone.
        currentTime = duration;
        Abort();
        return;
    }
    currentTime += isReversed ? -deltaTime : deltaTime;
    // A frame time is a float, a hair off the time it stands for (1/72 s is not one), so frames
    // that make up the duration exactly can sum a hair short of it. Within a millionth of the
    // duration the tween has arrived.
    const double slack = static_cast<double>(duration) * kEndSlack;
    // For a duration of 1.25 s the slack is 0.00000125 s, so a sum of 1.2499995 is set to 1.25 and
    // completes on this tick. Setting the exact value also makes the last refresh show exactly 1,
    // or 0 when reversed.
    if (!isReversed && currentTime < duration && currentTime >= duration - slack) currentTime = duration;
    if (isReversed && currentTime > 0.0 && currentTime <= slack) currentTime = 0.0;
    Refresh(Progress());
    if (!IsComplete()) return;
    // A looping tween stays registered for its next run. Otherwise it leaves first, so that a
    // replay from the completion callback registers afresh.
    if (!IsLooping()) Unregister();
    NotifyAnimationComplete();
}

void TimedAnimation::Abort() {
    Unregister();
    BaseAbort();
}

// Goes to the forward end whatever the direction, and also works on a tween that was never played.
void TimedAnimation::FastForward() {
    currentTime = duration;
    Refresh(1.0f);
    Unregister();
    BaseFastForward();
}

void TimedAnimation::Reverse() {
    isReversed = !isReversed;
}

void TimedAnimation::ScaleTime(float newDuration) {
    // Progress must be read before the duration changes. At 0.25 of 1 s, a new duration of 2 gives
    // a time of 0.5.
    const float progress = Progress();
    SetDuration(newDuration);
    currentTime = static_cast<double>(progress) * duration;
}

void TimedAnimation::ChangeSpeed(float multiplier) {
    const float progress = Progress();
    // At 0.25 of 1 s, a multiplier of 2 gives a duration of 0.5 and a time of 0.125.
    SetDuration(duration / multiplier);
    currentTime = static_cast<double>(progress) * duration;
}

float TimedAnimation::Ease(float progress) const {
    // Without an easing function the tween is linear.
    return easingFunction ? easingFunction(progress) : progress;
}

float TimedAnimation::Interpolate(float from, float to, float progress) const {
    return from + (to - from) * Ease(progress);
}

glm::vec3 TimedAnimation::Interpolate(const glm::vec3& from, const glm::vec3& to, float progress) const {
    return from + (to - from) * Ease(progress);
}

Smeltry::Color TimedAnimation::Interpolate(const Smeltry::Color& from, const Smeltry::Color& to,
                                           float progress) const {
    return Smeltry::Color::LerpUnclamped(from, to, Ease(progress));
}

glm::quat TimedAnimation::Interpolate(const glm::quat& from, const glm::quat& to, float progress) const {
    return Smeltry::Quaternion::LerpUnclamped(from, to, Ease(progress));
}

}  // namespace VORN::Tween
