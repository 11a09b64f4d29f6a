/*
 * Writes zero once at start; nothing here restores the earlier volume.
 */
#include "foundation/audio/turn_off_music.h"

#include "engine/audio/audio_engine.h"

namespace Grimhollow::Utils {

void TurnOffMusic::Start() {
    Smeltry::AudioEngine::SetRTPCValue("VOLUME_MUSIC", 0.0f);
}

}  // namespace Grimhollow::Utils
