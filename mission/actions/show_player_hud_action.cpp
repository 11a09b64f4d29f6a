/*
 * Logs the obsolete message with itself as the object, and changes nothing in the scene.
 */
#include "mission/actions/show_player_hud_action.h"

#include "engine/object/debug.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

void ShowPlayerHudAction::Exec(Tarsk::Utils::AsyncActions::ActionContext& /*context*/) {
    Smeltry::Debug::LogError(kObsoleteMessage, this);
}

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
