#pragma once

#include "core/loading/scene_lifecycle.h"
#include "engine/async/task.h"

namespace Grimhollow::Core::Loading {

// The game's loading screen: the whole view fades to black and back, drawn by the headset
// camera's blackout quad. It keeps no state of its own; whether the view is black is the quad's
// opacity. Without a headset camera every fade completes at once and changes nothing.
class Blackscreen final : public ILoadingScreen {
  public:
    static constexpr float DEFAULT_DURATION = 0.5f;

    // Made on first use, never destroyed.
    static Blackscreen* Instance();

    Smeltry::Task<> Show() override { return Show(DEFAULT_DURATION); }
    Smeltry::Task<> Hide() override { return Hide(DEFAULT_DURATION); }
    Smeltry::Task<> Show(float duration) override { return FadeOpacity(1.0f, duration); }
    Smeltry::Task<> Hide(float duration) override { return FadeOpacity(0.0f, duration); }

  private:
    Blackscreen() = default;
    static Smeltry::Task<> FadeOpacity(float opacity, float duration);
};

}  // namespace Grimhollow::Core::Loading
