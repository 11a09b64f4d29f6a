#pragma once

#include "core/config/mission_config.h"
#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"

namespace Smeltry {
class Image;
class Sprite;
class Text;
}  // namespace Smeltry

namespace Grimhollow::Gameplay::MissionTasks {
class IMissionTask;
}
namespace Grimhollow::Hub::MissionSelect {
class TaskEnlargedPanel;
}
namespace Grimhollow::Utils {
class HoverButton;
}

namespace Grimhollow::Hub {

// One of a mission's tasks, the one at this indicator's own index: its name and short reward, the
// giver's icon, and struck through once completed. With a large view, hovering raises the
// indicator's hover look over its neighbours and a click opens the task in the large view.
class MissionTaskIndicator : public Smeltry::Cogwork {
    SMELTRY_TYPE(MissionTaskIndicator, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<MissionTaskIndicator>& t);

    // Shows task `index` of the mission; with no mission, or no task there, it leaves the
    // indicator as it is.
    void Init(Config::MissionConfig* missionConfig);
    void RefreshTranslation();
    void CloseEnlargedPanel();
    // The mission of the last Init that had one.
    Config::MissionConfig* ShownMission() const { return shownMission.Get(); }
    const Gameplay::MissionTasks::IMissionTask* CurrentTaskData() const { return currentTaskData; }

    int index = 0;
    Smeltry::Ref<MissionSelect::TaskEnlargedPanel> taskEnlargedPanel;
    Smeltry::Ref<Utils::HoverButton> hoverButton;
    Smeltry::Ref<Smeltry::Trellin> normalContainer;
    Smeltry::Ref<Smeltry::Trellin> hoverContainer;
    Smeltry::Ref<Smeltry::Image> normalBackground;
    Smeltry::Ref<Smeltry::Image> hoverBackground;
    Smeltry::Ref<Smeltry::Text> normalTaskNameText;
    Smeltry::Ref<Smeltry::Text> hoverTaskNameText;
    Smeltry::Ref<Smeltry::Trellin> normalStrikeThrough;
    Smeltry::Ref<Smeltry::Trellin> hoverStrikeThrough;
    Smeltry::Ref<Smeltry::Text> rewardText;
    Smeltry::Ref<Smeltry::Image> normalIcon;
    Smeltry::Ref<Smeltry::Image> hoverIcon;
    Smeltry::Ref<Smeltry::Image> normalIconOutline;
    Smeltry::Ref<Smeltry::Image> hoverIconOutline;
    Smeltry::Color iconDarkenedColor{0.4f, 0.4f, 0.4f, 1.0f};
    Smeltry::Color textCompletedColor = Smeltry::Color::black();
    Smeltry::Color textUncompletedColor = Smeltry::Color::white();
    Smeltry::Ref<Smeltry::Sprite> completedBackgroundSprite;
    Smeltry::Ref<Smeltry::Sprite> uncompletedBackgroundSprite;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OpenEnlargedPanel();
    void ShowHoverLook();
    void ShowNormalLook();
    void SetLook(bool hovered);

    Smeltry::Ref<Config::MissionConfig> shownMission;
    // Owned by the mission's configuration, which the indicator keeps by reference above.
    const Gameplay::MissionTasks::IMissionTask* currentTaskData = nullptr;
};

}  // namespace Grimhollow::Hub
