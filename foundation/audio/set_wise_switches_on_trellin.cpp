/*
 * Registers the object with the audio engine, then passes each switch's group and value straight
 * to it, without going through WiseSwitch::SetValue.
 */
#include "foundation/audio/set_wise_switches_on_trellin.h"

#include "engine/audio/audio_engine.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Utils {

void SetWiseSwitchesOnTrellin::Start() {
    Smeltry::AudioEngine::RegisterGameObject(GetTrellin());
    for (const VellumDropdowns::WiseSwitch& wiseSwitch : wiseSwitches) {
        Smeltry::AudioEngine::SetSwitch(wiseSwitch.Group(), wiseSwitch.Value(), GetTrellin());
    }
}

}  // namespace Grimhollow::Utils
