/*
 * Forwards clip events whose function name is exactly "PostEvent" to the audio engine, passing the
 * event's string parameter together with this component's own trellin, and ignores clip events of
 * other names.
 */
#include "combat/animation/animation_audio_callback_receiver.h"

#include "engine/audio/audio_engine.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Animation {

void AnimationAudioCallbackReceiver::PostEvent(const std::string& audioEvent) {
    Smeltry::AudioEngine::PostEvent(audioEvent, GetTrellin());
}

void AnimationAudioCallbackReceiver::OnClipEvent(const Smeltry::ClipEvent& clipEvent,
                                                 const Smeltry::PlaybackState&) {
    if (clipEvent.functionName == "PostEvent") PostEvent(clipEvent.stringParameter);
}

}  // namespace Grimhollow::Gameplay::Animation
