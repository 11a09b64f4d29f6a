/*
 * Turns a hit into a lost hit point and, at zero, into the end of the mission. TakeDamage guards
 * against repeated hits and calls Die, which shuts off input, claims the mission's end, tells the
 * listeners and starts the fade. FadeOutOnDeath then runs over later frames and ends the mission
 * when the view is black. The injected services and the view may be absent; those steps are then
 * skipped.
 */
#include "mission/flow/player_health_service.h"

#include "core/cameras/camera_blackout.h"
#include "core/cameras/headset_camera.h"
#include "core/config/wise_ids.h"
#include "core/input/input_consumer.h"
#include "engine/audio/audio_engine.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "mission/flow/end_mission_service.h"
#include "mission/session/i_player_input_consumer_access_service.h"
#include "mission/session/i_player_transform_access_service.h"

namespace Grimhollow::Gameplay {

namespace {
// The two stages run one after the other, so the mission ends about a second after the fatal hit.
constexpr float kDeathFadeDuration = 0.5f;
constexpr float kDeathRedToBlackDuration = 0.5f;
}  // namespace

PlayerHealthService::PlayerHealthService() : invincibilityTimer(INVINCIBILITY_TIME) {}

void PlayerHealthService::Describe(Smeltry::TypeBuilder<PlayerHealthService>& t) {
    t.Inject("playerTransformAccessService", &PlayerHealthService::playerTransformAccessService);
    t.Inject("endMissionService", &PlayerHealthService::endMissionService);
    t.Inject("playerInputConsumerAccessService", &PlayerHealthService::playerInputConsumerAccessService);
}

void PlayerHealthService::HandleDependencyInjectionComplete() {
    const IPlayerTransformAccessService* access = playerTransformAccessService.Get();
    Smeltry::Transform* transform = access != nullptr ? access->PlayerTransform() : nullptr;
    // Stays null when there is no access service or no player transform.
    player = transform != nullptr ? transform->GetTrellin() : nullptr;
}

void PlayerHealthService::TakeDamage() {
    // The timer drops hits that follow closely. The hit point check keeps a dead player dead once
    // the two seconds are over, so Die runs once.
    if (invincibilityTimer.IsRunning() || currentHitPoints <= 0) return;
    invincibilityTimer.Start(INVINCIBILITY_TIME, {});
    --currentHitPoints;
    // With one starting hit point the first hit skips this branch. With two, the first would leave
    // 1 and play the impact, and the next accepted hit would kill.
    if (currentHitPoints > 0) {
        Smeltry::AudioEngine::PostEvent(WiseIds::EVENTS::PLAY_IMPACT_PLAYER, player.Get());
        return;
    }
    Die();
}

void PlayerHealthService::Die() {
    Smeltry::AudioEngine::PostEvent(WiseIds::EVENTS::PLAY_PLAYER_DEATH, player.Get());
    const IPlayerInputConsumerAccessService* access = playerInputConsumerAccessService.Get();
    if (Core::Input::InputConsumer* consumer = access != nullptr ? access->InputConsumer() : nullptr) {
        consumer->SetEnabled(false);
    }
    // The run is over from this hit: no way out of the mission may take its end from it during
    // the fade.
    if (EndMissionService* end = endMissionService.Get()) end->BeginEndMission(EndMissionReason::Died);
    OnPlayerKilled.Invoke();
    // Not awaited: TakeDamage returns while the fade is still running.
    FadeOutOnDeath().Forget(this);
}

Smeltry::Task<> PlayerHealthService::FadeOutOnDeath() {
    Core::Cameras::HeadsetCamera* headset = Core::Cameras::HeadsetCamera::Instance();
    const Smeltry::Ref<Core::Cameras::CameraBlackout> blackout(headset != nullptr ? headset->CameraBlackout()
                                                                                  : nullptr);
    // Without a view to fade the mission still ends.
    if (blackout.Get() != nullptr) {
        blackout->SetColorRed();
        co_await blackout->FadeOpacity(1.0f, kDeathFadeDuration);
    }
    // Checked again because the blackout may have gone during the wait above.
    if (blackout.Get() != nullptr) co_await blackout->PlayRedToBlack(kDeathRedToBlackDuration);
    // Completes the end that Die began, with the same reason.
    if (EndMissionService* end = endMissionService.Get()) end->EndMission(EndMissionReason::Died);
}

}  // namespace Grimhollow::Gameplay
