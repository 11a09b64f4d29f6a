#pragma once

#include <string>
#include <vector>

namespace Smeltry {

// Settings of the audio middleware stand-in.
struct AudioSettings {
    // The middleware answers calls once this many frames have run; before that, calls are logged
    // and refused, as a sound engine still starting up would drop them.
    int initializationFrames = 0;
    // Bank descriptions (relative to the content root) loaded when the engine starts, in order.
    std::vector<std::string> startupBanks;
};

}  // namespace Smeltry
