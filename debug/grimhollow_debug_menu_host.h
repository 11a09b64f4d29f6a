#pragma once

#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/scene_manager.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace VORN::DebugMenu {
class DebugMenu;
}

namespace Grimhollow::Debug {

class DebugPlayerHeadHeightCalibrator;
class GrimhollowDebugActions;
class GrimhollowDebugMenuSummoner;

// Sits beside the game's debug menu and ties the game's tools to it once: the summoner is started
// (and enabled after its first frame, so its press window runs out) and swaps the rigs back when
// the menu hides; the debug actions register their buttons, and the actions no registration
// covers get the paths of docs/debug-menu.md. The calibrator lives as long as the menu, but the
// scene broadcaster forgets its receivers at every scene change: the host hands it back to the
// broadcaster with each scene loaded until it has heard a scene's initialisation.
class GrimhollowDebugMenuHost : public Smeltry::Cogwork {
    SMELTRY_TYPE(GrimhollowDebugMenuHost, Smeltry::Cogwork)
  public:
    static void Describe(Smeltry::TypeBuilder<GrimhollowDebugMenuHost>& t);

    Smeltry::Ref<VORN::DebugMenu::DebugMenu> debugMenu;
    Smeltry::Ref<GrimhollowDebugMenuSummoner> summoner;
    Smeltry::Ref<GrimhollowDebugActions> debugActions;
    Smeltry::Ref<DebugPlayerHeadHeightCalibrator> calibrator;

  protected:
    void Start() override;

  private:
    void HandleDebugMenuHidden();
    void HandleSceneLoaded(Smeltry::Scene scene, Smeltry::LoadSceneMode mode);
    void AddActionButtons();
    Smeltry::Task<> EnableSummonerAfterItsFirstFrame();
    Smeltry::Task<> AddGraphicsButtonsOnceTheHeadsetCameraIsThere();
};

}  // namespace Grimhollow::Debug
