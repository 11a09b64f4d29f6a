#include "ingame_ui/register_types.h"

#include "engine/reflect/type_registry.h"
#include "ingame_ui/credits/credits_animator.h"
#include "ingame_ui/hud/css_text.h"
#include "ingame_ui/hud/mission_end_gui.h"
#include "ingame_ui/hud/mission_timeout_gui.h"
#include "ingame_ui/hud/player_hud.h"
#include "ingame_ui/pause/pause_menu.h"
#include "ingame_ui/pause/pause_menu_invoker.h"

namespace Grimhollow {

void RegisterInGameUiTypes() {
    auto& registry = Smeltry::TypeRegistry::Instance();
    registry.Register<Gameplay::UI::PauseMenu::PauseMenuInvoker>();
    registry.Register<Gameplay::UI::MissionTimeoutGui>();
    registry.Register<Gameplay::UI::MissionEndGui>();
    registry.Register<Gameplay::UI::PauseMenu::PauseMenu>();
    registry.Register<Gameplay::UI::PlayerHud>();
    registry.Register<Gameplay::UI::CssText>();
    registry.Register<Gameplay::UI::CreditsAnimator>();
}

}  // namespace Grimhollow
