/*
 * Finds the back invoker among the rig's children once, at construction, and keeps the reference
 * for later callers; a null rig skips the search.
 */
#include "range/shooting_range_player_access_service.h"

#include "engine/scene/trellin.h"
#include "hub/hub_player_back_invoker.h"
#include "mission/player/gameplay_player_rig.h"

namespace Grimhollow::ShootingRange {

ShootingRangePlayerAccessService::ShootingRangePlayerAccessService(Gameplay::GameplayPlayerRig* rig)
    : GameplayPlayerAccessService(rig) {
    if (rig != nullptr) backInvoker = rig->GetComponentInChildren<Hub::HubPlayerBackInvoker>(true);
}

}  // namespace Grimhollow::ShootingRange
