/*
 * Plays a zombie's loop and its one-shot vocals on a single sound object, where a switch picks the
 * sound and an event starts it. PlayPersistent remembers the pair it plays, and
 * PlayOneShotZombieVocal compares against that pair to decide whether the loop has to make way.
 * InitializeAsync connects the animation events to PlayAudio, which takes the one-shot path.
 */
#include "combat/enemies/zombie_audio.h"

#include "combat/animation/animation_system.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/enemies/zombie_visual.h"
#include "core/config/identifiers.h"
#include "engine/async/async.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/audio_occlusion_emitter.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Enemies {

void ZombieAudio::Describe(Smeltry::TypeBuilder<ZombieAudio>& t) {
    t.Field("emitterLayerMask", &ZombieAudio::emitterLayerMask);
    t.Field("emitterFadeTime", &ZombieAudio::emitterFadeTime);
    t.Field("emitterMaxDistance", &ZombieAudio::emitterMaxDistance);
    t.Field("emitterRefreshInterval", &ZombieAudio::emitterRefreshInterval);
}

// Registers for sound events before the wait, while the voice switch and the emitter come after
// it, once the sound engine is up. The wait checks each frame and is tied to this object's
// destruction.
Smeltry::Task<> ZombieAudio::InitializeAsync(ZombieRig* rig) {
    if (rig != nullptr) {
        if (Animation::AnimationSystem* system = rig->AnimationSystem()) {
            system->RegisterCallback(Config::Identifiers::AnimationCallbacks::PLAY_AUDIO)
                .Add(this, &ZombieAudio::PlayAudio);
        }
    }
    while (!Smeltry::AudioEngine::IsInitialized()) co_await Smeltry::NextFrame(DestroyCancellationToken());
    if (rig != nullptr) {
        if (const ZombieVisual* visual = rig->Visual()) visual->ZombieTypeSwitch().SetValue(GetTrellin());
    }
    auto* emitter = GetTrellin()->AddComponent<Smeltry::AudioOcclusionEmitter>();
    emitter->SetLayerMask(Smeltry::LayerMask(static_cast<std::uint32_t>(emitterLayerMask)));
    emitter->SetFadeTime(emitterFadeTime);
    emitter->SetMaxDistance(emitterMaxDistance);
    emitter->SetRefreshInterval(emitterRefreshInterval);
}

void ZombieAudio::PlayPersistent(const WiseSwitch& audioSwitch, const WiseEvent& audioEvent) {
    persistentSwitch = audioSwitch;
    persistentEvent = audioEvent;
    audioSwitch.SetValue(GetTrellin());
    audioEvent.Post(GetTrellin());
}

void ZombieAudio::StopPersistent() {
    Smeltry::AudioEngine::PostEvent(STOP_ZOMBIE_EMOTE_LOOP, GetTrellin());
}

void ZombieAudio::PlayOneShotZombieVocal(const WiseSwitch& audioSwitch, const WiseEvent& audioEvent) {
    // A vocal in the loop's switch stops the loop and restarts it from the callback; one in
    // another switch plays without touching it.
    if (audioSwitch.Value() == persistentSwitch.Value()) {
        StopPersistent();
        audioSwitch.SetValue(GetTrellin());
        // The callback may come after the zombie is gone, so it goes through a Ref. It reads the
        // stored pair only then, so a loop chosen meanwhile is the one that plays.
        Smeltry::Ref<ZombieAudio> self(this);
        audioEvent.Post(GetTrellin(), [self] {
            if (ZombieAudio* audio = self.Get())
                audio->PlayPersistent(audio->persistentSwitch, audio->persistentEvent);
        });
        return;
    }
    audioSwitch.SetValue(GetTrellin());
    audioEvent.Post(GetTrellin());
}

void ZombieAudio::PlayAudio(const Animation::AnimationEvent& event) {
    PlayOneShotZombieVocal(event.AudioSwitch(), event.AudioEvent());
}

}  // namespace Grimhollow::Gameplay::Enemies
