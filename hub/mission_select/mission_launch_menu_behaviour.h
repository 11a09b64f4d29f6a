/*
 * Declares a panel that is opened for one mission with Show and can then be hidden and shown again
 * through HideAsync and ShowAsync without passing the callbacks anew. All three run as tasks and
 * share isBusy. The slides exist only after Awake, and the buttons answer only after
 * HandleSceneInitialized.
 */
#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "core/config/vellum_dropdowns.h"
#include "core/loading/scene_lifecycle.h"
#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "hub/ui/abstract_ui_folder.h"

namespace Smeltry {
class Button;
class RectTransform;
}  // namespace Smeltry
namespace VORN::Tween {
class MoveAnimation;
}
namespace Grimhollow::Config {
class MissionConfig;
}
namespace Grimhollow::Hub {
class LoadoutPreviewerButton;
}
namespace Grimhollow::Hub::Leaderboards {
class LeaderboardPreviewerButton;
}
namespace Grimhollow::Hub::UI {
class CanvasAnimator;
}

namespace Grimhollow::Hub::MissionSelect {

// The launch panel beside the chosen mission's tile: start, the leaderboard button with its preview
// and the loadout preview. Start answers once per show, and not before the panel has slid in.
class MissionLaunchMenuBehaviour : public UI::AbstractUiFolder,
                                   public Core::Loading::ISceneInitializedHandler {
    SMELTRY_TYPE(MissionLaunchMenuBehaviour, UI::AbstractUiFolder)

  public:
    static constexpr float MOVE_IN_DURATION = 0.2f;
    static constexpr float MOVE_OUT_DURATION = 0.2f;
    // Distance to the right of the resting place. It and both durations equal those of
    // MissionFolder, so panel and tiles move at the same pace.
    static constexpr float MISSIONS_INITIAL_OFFSET = 400.0f;

    static void Describe(Smeltry::TypeBuilder<MissionLaunchMenuBehaviour>& t);

    MissionLaunchMenuBehaviour();
    ~MissionLaunchMenuBehaviour() override;

    // The callbacks are stored when the task finishes, not when it is called. The mission may be
    // null.
    Smeltry::Task<> Show(Config::MissionConfig* missionConfig, Smeltry::Action onStartRequested,
                         Smeltry::Action onLeaderboardRequested);
    Smeltry::Task<> ShowAsync(UI::UiAnimationType type) override;
    Smeltry::Task<> HideAsync(UI::UiAnimationType type) override;
    void HandleSceneInitialized() override;

    // Also true after an accepted start press, until the next show or hide ends.
    bool IsBusy() const { return isBusy; }
    // True from the end of Show until start is pressed or a backward hide runs.
    bool HasStartCallback() const { return static_cast<bool>(startMissionRequestCallback); }

    Smeltry::Ref<Smeltry::Button> startMissionButton;
    Smeltry::Ref<UI::CanvasAnimator> canvasAnimator;
    // Read in Awake, so it must be set before then; without it the panel shows and hides with no
    // slide.
    Smeltry::Ref<Smeltry::RectTransform> rightArea;
    Smeltry::Ref<Smeltry::Button> leaderboardButton;
    Smeltry::Ref<Leaderboards::LeaderboardPreviewerButton> leaderboardPreviewerButton;
    Smeltry::Ref<LoadoutPreviewerButton> loadoutPreviewer;
    Utils::VellumDropdowns::WiseEvent startMissionAkEvent;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void HandleStartMissionClicked();
    void HandleLeaderboardRequested();

    Smeltry::Action startMissionRequestCallback;
    Smeltry::Action leaderboardRequestedCallback;
    // The far end of both slides: where the area comes in from and goes out to.
    glm::vec3 movementStartPosition{0.0f};
    std::shared_ptr<VORN::Tween::MoveAnimation> moveInAnimation;
    std::shared_ptr<VORN::Tween::MoveAnimation> moveOutAnimation;
    bool isBusy = false;
};

}  // namespace Grimhollow::Hub::MissionSelect
