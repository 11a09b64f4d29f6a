#pragma once

#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace VORN::DebugMenu {
class DebugMenu;
}

namespace Grimhollow::Debug {

class GrimhollowDebugActions;
class GrimhollowDebugMenuSummoner;

// Sits beside the game's debug menu and ties the game's tools to it once: the summoner is started
// (and enabled after its first frame, so its press window runs out) and swaps the rigs back when
// the menu hides; the debug actions register their buttons, and the actions no registration
// covers get the paths of docs/debug-menu.md.
class GrimhollowDebugMenuHost : public Smeltry::Cogwork {
    SMELTRY_TYPE(GrimhollowDebugMenuHost, Smeltry::Cogwork)
  public:
    static void Describe(Smeltry::TypeBuilder<GrimhollowDebugMenuHost>& t);

    Smeltry::Ref<VORN::DebugMenu::DebugMenu> debugMenu;
    Smeltry::Ref<GrimhollowDebugMenuSummoner> summoner;
    Smeltry::Ref<GrimhollowDebugActions> debugActions;

  protected:
    void Start() override;

  private:
    void HandleDebugMenuHidden();
    void AddActionButtons();
    Smeltry::Task<> EnableSummonerAfterItsFirstFrame();
};

}  // namespace Grimhollow::Debug
