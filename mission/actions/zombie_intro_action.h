#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "core/config/cinematic_css_config.h"
#include "core/config/vellum_dropdowns.h"
#include "core/save/mission_summary_info.h"
#include "core/save/tutorial_data.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/transform.h"
#include "engine/ui/text.h"
#include "foundation/actions/i_action.h"

namespace VORN::Tween {
class SequencedAnimation;
}
namespace VORN::Utils {
class Timer;
}
namespace Grimhollow::Dialogue {
class DialogueService;
class GameplayDialogueService;
}  // namespace Grimhollow::Dialogue
namespace Grimhollow::Gameplay {
class EndMissionService;
class IPlayerGunBehaviourAccessService;
}  // namespace Grimhollow::Gameplay
namespace Grimhollow::Gameplay::CoolShots {
class CoolShotService;
}
namespace Grimhollow::Gameplay::NavNodes {
class NavNode;
}
namespace Grimhollow::Gameplay::Weapons {
class Gun;
}

namespace Grimhollow::Gameplay::NavNodes::Actions {

// The first meeting with a new kind of zombie: the guns are locked, a title and subtitle fly in, a
// character introduces the kind while time slows around it, and then the player may shoot. It runs
// beside the node's other steps, and plays until a mission in which it ran is completed.
class ZombieIntroAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(ZombieIntroAction, Smeltry::Cogwork)

  public:
    // Every part of the captions is cut to this once the player moves on.
    static constexpr float kLeaveSectionDuration = 0.15f;

    ZombieIntroAction();
    ~ZombieIntroAction() override;
    static void Describe(Smeltry::TypeBuilder<ZombieIntroAction>& t);

    // Starts the intro and returns at once.
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

    Save::TutorialItem tutorialItem = Save::TutorialItem::None;
    float startDelay = 0.25f;
    Utils::VellumDropdowns::DialogueLineDropDown introDialogueLine;
    bool customCeaseFire = false;
    float ceaseFireDuration = 0.0f;
    Smeltry::Ref<Smeltry::Text> title;
    Smeltry::Ref<Smeltry::Text> subTitle;
    glm::vec3 titleFlyInOffset{0.0f};
    glm::vec3 subTitleFlyInOffset{0.0f};
    float totalAnimationDuration = 0.0f;
    Config::CinematicCssConfig cssConfig;
    Smeltry::Ref<Smeltry::Transform> cssFocusTarget;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void BuildTextAnimation();
    void StartIntro();
    void FreeGuns();
    void EndSilence();
    void HandlePlayerLeftNode();
    void HandleMissionEnded(LevelSummary::MissionSummaryInfo& summary);

    Smeltry::Ref<IPlayerGunBehaviourAccessService> gunBehaviourService;
    Smeltry::Ref<CoolShots::CoolShotService> coolShotService;
    Smeltry::Ref<Dialogue::DialogueService> dialogueService;
    Smeltry::Ref<Dialogue::GameplayDialogueService> gameplayDialogueService;
    Smeltry::Ref<EndMissionService> endMissionService;
    std::unique_ptr<VORN::Utils::Timer> startDelayTimer;
    std::unique_ptr<VORN::Utils::Timer> ceaseFireTimer;
    std::shared_ptr<VORN::Tween::SequencedAnimation> textAnimation;
    Smeltry::Ref<Weapons::Gun> primaryGun;
    Smeltry::Ref<Weapons::Gun> secondaryGun;
    Smeltry::Subscriptions nodeSubscriptions;
    Smeltry::Subscriptions missionEndSubscriptions;
};

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
