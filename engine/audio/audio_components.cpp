/*
 * Ties sound start-up, bank loading and listener registration to the moments when scene objects
 * wake, become enabled and become disabled.
 */
#include "engine/audio/audio_components.h"

#include "engine/audio/audio_engine.h"
#include "engine/scene/trellin.h"

namespace Smeltry {

void AudioInitializer::Awake() {
    if (!AudioEngine::Start()) return;
    for (const std::string& bank : banks) {
        // Start may already have loaded this bank as a start-up bank, and loading it again would
        // log a warning.
        if (!AudioEngine::IsBankLoaded(bank)) AudioEngine::LoadBank(bank);
    }
}

void AudioListener::OnEnable() {
    AudioEngine::AddListener(GetTrellin());
}

void AudioListener::OnDisable() {
    if (AudioEngine::IsInitialized()) AudioEngine::RemoveListener(GetTrellin());
}

}  // namespace Smeltry
