/*
 * Publishes the rig's four part references under their field names, and loads a rig by passing the
 * fixed template path to the shared LoadRigAsync, whose task gives the caller the new instance
 * once it completes.
 */
#include "mission/player/gameplay_player_rig.h"

#include "core/vr/vr_player_rig.h"
#include "ingame_ui/hud/player_hud.h"
#include "mission/player/abstract_player_gun_behaviour.h"
#include "mission/player/player_belt.h"
#include "mission/player/rig_loader.h"

namespace Grimhollow::Gameplay {

void GameplayPlayerRig::Describe(Smeltry::TypeBuilder<GameplayPlayerRig>& t) {
    t.Field("mainRig", &GameplayPlayerRig::mainRig);
    t.Field("belt", &GameplayPlayerRig::belt);
    t.Field("gunBehaviour", &GameplayPlayerRig::gunBehaviour);
    t.Field("playerHud", &GameplayPlayerRig::playerHud);
}

Smeltry::Task<GameplayPlayerRig*> GameplayPlayerRig::LoadAsync() {
    return LoadRigAsync<GameplayPlayerRig>(PLAYER_RIG_PREFAB_PATH);
}

}  // namespace Grimhollow::Gameplay
