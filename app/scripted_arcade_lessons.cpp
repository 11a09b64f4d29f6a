/*
 * Reads how far the arcade tutorial's gun lessons have got from their components, found again at
 * each call. A lesson that is not found counts as neither waiting nor complete.
 */
#include "app/scripted_arcade_lessons.h"

#include "combat/guns/gun.h"
#include "combat/guns/magazine_reloader.h"
#include "engine/scene/object_queries.h"
#include "mission/player/abstract_player_gun_behaviour.h"
#include "story/tutorial/arcade_tutorial_node_switch_weapon.h"
#include "story/tutorial/tutorial_node_arcade_secondary_reload.h"

namespace Grimhollow::Gameplay {

bool ArcadeLessonWantsTheSecondaryDrawn() {
    const auto* lesson = Smeltry::FindObjectOfType<Tutorial::ArcadeTutorialNodeSwitchWeapon>();
    return lesson != nullptr && lesson->WaitsForTheGrab();
}

bool ArcadeLessonsDone() {
    const auto* reload = Smeltry::FindObjectOfType<Tutorial::TutorialNodeArcadeSecondaryReload>();
    return reload != nullptr && reload->IsComplete();
}

LullReload ArcadeLessonLullReload(const Weapons::Gun& gun, const AbstractPlayerGunBehaviour& guns,
                                  LullReload ordinary) {
    // A reload the lull rule already wants stands as it is, and a gun other than the secondary is
    // none of the lesson's business.
    if (ordinary != LullReload::None || &gun != guns.SecondaryGun()) return ordinary;
    const auto* drawn = Smeltry::FindObjectOfType<Tutorial::ArcadeTutorialNodeSwitchWeapon>();
    const auto* reload = Smeltry::FindObjectOfType<Tutorial::TutorialNodeArcadeSecondaryReload>();
    const bool waits = (drawn != nullptr && drawn->WaitsForTheReload()) ||
                       (reload != nullptr && reload->WaitsForTheReload());
    const Weapons::MagazineReloader* reloader = gun.Reloader();
    // The magazine is thrown out only if one is in, its ejection is not locked and the reloader
    // still has ammo to follow it with.
    if (!waits || !gun.HasMagazine() || gun.LockedMagazineEjection || reloader == nullptr ||
        !reloader->HasAmmoLeft())
        return LullReload::None;
    return LullReload::Eject;
}

}  // namespace Grimhollow::Gameplay
