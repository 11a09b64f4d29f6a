#pragma once

#include "core/config/vellum_dropdowns.h"
#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Button;
}
namespace Grimhollow::Hub::Leaderboards {
class LeaderboardDisplay;
}
namespace Grimhollow::Hub::UI {
class CanvasAnimator;
}

namespace Grimhollow::Arcade {

// The last end-of-run page: the arcade board, scores as arcade points, until continue. The run's
// score was posted without waiting, so the board may not hold it yet.
class ArcadeLeaderboardSequence : public Smeltry::Cogwork {
    SMELTRY_TYPE(ArcadeLeaderboardSequence, Smeltry::Cogwork)

  public:
    static constexpr const char* LEADERBOARD_API_NAME = "arcade_mode";
    static constexpr const char* kContinueEvent = "PLAY_SFX_UI_SCORE_CLICK";

    static void Describe(Smeltry::TypeBuilder<ArcadeLeaderboardSequence>& t);

    Smeltry::Task<> ExecuteAsync();
    void HandleContinuePressed();

    Smeltry::Ref<Hub::UI::CanvasAnimator> canvasAnimator;
    Smeltry::Ref<Smeltry::Button> continueButton;
    Smeltry::Ref<Hub::Leaderboards::LeaderboardDisplay> leaderboardDisplay;
    Utils::VellumDropdowns::WiseSwitch nullSwitch;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    bool isContinuePressed = false;
};

}  // namespace Grimhollow::Arcade
