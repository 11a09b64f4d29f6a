#pragma once

#include <memory>

#include "core/config/vellum_dropdowns.h"
#include "core/loading/scene_lifecycle.h"
#include "core/save/mission_summary_info.h"
#include "engine/async/task.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class CanvasGroup;
class Text;
class Transform;
class Trellin;
}  // namespace Smeltry
namespace VORN::Tween {
class AbstractAnimation;
class SequencedAnimation;
}  // namespace VORN::Tween
namespace Grimhollow::Core::Input {
class InputConsumer;
}
namespace Grimhollow::Hub {
class MissionTasksSummaryDisplay;
class TournamentService;
}  // namespace Grimhollow::Hub
namespace Grimhollow::Hub::Leaderboards {
class LeaderboardDisplay;
}
namespace Grimhollow::Hub::UI {
class CanvasAnimator;
}
namespace Grimhollow::Gameplay::UI::LevelSummary {
class LevelSummaryButtons;
class MissionSummaryAdrenalineTimeIndicator;
class MissionSummaryBestTimeIndicator;
class MissionSummaryPreviousBestTimeIndicator;
class MissionSummaryTargetTimeIndicator;
class MissionSummaryTimeIndicator;
}  // namespace Grimhollow::Gameplay::UI::LevelSummary

namespace Grimhollow::LevelSummary {

class NoobScreenPopup;

// The summary scene's entry point. Once the loading screen has gone it shows the last run: any
// coaching popups the run earned first, one after another, then the reveal that fits how the run
// ended (completed or timed out, died, practice), the tasks and the leaderboard; then it waits for
// Continue (the hub) or Restart (the mission again). Releasing the action button hurries a
// completed or failed run's reveal, once.
class LevelSummaryEntryPoint : public Smeltry::Cogwork, public Core::Loading::ILoadingScreenHiddenHandler {
    SMELTRY_TYPE(LevelSummaryEntryPoint, Smeltry::Cogwork)

  public:
    static constexpr float ANIMATION_ACCELERATION = 5.0f;
    static constexpr float BUTTONS_ACTIVATIONS_DELAY = 0.3f;

    LevelSummaryEntryPoint();
    ~LevelSummaryEntryPoint() override;
    static void Describe(Smeltry::TypeBuilder<LevelSummaryEntryPoint>& t);

    void HandleLoadingScreenHidden() override;
    void Init();
    void HandleContinueClicked();
    void HandleRestartClicked();
    void RefreshTranslations();
    void Test();

    // The last run, or the scene's own test record when the scene was opened on its own.
    const MissionSummaryInfo& Record() const;
    bool IsAccelerated() const { return isAccelerated; }

    Smeltry::Ref<Smeltry::Transform> playerHeadTransform;
    Smeltry::Ref<Hub::UI::CanvasAnimator> summaryCanvas;
    Smeltry::Ref<NoobScreenPopup> apprenticePerkSuggestionPopup;
    Smeltry::Ref<NoobScreenPopup> gunsSuggestionPopup;
    Smeltry::Ref<NoobScreenPopup> adrenalineSuggestionPopup;
    Smeltry::Ref<NoobScreenPopup> projectilesSuggestionPopup;
    Smeltry::Ref<NoobScreenPopup> trainingWheelsPopup;
    Smeltry::Ref<Smeltry::CanvasGroup> buttonsAndHelpCanvasGroup;
    Smeltry::Ref<Gameplay::UI::LevelSummary::LevelSummaryButtons> levelSummaryButtons;
    Smeltry::Ref<Smeltry::Text> mainTitleText;
    Smeltry::Ref<Smeltry::Text> missionNameText;
    Smeltry::Ref<Smeltry::Text> failedText;
    Smeltry::Ref<Smeltry::Text> practiceTitle;
    Smeltry::Ref<Smeltry::Text> practiceText;
    Smeltry::Ref<Smeltry::Text> practiceTimeText;
    Smeltry::Ref<Smeltry::CanvasGroup> rankMarkerContainer;
    Smeltry::Ref<Smeltry::Text> rankText;
    Smeltry::Ref<Smeltry::CanvasGroup> iconsContainer;
    Smeltry::Ref<Smeltry::Text> toiletPaperText;
    Smeltry::Ref<Gameplay::UI::LevelSummary::MissionSummaryTimeIndicator> timeIndicator;
    Smeltry::Ref<Gameplay::UI::LevelSummary::MissionSummaryAdrenalineTimeIndicator> adrenalineTimeIndicator;
    Smeltry::Ref<Gameplay::UI::LevelSummary::MissionSummaryBestTimeIndicator> bestTimeIndicator;
    Smeltry::Ref<Gameplay::UI::LevelSummary::MissionSummaryTargetTimeIndicator> targetTimeIndicator;
    Smeltry::Ref<Gameplay::UI::LevelSummary::MissionSummaryPreviousBestTimeIndicator>
        previousBestTimeIndicator;
    Smeltry::Ref<Smeltry::Trellin> helpIcon;
    Smeltry::Ref<Smeltry::Trellin> failHelpIcon;
    Smeltry::Ref<Core::Input::InputConsumer> inputConsumer;
    Smeltry::Ref<Hub::MissionTasksSummaryDisplay> missionTasksDisplay;
    Smeltry::Ref<Smeltry::CanvasGroup> tasksCanvas;
    Smeltry::Ref<Smeltry::CanvasGroup> leaderboardCanvas;
    Smeltry::Ref<Hub::Leaderboards::LeaderboardDisplay> leaderboardDisplay;
    MissionSummaryInfo testMissionSummaryInfo;
    Utils::VellumDropdowns::WiseSwitch adrenalineTimeSwitch;
    Utils::VellumDropdowns::WiseSwitch adrenalineNullSwitch;
    Utils::VellumDropdowns::WiseSwitch nullSwitch;
    Utils::VellumDropdowns::WiseEvent clickEvent;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    Smeltry::Task<> RunAsync();
    void BuildReveals();
    std::shared_ptr<VORN::Tween::SequencedAnimation> BuildCommonTail() const;
    void HandleButtonClicked(bool isContinue);

    // The first click of either button is the only one heard.
    Smeltry::Subscriptions buttonSubscriptions;
    std::unique_ptr<Hub::TournamentService> tournamentService;
    std::shared_ptr<VORN::Tween::AbstractAnimation> hideButtonsAnimation;
    std::shared_ptr<VORN::Tween::SequencedAnimation> successAnimation;
    std::shared_ptr<VORN::Tween::SequencedAnimation> failedAnimation;
    std::shared_ptr<VORN::Tween::SequencedAnimation> practiceAnimation;
    bool isAccelerated = false;
    bool continuePressed = false;
    bool restartPressed = false;
};

}  // namespace Grimhollow::LevelSummary
