/*
 * Counts zombie time after activation, plays the buff and lets a timed event on that playback
 * enrage the targets. The enabled flag is the state: Start switches the part off,
 * HandleZombieActivated switches it on, and TryBuff switches it off again once the animation
 * plays, so there is one buff per activation.
 */
#include "combat/enemies/zombie_buffer_behaviour.h"

#include "combat/enemies/zombie_rage_behaviour.h"
#include "combat/enemies/zombie_rig.h"
#include "core/config/identifiers.h"
#include "core/config/perk_type.h"
#include "core/save/loadout.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "foundation/utils/headset_camera_locator.h"
#include "mission/session/loadout_service.h"

namespace Grimhollow::Gameplay::Enemies {

namespace Ids = Config::Identifiers;

namespace {
constexpr const char* BUFF_SOUND = "PLAY_SFX_UI_BUFFER_BUFF_2D";
}

void ZombieBufferBehaviour::Describe(Smeltry::TypeBuilder<ZombieBufferBehaviour>& t) {
    t.Inject("loadoutService", &ZombieBufferBehaviour::loadoutService);
    t.Field("rageTargets", &ZombieBufferBehaviour::rageTargets);
    t.Field("buffAnimationDelay", &ZombieBufferBehaviour::buffAnimationDelay);
    t.Field("rageNormalizedTime", &ZombieBufferBehaviour::rageNormalizedTime);
    t.Field("stationary", &ZombieBufferBehaviour::stationary);
    t.Field("rageIncludeInactiveTargets", &ZombieBufferBehaviour::rageIncludeInactiveTargets);
}

// Listens from creation: a rig may be activated in the frame it shows, before this part's start.
void ZombieBufferBehaviour::Awake() {
    zombieRig = GetComponentInParent<ZombieRig>(true);
    if (ZombieRig* rig = zombieRig.Get())
        activationSubscriptions.Add(
            rig->OnZombieActivated.Subscribe(this, &ZombieBufferBehaviour::HandleZombieActivated));
}

void ZombieBufferBehaviour::Start() {
    // An activation that came before Start has already cleared the subscriptions, so the part
    // stays enabled; otherwise it sleeps until the call.
    if (!activationSubscriptions.Empty()) SetEnabled(false);
}

void ZombieBufferBehaviour::HandleZombieActivated() {
    activationSubscriptions.Clear();
    SetEnabled(true);
}

void ZombieBufferBehaviour::Update() {
    ZombieRig* rig = zombieRig.Get();
    if (rig == nullptr) return;
    if (buffDelayTimer >= buffAnimationDelay) {
        TryBuff();
        return;
    }
    // Uses the zombie's own clock, so the wait stretches or shrinks with it.
    buffDelayTimer += rig->Data().ZombieDeltaTime();
}

void ZombieBufferBehaviour::TryBuff() {
    const LoadoutService* loadout = loadoutService.Get();
    isSilencePerkEquipped = loadout != nullptr && loadout->HasPerk(Config::PerkType::Silence);
    // Returns with the part still enabled, so the perk is looked up again on the next frame.
    if (isSilencePerkEquipped) return;
    ZombieRig* rig = zombieRig.Get();
    const std::uint32_t layer = stationary ? Ids::ZombieAnimationLayers::ACTION_LAYER
                                           : Ids::ZombieAnimationLayers::UPPER_BODY_ACTION_LAYER;
    Smeltry::PlaybackState* state = rig->PlayAnimation(layer, Ids::ZombieAnimations::BUFF);
    // No playback means no event to hang the rage on; the part stays enabled and tries again.
    if (state == nullptr) return;
    Smeltry::Ref<ZombieBufferBehaviour> self(this);
    // The time is a fraction of the clip: 0.4 of a two-second buff is 0.8 s in. The Ref covers a
    // buffer destroyed before then.
    state->AddOneTimeEvent(rageNormalizedTime, [self] {
        if (ZombieBufferBehaviour* buffer = self.Get()) buffer->RageTargets();
    });
    // Stops Update only; the event belongs to the playback and still calls RageTargets.
    SetEnabled(false);
}

void ZombieBufferBehaviour::RageTargets() {
    for (const Smeltry::Ref<ZombieRageBehaviour>& entry : rageTargets) {
        ZombieRageBehaviour* target = entry.Get();
        if (target == nullptr) continue;
        if (rageIncludeInactiveTargets || target->IsActiveAndEnabled()) target->TryRage();
    }
    // Posted once per buff, after the loop and however many targets raged.
    if (Smeltry::Transform* camera = Utils::HeadsetCameraLocator::CurrentCameraTransform())
        Smeltry::AudioEngine::PostEvent(BUFF_SOUND, camera->GetTrellin());
}

}  // namespace Grimhollow::Gameplay::Enemies
