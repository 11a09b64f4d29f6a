#include "debug/debug_canvas.h"

#include <map>

namespace Grimhollow::Debug {

namespace {
std::map<std::string, std::string, std::less<>>& Lines() {
    static std::map<std::string, std::string, std::less<>> lines;
    return lines;
}
}  // namespace

void DebugCanvas::Log(const std::string& category, const std::string& message) {
    auto& lines = Lines();
    // Assigning over the kept line reuses its storage, so a line logged every frame costs nothing.
    if (auto it = lines.find(category); it != lines.end()) {
        it->second = message;
    } else {
        lines.emplace(category, message);
    }
}

const std::string& DebugCanvas::LastMessage(const std::string& category) {
    static const std::string none;
    const auto& lines = Lines();
    const auto it = lines.find(category);
    return it != lines.end() ? it->second : none;
}

}  // namespace Grimhollow::Debug
