#pragma once

#include <string>
#include <vector>

namespace Smeltry {

// The quality levels the build offers, by index, and the one in use.
class QualitySettings {
  public:
    static const std::vector<std::string>& names();
    static void SetNames(std::vector<std::string> names);
    static int GetQualityLevel();
    // Out-of-range indices are clamped to the levels there are.
    static void SetQualityLevel(int index);
};

}  // namespace Smeltry
