#include "engine/render/shader.h"

#include <unordered_map>

namespace Smeltry {

int Shader::PropertyToID(const std::string& name) {
    static std::unordered_map<std::string, int> ids;
    const auto [it, inserted] = ids.try_emplace(name, static_cast<int>(ids.size()) + 1);
    return it->second;
}

}  // namespace Smeltry
