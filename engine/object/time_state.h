#pragma once

#include <chrono>

// The frame loop's writable view of the clocks; the game reads them through Time.
namespace Smeltry::detail {

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0.0;
    float maximumDeltaTime = 1.0f / 3.0f;
    double realtimeSinceStartup = 0.0;
    // In real-time runs the real-time clock reads the wall clock since this instant, also between
    // frames; headless runs advance it by the frame step.
    bool realtimeIsWallClock = false;
    std::chrono::steady_clock::time_point wallClockStart{};
    int frameCount = 0;
    bool inFixedTimeStep = false;
    // Scaled time not yet consumed by fixed steps.
    double fixedAccumulator = 0.0;
};

extern TimeState g_time;

// Seconds on the real-time clock now.
double RealtimeNow() noexcept;

}  // namespace Smeltry::detail
