/*
 * Holds the name of the one sorting layer defined here.
 */
#pragma once

namespace Grimhollow::Config {

struct SortingLayers {
    static constexpr const char* DEFAULT = "Default";
};

}  // namespace Grimhollow::Config
