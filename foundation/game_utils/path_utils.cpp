#include "foundation/game_utils/path_utils.h"

namespace Grimhollow::Utils {

bool PathUtils::ToLoadableResourcePath(const std::string& sourcePath, std::string& result) {
    result.clear();
    const std::string marker = RESOURCES;
    const std::size_t at = sourcePath.find(marker);
    if (at == std::string::npos) return false;
    std::string rest = sourcePath.substr(at + marker.size());
    const std::size_t dot = rest.rfind('.');
    const std::size_t slash = rest.rfind('/');
    // Only a dot in the file's own name starts an extension.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) rest.resize(dot);
    result = std::move(rest);
    return true;
}

}  // namespace Grimhollow::Utils
