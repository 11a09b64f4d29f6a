#pragma once

namespace Grimhollow::Config {

// The ids of the guns; gun definitions, saves and loadouts name guns by them.
struct GunIDs {
    static constexpr int W1911 = 1;
    static constexpr int DOUBLE_MAD = 2;
    static constexpr int ZIPPY = 3;
    static constexpr int HUNTER_Z = 4;
    static constexpr int B250 = 5;
    static constexpr int B90 = 6;
    static constexpr int VANILLI_M4 = 7;
};

}  // namespace Grimhollow::Config
