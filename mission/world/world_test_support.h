#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/audio_engine.h"

namespace Grimhollow::Gameplay::Testing {

// The sample bank of the mission's world objects (elevators, doors, targets, node sounds).
inline constexpr const char* kMissionWorldBank = "Audio/MissionWorld.json";

// An event of the loaded banks by its name.
inline std::uint32_t SoundId(const char* name) {
    return *Smeltry::AudioEngine::EventId(name);
}

}  // namespace Grimhollow::Gameplay::Testing
