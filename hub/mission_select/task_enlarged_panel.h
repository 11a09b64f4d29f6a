#pragma once

#include <string>

#include "core/config/sprite_reference.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Image;
class Text;
}  // namespace Smeltry
namespace Grimhollow::Config {
class ContentLibrary;
}
namespace Grimhollow::Gameplay::MissionTasks {
class IMissionTask;
}
namespace Grimhollow::Utils {
class HoverButton;
}

namespace Grimhollow::Hub::MissionSelect {

// The large view of one mission task, opened from a tile's task indicator: what the task asks,
// who gives it and what it pays, until its exit button closes it.
class TaskEnlargedPanel : public Smeltry::Cogwork {
    SMELTRY_TYPE(TaskEnlargedPanel, Smeltry::Cogwork)

  public:
    static constexpr const char* TASK_HEADING = "<color=#D9551B>MISSION</color> ";
    static constexpr const char* REWARD_HEADING = "<color=#00C4FD>REWARD</color> ";
    static constexpr const char* MISSION_TEXT_LOCALIZATION_ID = "Menus/Mission";
    static constexpr const char* REWARD_TEXT_LOCALIZATION_ID = "Menus/Reward";

    static void Describe(Smeltry::TypeBuilder<TaskEnlargedPanel>& t);

    void Init(const Gameplay::MissionTasks::IMissionTask* task);
    void ClosePanel();
    void RefreshTranslations();
    // The giver's icon the panel shows (sprites are named; the headless images carry no pixels).
    const Config::SpriteReference& ShownNpcIcon() const { return shownNpcIcon; }

    Smeltry::Ref<Config::ContentLibrary> contentLibrary;
    Smeltry::Ref<Smeltry::Text> taskNameText;
    Smeltry::Ref<Smeltry::Text> rewardText;
    Smeltry::Ref<Utils::HoverButton> exitButton;
    Smeltry::Ref<Smeltry::Image> npcImageIcon;
    Smeltry::Ref<Smeltry::Image> npcImageIconOutline;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void WriteTexts();

    // Owned by the mission's configuration, which outlives the hub scene that shows the panel.
    const Gameplay::MissionTasks::IMissionTask* currentTaskData = nullptr;
    Config::SpriteReference shownNpcIcon;
};

}  // namespace Grimhollow::Hub::MissionSelect
