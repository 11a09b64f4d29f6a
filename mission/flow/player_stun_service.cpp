/*
 * Plays the player's reaction to a projectile. Stun finds the rig, lets the protection perk cut
 * the reaction short, and otherwise asks for slow motion, plays the impact sound and flashes the
 * view. It keeps no state of its own and takes no hit points, so each call runs in full.
 */
#include "mission/flow/player_stun_service.h"

#include "core/cameras/camera_blackout.h"
#include "core/cameras/headset_camera.h"
#include "core/config/wise_ids.h"
#include "core/save/loadout.h"
#include "engine/audio/audio_engine.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "mission/session/i_player_transform_access_service.h"
#include "mission/session/loadout_service.h"
#include "scoring/coolshots/cool_shot_service.h"

namespace Grimhollow::Gameplay {

namespace {
constexpr float kStunFlashDuration = 0.35f;
}  // namespace

void PlayerStunService::Describe(Smeltry::TypeBuilder<PlayerStunService>& t) {
    t.Inject("playerTransformAccessService", &PlayerStunService::playerTransformAccessService);
    t.Inject("coolShotService", &PlayerStunService::coolShotService);
    t.Inject("loadoutService", &PlayerStunService::loadoutService);
}

void PlayerStunService::Stun() {
    const IPlayerTransformAccessService* access = playerTransformAccessService.Get();
    Smeltry::Transform* rig = access != nullptr ? access->PlayerTransform() : nullptr;
    Smeltry::Trellin* rigObject = rig != nullptr ? rig->GetTrellin() : nullptr;

    const LoadoutService* loadouts = loadoutService.Get();
    // Decided before anything else is triggered, so a deflected projectile causes no slow motion,
    // blinks or flash.
    if (loadouts != nullptr && loadouts->HasPerk(Config::PerkType::ProjectileProtection)) {
        Smeltry::AudioEngine::PostEvent(WiseIds::EVENTS::PLAY_IMPACT_PLAYER_DEFLECT, rigObject);
        return;
    }

    // The slow motion needs a position, so it is skipped without a rig. The sound and the flash do
    // not depend on it.
    if (CoolShots::CoolShotService* coolShots = coolShotService.Get();
        coolShots != nullptr && rig != nullptr) {
        coolShots->NotifyPlayerStunned(rig->Position());
    }
    Smeltry::AudioEngine::PostEvent(WiseIds::EVENTS::PLAY_IMPACT_PLAYER, rigObject);
    Core::Cameras::HeadsetCamera* headset = Core::Cameras::HeadsetCamera::Instance();
    // Without a headset view the stun is still heard and still slows time.
    if (Core::Cameras::CameraBlackout* blackout = headset != nullptr ? headset->CameraBlackout() : nullptr) {
        blackout->PlayStunBlinks();
        blackout->PlayRedInOut(kStunFlashDuration);
    }
}

}  // namespace Grimhollow::Gameplay
