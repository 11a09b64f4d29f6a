/*
 * Walks from the injected gun service to the player's primary gun and on to a breaker among its
 * children, then starts the slow motion and breaks the gun. A gap anywhere along that chain ends
 * the action quietly.
 */
#include "mission/actions/cut_scene_broken_gun_action.h"

#include "combat/guns/gun.h"
#include "combat/guns/gun_breaker.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "mission/player/abstract_player_gun_behaviour.h"
#include "mission/session/i_player_gun_behaviour_access_service.h"
#include "scoring/coolshots/cool_shot_service.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

void CutSceneBrokenGunAction::Describe(Smeltry::TypeBuilder<CutSceneBrokenGunAction>& t) {
    t.Inject("gunBehaviourService", &CutSceneBrokenGunAction::gunBehaviourService);
    t.Inject("coolShotService", &CutSceneBrokenGunAction::coolShotService);
    t.Field("cssConfig", &CutSceneBrokenGunAction::cssConfig);
}

void CutSceneBrokenGunAction::Exec(Tarsk::Utils::AsyncActions::ActionContext& /*context*/) {
    const IPlayerGunBehaviourAccessService* access = gunBehaviourService.Get();
    const AbstractPlayerGunBehaviour* behaviour = access != nullptr ? access->GunBehaviour() : nullptr;
    Weapons::Gun* gun = behaviour != nullptr ? behaviour->PrimaryGun() : nullptr;
    Weapons::GunBreaker* breaker =
        gun != nullptr ? gun->GetTrellin()->GetComponentInChildren<Weapons::GunBreaker>(true) : nullptr;
    // Checked before the slow motion starts, so a gun without a breaker causes no effect at all.
    if (breaker == nullptr) return;
    // The slow motion is centred on the breaker's position, read while the gun is still whole.
    // Without this service the gun still breaks.
    if (CoolShots::CoolShotService* coolShots = coolShotService.Get())
        coolShots->StartCinematicCss(breaker->GetTransform()->Position(), cssConfig);
    breaker->BreakTargetGun();
}

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
