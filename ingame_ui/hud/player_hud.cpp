/*
 * Fades the HUD's canvas group in and out in answer to mission events, and snaps the HUD back
 * before the player on arrival at a node. Awake builds both fades once, and Show and Hide replay
 * them, each stopping the other first. The event subscriptions follow the injected services: they
 * are made when injection completes and dropped when the dependencies are destroyed.
 */
#include "ingame_ui/hud/player_hud.h"

#include "core/vr/vr_gui_follower.h"
#include "engine/ui/canvas_group.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/paralleled_animation.h"
#include "ingame_ui/hud/checkpoint_timer_display.h"
#include "ingame_ui/hud/hud_tween.h"
#include "mission/flow/end_mission_service.h"
#include "mission/flow/mission_timer_service.h"
#include "mission/navigation/player_movement_service.h"

namespace Grimhollow::Gameplay::UI {

namespace Build = VORN::Tween::AnimationCollectionExtensions;

PlayerHud::PlayerHud() = default;
PlayerHud::~PlayerHud() = default;

void PlayerHud::Describe(Smeltry::TypeBuilder<PlayerHud>& t) {
    t.Inject("playerMovementService", &PlayerHud::playerMovementService);
    t.Inject("missionTimerService", &PlayerHud::missionTimerService);
    t.Inject("endMissionService", &PlayerHud::endMissionService);
    t.Field("canvasGroup", &PlayerHud::canvasGroup);
    t.Field("checkpointTimerDisplay", &PlayerHud::checkpointTimerDisplay);
    t.Field("vrGuiFollower", &PlayerHud::vrGuiFollower);
}

void PlayerHud::Awake() {
    fadeInAnimation = MakeUnscaledAnimation<VORN::Tween::ParalleledAnimation>();
    fadeOutAnimation = MakeUnscaledAnimation<VORN::Tween::ParalleledAnimation>();
    if (Smeltry::CanvasGroup* group = canvasGroup.Get()) {
        Build::Fade(*fadeInAnimation, group, 0.0f, 1.0f, 0.5f);
        Build::Fade(*fadeOutAnimation, group, 1.0f, 0.0f, 0.5f);
        // Transparent from the start, because the first fade-in comes only with the mission clock.
        group->SetAlpha(0.0f);
    } else {
        // Without a canvas group, waits of the same 0.5 s stand in for the fades, so Show and Hide
        // still have animations of equal length to play.
        Build::Wait(*fadeInAnimation, 0.5f);
        Build::Wait(*fadeOutAnimation, 0.5f);
    }
}

void PlayerHud::HandleDependencyInjectionComplete() {
    // Injection may complete more than once; clearing first keeps each handler from being
    // subscribed twice.
    sessionSubscriptions.Clear();
    if (PlayerMovementService* movement = playerMovementService.Get())
        sessionSubscriptions.Add(movement->OnArrived.Subscribe(this, &PlayerHud::HandleArrivedOnNewNode));
    // Nothing else shows the HUD: it comes in with the mission clock and goes with the mission.
    if (MissionTimerService* timer = missionTimerService.Get())
        sessionSubscriptions.Add(timer->OnTimerStarted.Subscribe(this, &PlayerHud::Show));
    // The event passes an argument that Hide does not take, so a lambda drops it.
    if (EndMissionService* endMission = endMissionService.Get())
        sessionSubscriptions.Add(endMission->OnMissionEnded.Add(this, [this](const auto&) { Hide(); }));
}

void PlayerHud::HandleDependenciesDestroyed() {
    // Handlers must not stay attached to services that are going away; a later injection
    // subscribes afresh.
    sessionSubscriptions.Clear();
}

void PlayerHud::Show() {
    // Both fades write the same alpha, so the opposite one has to stop before this one plays.
    fadeOutAnimation->Abort();
    fadeInAnimation->Play();
}

void PlayerHud::Hide() {
    fadeInAnimation->Abort();
    fadeOutAnimation->Play();
}

void PlayerHud::ResetFollower() {
    // Without a follower the HUD keeps its place.
    if (Core::VR::Rig::VrGuiFollower* follower = vrGuiFollower.Get()) follower->SnapPosition();
}

void PlayerHud::HandleArrivedOnNewNode() {
    ResetFollower();
}

void PlayerHud::OnDestroy() {
    // The pointers are null if Awake never ran, so they are tested before the abort.
    AbortIfSet(fadeInAnimation);
    AbortIfSet(fadeOutAnimation);
}

}  // namespace Grimhollow::Gameplay::UI
