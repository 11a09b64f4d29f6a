/*
 * Counts a duration down frame by frame and calls back when it runs out. Starting or resuming
 * joins the hub, which then ticks the timer; stopping, pausing or finishing leaves it. A callback
 * may restart or destroy its own timer, so Start raises the start count before replacing a
 * callback, and the destructor reports through the destroyed flag.
 */
#include "foundation/update/timer.h"

#include <algorithm>

#include "engine/object/debug.h"
#include "engine/object/time.h"
#include "foundation/update/cogwork_service.h"
#include "foundation/utils/held_callback.h"

namespace VORN::Utils {

Timer::Timer(float newDuration) {
    SetDuration(newDuration);
    timeRemaining = newDuration;
}

Timer::~Timer() {
    if (isUpdating) CogworkService::Hub().LeaveTimer(*this);
    if (destroyedFlag != nullptr) *destroyedFlag = true;
}

void Timer::SetLoopCount(int value) {
    loopCount = std::max(value, -1);
}

void Timer::SetDuration(float value) {
    if (value < 0.0f) Smeltry::Debug::LogError("Timer duration should not be negative!");
    duration = value;
}

void Timer::Start(Smeltry::Action onCompleteCallback) {
    ++startCount;
    onComplete = std::move(onCompleteCallback);
    timeRemaining = duration;
    isPaused = false;
    AddToUpdateQueue();
}

void Timer::Start(float newDuration, Smeltry::Action onCompleteCallback) {
    SetDuration(newDuration);
    Start(std::move(onCompleteCallback));
}

void Timer::Start(float newDuration, int newLoopCount, Smeltry::Action onLoopCompleteCallback,
                  Smeltry::Action onCompleteCallback) {
    loopCount = std::max(newLoopCount, -1);
    ++startCount;
    onLoopComplete = std::move(onLoopCompleteCallback);
    Start(newDuration, std::move(onCompleteCallback));
}

void Timer::Stop() {
    timeRemaining = 0.0f;
    loopCount = 0;
    RemoveFromUpdateQueue();
}

void Timer::Pause() {
    isPaused = true;
    RemoveFromUpdateQueue();
}

void Timer::Resume() {
    isPaused = false;
    AddToUpdateQueue();
}

void Timer::Reset() {
    timeRemaining = duration;
}

void Timer::AddToUpdateQueue() {
    if (isUpdating) return;
    isUpdating = true;
    CogworkService::Instance().JoinTimer(*this);
}

void Timer::RemoveFromUpdateQueue() {
    if (!isUpdating) return;
    isUpdating = false;
    CogworkService::Hub().LeaveTimer(*this);
}

bool Timer::Call(Smeltry::Action& callback) {
    // A Start from within the callback replaces the timer's callback while it is still running.
    return CallHeldCallback(callback, destroyedFlag, startCount);
}

void Timer::Finish() {
    // Leaves the hub before the callback runs, so that a Start made inside it joins again and is
    // not undone.
    Stop();
    if (onComplete) Call(onComplete);
}

void Timer::OnUpdateHandler() {
    if (timeRemaining <= 0.0f || isPaused) {
        Stop();
        if (duration >= 0.0f && onComplete) Call(onComplete);
        return;
    }
    timeRemaining -= useScaledTime ? Smeltry::Time::deltaTime() : Smeltry::Time::unscaledDeltaTime();
    if (timeRemaining > 0.0f) return;

    timeRemaining = 0.0f;
    if (loopCount == 0) {
        Finish();
        return;
    }
    // With two loops, the first run-out lowers 2 to 1 and rearms, and the second lowers 1 to 0 and
    // finishes. An endless timer would go from -1 to -2 and is held at -1.
    loopCount = std::max(loopCount - 1, -1);
    if (onLoopComplete && !Call(onLoopComplete)) return;
    // Read again after the callback: a Stop made there sets the count to 0, and the timer then
    // completes.
    if (loopCount == 0) {
        Finish();
    } else {
        timeRemaining = duration;
    }
}

}  // namespace VORN::Utils
