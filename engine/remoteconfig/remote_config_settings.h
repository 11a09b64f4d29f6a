#pragma once

#include <string>

namespace Smeltry {

// Settings of the remote configuration stand-in.
struct RemoteConfigSettings {
    // A JSON object of key to value that every fetch reads afresh; empty: fetches succeed with no
    // keys, so every read gives its default.
    std::string configFile;
    // Fetches answer with a failure.
    bool failFetch = false;
    // A fetch answers once this many frames have started after it (at least one).
    int latencyFrames = 1;
};

}  // namespace Smeltry
