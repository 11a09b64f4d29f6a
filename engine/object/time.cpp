/*
 * Holds the single set of clock values and serves it through getters, with setters for the scale
 * and the step lengths. Running times are stored as double and narrowed to float only on return,
 * so the stored clocks keep their precision.
 */
#include "engine/object/time.h"

#include "engine/object/debug.h"
#include "engine/object/time_state.h"

namespace Smeltry {

namespace detail {
TimeState g_time;

double RealtimeNow() noexcept {
    // The stored value stays the same until something writes it, while the wall clock is measured
    // on each call and can differ within one frame.
    if (!g_time.realtimeIsWallClock) return g_time.realtimeSinceStartup;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_time.wallClockStart).count();
}
}  // namespace detail

using detail::g_time;

float Time::deltaTime() noexcept {
    return g_time.deltaTime;
}
float Time::unscaledDeltaTime() noexcept {
    return g_time.unscaledDeltaTime;
}
float Time::timeScale() noexcept {
    return g_time.timeScale;
}
void Time::SetTimeScale(float scale) {
    // Zero is accepted; a negative scale is logged and the old one stays.
    if (scale < 0.0f) {
        Debug::LogError("Time scale can't be negative");
        return;
    }
    g_time.timeScale = scale;
}
float Time::time() noexcept {
    return static_cast<float>(g_time.time);
}
float Time::unscaledTime() noexcept {
    return static_cast<float>(g_time.unscaledTime);
}
float Time::fixedDeltaTime() noexcept {
    return g_time.fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // Zero, negative and NaN steps are ignored without a log, and the previous step stays.
    if (seconds > 0.0f) g_time.fixedDeltaTime = seconds;
}
float Time::fixedTime() noexcept {
    return static_cast<float>(g_time.fixedTime);
}
float Time::maximumDeltaTime() noexcept {
    return g_time.maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
    if (seconds > 0.0f) g_time.maximumDeltaTime = seconds;
}
float Time::realtimeSinceStartup() noexcept {
    return static_cast<float>(detail::RealtimeNow());
}
int Time::frameCount() noexcept {
    return g_time.frameCount;
}
bool Time::inFixedTimeStep() noexcept {
    return g_time.inFixedTimeStep;
}

void Time::Reset() {
    g_time = detail::TimeState{};
}

}  // namespace Smeltry
