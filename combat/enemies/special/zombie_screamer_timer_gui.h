#pragma once

#include <map>
#include <memory>

#include "combat/enemies/special/scream_action.h"
#include "engine/animation/playback_state.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/ui/image.h"

namespace Grimhollow::Hub::UI {
class CanvasAnimator;
}

namespace VORN::Tween {
class SequencedAnimation;
}

namespace Grimhollow::Gameplay::Enemies {

class ZombieScreamerBehaviour;

// The stretch of a scream animation over which the gauge fills, in normalised time.
struct ScreamAnimationTimes {
    float initialTime = 0.0f;
    float finalTime = 1.0f;
};

// A small gauge over a screamer that pops up when it screams and fills as the scream nears its end,
// so the player sees how long is left to stop it.
class ZombieScreamerTimerGui final : public Smeltry::Cogwork {
    SMELTRY_TYPE(ZombieScreamerTimerGui, Smeltry::Cogwork)

  public:
    static constexpr float SCALE_UP_DURATION = 0.5f;
    static constexpr float SCALE_DOWN_DURATION = 0.2f;

    ZombieScreamerTimerGui();
    ~ZombieScreamerTimerGui() override;
    static void Describe(Smeltry::TypeBuilder<ZombieScreamerTimerGui>& t);

    static ScreamAnimationTimes TimesOf(ScreamType type);

    Smeltry::Ref<ZombieScreamerBehaviour> zombieScreamerBehaviour;
    Smeltry::Ref<Hub::UI::CanvasAnimator> canvasAnimator;
    Smeltry::Ref<Smeltry::Image> backgroundImage;
    Smeltry::Ref<Smeltry::Image> fillImage;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void HandleScreamStart(Smeltry::PlaybackState* state, ScreamType type);
    void HandleScreamStop(bool completed);

    std::unique_ptr<VORN::Tween::SequencedAnimation> showAnimation;
    std::unique_ptr<VORN::Tween::SequencedAnimation> hideAnimation;
    Smeltry::Ref<Smeltry::PlaybackState> screamAnimationState;
    std::map<ScreamType, ScreamAnimationTimes> screamNormalizedTimes;
    float currentInitialNormalizedTime = 0.0f;
    float currentFinalNormalizedTime = 1.0f;
    // The screamer's screams, heard until the timer goes.
    Smeltry::Subscriptions screamerSubscriptions;
};

}  // namespace Grimhollow::Gameplay::Enemies
