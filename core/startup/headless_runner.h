#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Grimhollow {

struct RunOptions {
    std::optional<int> frames;  // none: until the application quits
    std::uint32_t seed = 0;
    std::string inputScript;  // drives the XR devices; empty: controllers at rest
    std::string contentPath;  // empty: the bundled content/
    std::string dataPath;     // where the player's save lives; empty: the run keeps no save
};

// What the grimhollow runner does: registers the types, starts the engine, loads the content
// library, starts the input players from the bundled input mapping, starts loading (or creating)
// the save when there is a data directory, opens the first
// scene, runs the frames and shuts down. Returns the process exit code.
int RunHeadless(const RunOptions& options);

}  // namespace Grimhollow
