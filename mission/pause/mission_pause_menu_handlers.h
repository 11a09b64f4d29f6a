#pragma once

#include "engine/async/task.h"
#include "engine/event/subscriptions.h"
#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "foundation/di/i_dependency_destruction_handler.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}
namespace Grimhollow::Config {
class MissionConfig;
}
namespace Grimhollow::Gameplay::UI::PauseMenu {
class PauseMenu;
}

namespace Grimhollow::Gameplay {

class EndMissionService;
class EndSessionService;
class MissionConfigAccessService;

// What the pause menu offers in a mission and how its three ways out leave it: to the hub (which
// saves), to the landing page (an arcade run's quit) and back into the same mission (which saves
// nothing). Each way out does nothing once the session has ended or the mission's end has been
// decided (the player's death fading out), so a second press, or a press after the mission has
// ended, changes nothing.
class MissionPauseMenuHandlers final : public Smeltry::Object,
                                       public Sockwell::IDependencyInjectionCompleteHandler,
                                       public Sockwell::IDependencyDestructionHandler {
    SMELTRY_TYPE(MissionPauseMenuHandlers, Smeltry::Object)

  public:
    static void Describe(Smeltry::TypeBuilder<MissionPauseMenuHandlers>& t);

    void HandleDependencyInjectionComplete() override;
    void HandleDependenciesDestroyed() override;

    void HandleExit();
    void HandleQuit();
    void HandleRestart();

  private:
    // The restart outlives this session, so it runs as a flow of the menu that survives it.
    static Smeltry::Task<> Restart(Smeltry::Ref<EndSessionService> endSession,
                                   Smeltry::Ref<Config::MissionConfig> mission);
    Config::MissionConfig* Mission() const;
    bool MayLeave() const;

    Smeltry::Ref<EndSessionService> endSessionService;
    Smeltry::Ref<MissionConfigAccessService> missionConfigAccessService;
    Smeltry::Ref<EndMissionService> endMissionService;
    Smeltry::Ref<UI::PauseMenu::PauseMenu> boundMenu;
    Smeltry::Subscriptions menuSubscriptions;
};

}  // namespace Grimhollow::Gameplay
