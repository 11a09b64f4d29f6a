/*
 * Turns events placed in animation clips into audio calls on this object: OnClipEvent picks the
 * method by the event's function name and hands over its string. Both methods stay silent once the
 * zombie's health is gone, so clips that still play on a corpse make no new sounds.
 */
#include "combat/enemies/zombie_animation_audio_callback_receiver.h"

#include "combat/enemies/zombie_rig.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/debug.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Enemies {

void ZombieAnimationAudioCallbackReceiver::Describe(
    Smeltry::TypeBuilder<ZombieAnimationAudioCallbackReceiver>& t) {
    t.Field("zombieRig", &ZombieAnimationAudioCallbackReceiver::zombieRig);
}

bool ZombieAnimationAudioCallbackReceiver::IsDead() const {
    const ZombieRig* rig = zombieRig.Get();
    // With no rig assigned the zombie counts as alive, and its sounds go through.
    return rig != nullptr && rig->Data().CurrentHealth() <= 0.0f;
}

void ZombieAnimationAudioCallbackReceiver::PostEvent(const std::string& audioEvent) {
    if (IsDead()) return;
    Smeltry::AudioEngine::PostEvent(audioEvent, GetTrellin());
}

void ZombieAnimationAudioCallbackReceiver::SetSwitch(const std::string& audioSwitch) {
    if (IsDead()) return;
    const std::size_t slash = audioSwitch.find('/');
    // A string without a slash names no group, so it is logged and no switch is set.
    if (slash == std::string::npos) {
        Smeltry::Debug::LogError(
            "Error while attempting to set animation callback switch, string is missing a / to define Group "
            "and "
            "Switch. " +
                audioSwitch,
            GetTrellin());
        return;
    }
    // The third and later parts are not used.
    const std::size_t end = audioSwitch.find('/', slash + 1);
    const std::string group = audioSwitch.substr(0, slash);
    // For "Surface/Wood/Old" the slashes are at 7 and 12, so the value starts at 8 and is 12 - 7 -
    // 1 = 4 characters long: "Wood". Without a second slash it runs to the end of the string.
    const std::string value =
        audioSwitch.substr(slash + 1, end == std::string::npos ? std::string::npos : end - slash - 1);
    Smeltry::AudioEngine::SetSwitch(group, value, GetTrellin());
}

void ZombieAnimationAudioCallbackReceiver::OnClipEvent(const Smeltry::ClipEvent& clipEvent,
                                                       const Smeltry::PlaybackState& /*state*/) {
    // Names other than these two are ignored, so a clip may carry events meant for other
    // receivers.
    if (clipEvent.functionName == "PostEvent") {
        PostEvent(clipEvent.stringParameter);
    } else if (clipEvent.functionName == "SetSwitch") {
        SetSwitch(clipEvent.stringParameter);
    }
}

}  // namespace Grimhollow::Gameplay::Enemies
