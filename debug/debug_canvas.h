#pragma once

#include <string>

namespace Grimhollow::Debug {

// The debug overlay's log. The overlay is not part of the headless game, so nothing is kept.
struct DebugCanvas {
    static void Log(const std::string& category, const std::string& message);
};

}  // namespace Grimhollow::Debug
