#pragma once

#include <cstddef>
#include <string>

namespace Grimhollow::Gameplay::MissionTasks {

// A task's description with its first placeholder token filled in; unchanged when the token is absent.
inline std::string ReplaceFirst(std::string text, const std::string& token, const std::string& value) {
    const std::size_t at = text.find(token);
    if (at != std::string::npos) text.replace(at, token.size(), value);
    return text;
}

}  // namespace Grimhollow::Gameplay::MissionTasks
