#pragma once

#include <cstddef>

#include "engine/event/event.h"

namespace VORN::Utils {

class CogworkService;

// A countdown with loops and pause, ticked by the hub's frame update. Counts real (unscaled)
// frame time unless told to use the game's scaled time. Starting, stopping and restarting it
// allocates nothing once warm (its callback stays in place when it is small), so a timer may be
// re-armed on every shot.
class Timer {
  public:
    explicit Timer(float duration);
    // A timer that goes away while counting is off the hub at once, even during the hub's raise.
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int LoopCount() const { return loopCount; }
    void SetLoopCount(int value);
    float Duration() const { return duration; }
    void SetDuration(float value);
    bool UseScaledTime() const { return useScaledTime; }
    void SetUseScaledTime(bool value) { useScaledTime = value; }
    float TimeRemaining() const { return timeRemaining; }
    void SetTimeRemaining(float value) { timeRemaining = value; }
    float TimeElapsed() const { return duration - timeRemaining; }
    bool IsLooping() const { return loopCount != 0; }
    bool IsRunning() const { return timeRemaining > 0.0f && !isPaused && isUpdating; }
    bool IsPaused() const { return isPaused; }
    // Only the flag: it neither subscribes nor unsubscribes.
    void SetIsPaused(bool value) { isPaused = value; }

    void Start(Smeltry::Action onCompleteCallback);
    void Start(float newDuration, Smeltry::Action onCompleteCallback);
    void Start(float newDuration, int newLoopCount, Smeltry::Action onLoopCompleteCallback,
               Smeltry::Action onCompleteCallback);
    void Stop();
    void Pause();
    void Resume();
    void Reset();

    void AddToUpdateQueue();
    void RemoveFromUpdateQueue();

  private:
    friend class CogworkService;

    void OnUpdateHandler();
    void Finish();
    // Runs `callback` so that it may restart, stop or destroy this timer; false once destroyed.
    bool Call(Smeltry::Action& callback);

    int loopCount = 0;
    float duration = 0.0f;
    bool useScaledTime = false;
    float timeRemaining = 0.0f;
    bool isPaused = false;
    bool isUpdating = false;
    Smeltry::Action onLoopComplete;
    Smeltry::Action onComplete;
    std::size_t hubSlot = 0;        // its place in the hub's list while it is updating
    unsigned startCount = 0;        // tells a callback that restarted the timer from one that did not
    bool* destroyedFlag = nullptr;  // set while a callback runs
};

}  // namespace VORN::Utils
