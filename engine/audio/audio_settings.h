#pragma once

#include <string>
#include <vector>

namespace Smeltry {

// Settings of the audio middleware stand-in.
struct AudioSettings {
    // Whether the sound engine starts with the application. When false it starts once an
    // AudioInitializer becomes active (the game's core scene carries one).
    bool startWithApplication = true;
    // The middleware answers calls once this many frames have run since it started; before that,
    // calls are logged and refused, as a sound engine still starting up would drop them.
    int initializationFrames = 0;
    // Bank descriptions (relative to the content root) loaded when the engine starts, in order.
    std::vector<std::string> startupBanks;
};

}  // namespace Smeltry
