#pragma once

namespace Smeltry {

// The frame's clocks. Set by the frame loop at the start of every frame.
class Time {
  public:
    static float deltaTime() noexcept;  // scaled; 0 while the time scale is 0
    static float unscaledDeltaTime() noexcept;
    static float timeScale() noexcept;
    static void SetTimeScale(float scale);
    static float time() noexcept;  // scaled time since start
    static float unscaledTime() noexcept;
    static float fixedDeltaTime() noexcept;
    static void SetFixedDeltaTime(float seconds);
    static float fixedTime() noexcept;
    static float maximumDeltaTime() noexcept;
    static void SetMaximumDeltaTime(float seconds);
    static float realtimeSinceStartup() noexcept;
    static int frameCount() noexcept;
    static bool inFixedTimeStep() noexcept;

  private:
    friend class Application;
    static void Reset();
};

}  // namespace Smeltry
