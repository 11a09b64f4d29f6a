/*
 * Applies an optional frame rate cap, and measures the average frame rate for a text label.
 * LateUpdate passes each frame's unscaled time to CountFrame, which publishes an average once
 * refreshRate seconds have gathered and then starts again from zero. The setters store a value and
 * pass it on at once.
 */
#include "foundation/animation/frame_rate_controller.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/app/application.h"
#include "engine/object/time.h"

namespace Tarsk::Utils {

void FrameRateController::SetEnableFrameRateCap(bool value) {
    enableFrameRateCap = value;
    if (value) Smeltry::Application::SetTargetFrameRate(targetFPS);
}

void FrameRateController::SetTargetFPS(int value) {
    targetFPS = value;
    if (enableFrameRateCap) Smeltry::Application::SetTargetFrameRate(targetFPS);
}

void FrameRateController::SetShowFPS(bool value) {
    showFPS = value;
    if (fpsText) fpsText->SetEnabled(value);
}

void FrameRateController::RefreshSettings() {
    if (enableFrameRateCap) Smeltry::Application::SetTargetFrameRate(targetFPS);
    SetShowFPS(showFPS);
}

std::string FrameRateController::FormatFps(float fps) {
    // One optional decimal, rounded half away from zero.
    const double tenths = std::round(static_cast<double>(fps) * 10.0);
    // Decides on the rounded value: 59.96 becomes 600 tenths and prints "60", while 59.94 becomes
    // 599 and prints "59.9".
    if (std::fmod(tenths, 10.0) == 0.0) return fmt::format("FPS: {:.0f}", tenths / 10.0);
    return fmt::format("FPS: {:.1f}", tenths / 10.0);
}

void FrameRateController::CountFrame(float unscaledDeltaTime) {
    elapsedTime += unscaledDeltaTime;
    ++totalFrames;
    if (elapsedTime < refreshRate) return;
    // An average over the whole window, not the last frame's rate: 50 frames in 0.5 seconds give
    // 100.
    currentFPS = static_cast<float>(totalFrames) / elapsedTime;
    if (showFPS) {
        fpsLabel = FormatFps(currentFPS);
        if (fpsText) fpsText->SetText(fpsLabel);
    }
    totalFrames = 0;
    elapsedTime = 0.0f;
}

void FrameRateController::LateUpdate() {
    CountFrame(Smeltry::Time::unscaledDeltaTime());
}

}  // namespace Tarsk::Utils
