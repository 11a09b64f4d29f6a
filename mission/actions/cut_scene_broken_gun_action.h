#pragma once

#include "core/config/cinematic_css_config.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/actions/i_action.h"

namespace Grimhollow::Gameplay {
class IPlayerGunBehaviourAccessService;
}
namespace Grimhollow::Gameplay::CoolShots {
class CoolShotService;
}

namespace Grimhollow::Gameplay::NavNodes::Actions {

// On the story's cue the player's gun breaks apart in slow motion; a gun that cannot break is left
// alone.
class CutSceneBrokenGunAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(CutSceneBrokenGunAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<CutSceneBrokenGunAction>& t);
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

    Config::CinematicCssConfig cssConfig;

  private:
    Smeltry::Ref<IPlayerGunBehaviourAccessService> gunBehaviourService;
    Smeltry::Ref<CoolShots::CoolShotService> coolShotService;
};

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
