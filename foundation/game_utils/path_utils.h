#pragma once

#include <string>

namespace Grimhollow::Utils {

struct PathUtils {
    static constexpr const char* RESOURCES = "Resources/";

    // The resource name inside a path that passes through a Resources folder: the part after the
    // first "Resources/", without its extension ("Assets/Game/Resources/Materials/Skin.mat" gives
    // "Materials/Skin"). False, and an empty result, for any other path. A name without an extension
    // is taken whole.
    static bool ToLoadableResourcePath(const std::string& sourcePath, std::string& result);
};

}  // namespace Grimhollow::Utils
