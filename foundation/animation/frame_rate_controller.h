/*
 * Exposes a frame cap and an FPS counter to content through reflection and to code through
 * setters. Start applies the settings by way of RefreshSettings, and CountFrame takes the frame
 * time as an argument, so the counter can be driven with chosen times and no engine clock.
 */
#pragma once

#include <string>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"
#include "engine/ui/text.h"

namespace Tarsk::Utils {

// Caps the frame rate and counts frames per second for an on-screen counter.
class FrameRateController final : public Smeltry::Cogwork {
    SMELTRY_TYPE(FrameRateController, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<FrameRateController>& t) {
        t.Field("enableFrameRateCap", &FrameRateController::enableFrameRateCap);
        t.Field("targetFPS", &FrameRateController::targetFPS);
        t.Field("fpsText", &FrameRateController::fpsText);
        t.Field("showFPS", &FrameRateController::showFPS);
        t.Field("refreshRate", &FrameRateController::refreshRate);
    }

    bool EnableFrameRateCap() const { return enableFrameRateCap; }
    void SetEnableFrameRateCap(bool value);
    int TargetFPS() const { return targetFPS; }
    void SetTargetFPS(int value);
    // Needs both the flag and a text. The flag is kept on its own, so a text assigned after
    // SetShowFPS(true) makes this true.
    bool ShowFPS() const { return fpsText && showFPS; }
    void SetShowFPS(bool value);
    float CurrentFPS() const { return currentFPS; }
    void RefreshSettings();

    // The counter's text as last shown ("FPS: 72.7").
    const std::string& FpsLabel() const { return fpsLabel; }
    void SetFpsText(Smeltry::Text* text) { fpsText = text; }
    void SetRefreshRate(float seconds) { refreshRate = seconds; }

    // One frame of the counter.
    void CountFrame(float unscaledDeltaTime);

    static std::string FormatFps(float fps);

  protected:
    void Start() override { RefreshSettings(); }
    void LateUpdate() override;

  private:
    bool enableFrameRateCap = false;
    int targetFPS = 30;
    Smeltry::Ref<Smeltry::Text> fpsText;
    bool showFPS = false;
    // Seconds of counted time per refresh. At 0.5, 36 frames read as 72.
    float refreshRate = 0.5f;
    float currentFPS = 0.0f;
    // Running frame count, paired with elapsedTime: the rate is frames over seconds, so the two
    // belong to the same period.
    int totalFrames = 0;
    float elapsedTime = 0.0f;
    std::string fpsLabel;
};

}  // namespace Tarsk::Utils
