#pragma once

#include <memory>

#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Text;
}
namespace Grimhollow::Hub::UI {
class CanvasAnimator;
}
namespace Grimhollow::Save {
class ArcadeModeSessionData;
}
namespace VORN::Tween {
class MoveAnimation;
}

namespace Grimhollow::Arcade {

// The page a death that leaves the run going shows before the level starts again: the lives the
// run had slide away as the count one lower drops into their place.
class LivesRemainingSequence : public Smeltry::Cogwork {
    SMELTRY_TYPE(LivesRemainingSequence, Smeltry::Cogwork)

  public:
    static constexpr float PRE_LIVES_ANIMATION_DELAY = 0.5f;
    static constexpr float LIVES_MOVE_ANIMATION_DURATION = 0.5f;
    static constexpr float POST_LIVES_ANIMATION_DELAY = 0.75f;
    static constexpr const char* kMedPackUseEvent = "PLAY_SFX_UI_ARCADE_MED_PACK_USE";

    LivesRemainingSequence();
    ~LivesRemainingSequence() override;
    static void Describe(Smeltry::TypeBuilder<LivesRemainingSequence>& t);

    // Counts down from the lives before this death (the run has already taken the life); the page
    // stays up, since the level's reload replaces the scene.
    Smeltry::Task<> ExecuteAsync(const Save::ArcadeModeSessionData& run);

    Smeltry::Ref<Smeltry::Text> oldLivesRemaining;
    Smeltry::Ref<Smeltry::Text> newLivesRemaining;
    Smeltry::Ref<Hub::UI::CanvasAnimator> canvasAnimator;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void BuildMoveAnimation();

    std::shared_ptr<VORN::Tween::MoveAnimation> livesMoveAnimation;
};

}  // namespace Grimhollow::Arcade
