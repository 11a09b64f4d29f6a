#pragma once

#include <memory>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/event_list.h"

namespace Smeltry {
class Button;
class Text;
}  // namespace Smeltry
namespace VORN::Tween {
class UIFadeAnimation;
}
namespace VORN::Utils {
class Timer;
}

namespace Grimhollow::Arcade {

// A button that presses itself when its countdown runs out, the seconds left shown on its text.
class ArcadeTimerButton : public Smeltry::Cogwork {
    SMELTRY_TYPE(ArcadeTimerButton, Smeltry::Cogwork)

  public:
    ArcadeTimerButton();
    ~ArcadeTimerButton() override;

    static void Describe(Smeltry::TypeBuilder<ArcadeTimerButton>& t);

    Smeltry::Button* Button() const { return button.Get(); }
    bool IsCounting() const;
    // A fresh countdown of `duration` seconds of real time.
    void StartTimer();
    // The countdown ends without its press.
    void StopTimer();

    Smeltry::Ref<Smeltry::Button> button;
    Smeltry::Ref<Smeltry::Text> timerText;
    float duration = 10.0f;
    // Heard as the countdown runs out, before the press.
    Smeltry::EventList onTimeDepleted;

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    void HandleTimerDepleted();
    std::unique_ptr<VORN::Utils::Timer> timer;
};

// The cabinet's "press start" line, fading out and back in for as long as it stands.
class ArcadeModeSplashScreen : public Smeltry::Cogwork {
    SMELTRY_TYPE(ArcadeModeSplashScreen, Smeltry::Cogwork)

  public:
    static constexpr float PRESS_START_TEXT_FADE_TIME = 1.5f;

    ArcadeModeSplashScreen();
    ~ArcadeModeSplashScreen() override;

    static void Describe(Smeltry::TypeBuilder<ArcadeModeSplashScreen>& t);

    Smeltry::Ref<Smeltry::Text> pressStartText;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<VORN::Tween::UIFadeAnimation> flashingPressStartText;
};

}  // namespace Grimhollow::Arcade
