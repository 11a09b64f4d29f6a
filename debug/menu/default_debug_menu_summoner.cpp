/*
 * Polls input on each update and requests a summon on an exact touch count or key press.
 */
#include "debug/menu/default_debug_menu_summoner.h"

namespace VORN::DebugMenu {

void DefaultDebugMenuSummoner::Update() {
    if (Smeltry::Touches::Count() == TOUCH_AMOUNT || Smeltry::KeyState::GetKeyDown(ACTIVATE_KEY)) {
        onSummonRequested.Invoke();
    }
}

}  // namespace VORN::DebugMenu
