#pragma once

#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "hub/ui/abstract_ui_folder.h"

namespace Smeltry {
class Button;
class Text;
}  // namespace Smeltry
namespace Grimhollow::Hub::UI {
class CanvasAnimator;
}
namespace Grimhollow::Hub::Leaderboards {
class LeaderboardDisplay;
}

namespace Grimhollow::ShootingRange {

class AbstractShootingRangeCourse;

// A course's board beside the player's own best value and grade. It stands in for the course page
// and the launch panel while shown and never enters the menu's history.
class ShootingRangeLeaderboardMenuBehaviour : public Hub::UI::AbstractUiFolder {
    SMELTRY_TYPE(ShootingRangeLeaderboardMenuBehaviour, Hub::UI::AbstractUiFolder)

  public:
    // The best time a course never finished keeps.
    static constexpr float MAX_TIME_VALUE = 3599.99f;

    static void Describe(Smeltry::TypeBuilder<ShootingRangeLeaderboardMenuBehaviour>& t);

    void Show(AbstractShootingRangeCourse* shootingRangeCourse);
    void Hide();
    Smeltry::Task<> ShowAsync(Hub::UI::UiAnimationType type) override;
    Smeltry::Task<> HideAsync(Hub::UI::UiAnimationType type) override;

    // Raised at the start of every hide, whoever asks for it.
    Smeltry::Event<> OnHidden;

    Smeltry::Ref<Hub::Leaderboards::LeaderboardDisplay> leaderboardDisplay;
    Smeltry::Ref<Hub::UI::CanvasAnimator> canvasAnimator;
    Smeltry::Ref<Smeltry::Text> personalBestText;
    Smeltry::Ref<Smeltry::Text> gradeText;
    Smeltry::Ref<Smeltry::Button> backButton;

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Grimhollow::ShootingRange
