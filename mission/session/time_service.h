#pragma once

#include <memory>

#include "engine/event/event.h"
#include "engine/object/object.h"
#include "engine/object/type_macro.h"
#include "foundation/di/i_dependency_destruction_handler.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/custom_animation.h"

namespace Grimhollow::Gameplay {

// The game's two clocks. The game time scale is the engine's global time scale: slow motion lowers
// it through timed transitions and the pause menu sets it to 0. The player's own time scale follows
// it through a fixed curve, so the player's guns, belt and player-side effects slow down less than
// the world. The scales belong to the whole application and outlive sessions; each session's
// instance holds the pause state, the running transition and the pause events.
class TimeService final : public Smeltry::Object, public Sockwell::IDependencyDestructionHandler {
    SMELTRY_TYPE(TimeService, Smeltry::Object)

  public:
    // Advances its tweens by the player's delta time. Made on first use and kept for the process.
    class PlayerTimeScaleAnimationDriver final : public VORN::Tween::BaseAnimationDriver {
      public:
        static const std::shared_ptr<PlayerTimeScaleAnimationDriver>& Instance();

      protected:
        float DeltaTime() const override;

      private:
        PlayerTimeScaleAnimationDriver() = default;
    };

    TimeService();

    // Moves the game time scale to `timeScale` over `transitionDuration` seconds of real time, from
    // wherever it stands now. A running transition is dropped without its completion callback; a
    // duration of 0 or less applies the scale at once and calls `onComplete` right away.
    void TransitionToTimeScale(float timeScale, float transitionDuration, Smeltry::Action onComplete = {});
    // Pausing stops both clocks (a running transition waits where it is); resuming puts back the
    // scale that was in force and lets the transition go on. Asking for the state already in force
    // does nothing.
    void SetPauseState(bool paused);
    bool IsGamePaused() const { return isGamePaused; }
    // How far the current transition has come, for the slow-motion indicator: elapsed over duration
    // while slowing down, the rest of it while returning to normal speed.
    float TransitionProgress() const;

    // A factor for debugging, multiplied into the game time scale; re-applies the current scale.
    static void SetDebugTimeScale(float scale);
    static float DebugTimeScale() { return debugTimeScale; }
    static float CurrentPlayerTimeScale() { return currentPlayerTimeScale; }
    // The frame's real delta time at the player's time scale.
    static float PlayerDeltaTime();
    // The player time scale for an effective game time scale (the game scale times the debug factor).
    static float EvaluatePlayerTimeScale(float effectiveGameTimeScale);

    // The session is gone: no transition, both scales back to 1, nobody listening to the pause.
    void HandleDependenciesDestroyed() override;

    Smeltry::Event<> OnPause;
    Smeltry::Event<> OnResume;

  private:
    static void ApplyGameTimeScale(float gameTimeScale);
    void CompleteTransition();

    static inline float currentGameTimeScale = 1.0f;
    static inline float debugTimeScale = 1.0f;
    static inline float currentPlayerTimeScale = 1.0f;

    bool isGamePaused = false;
    float timeScalePriorToPausing = 1.0f;
    std::unique_ptr<VORN::Tween::CustomAnimation<>> transitionAnimation;
    float transitionTarget = 1.0f;
    Smeltry::Action transitionOnComplete;
};

}  // namespace Grimhollow::Gameplay
