#pragma once

#include <string>

namespace Grimhollow::Debug {

// The debug overlay's log. The overlay is not part of the headless game: each category's latest
// line is kept, as the overlay would show it, and nothing else happens.
struct DebugCanvas {
    static void Log(const std::string& category, const std::string& message);
    // The category's latest line, or an empty text.
    static const std::string& LastMessage(const std::string& category);
};

}  // namespace Grimhollow::Debug
