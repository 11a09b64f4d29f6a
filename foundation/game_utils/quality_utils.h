#pragma once

#include <cstdint>
#include <vector>

namespace Grimhollow::Utils {

struct QualityConfig {
    // The headset quality tiers, one per engine quality level in this order (0, 1, 2). Settings that
    // differ per tier hold a mask of them.
    enum class Levels : std::int32_t { Quest = 1, Quest2 = 2, PC = 4 };
};

constexpr QualityConfig::Levels operator|(QualityConfig::Levels a, QualityConfig::Levels b) {
    return static_cast<QualityConfig::Levels>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

struct QualityUtils {
    static const std::vector<QualityConfig::Levels>& GetQualityLevels();
    // The engine's quality index of a single tier; -1 for anything else.
    static int GetIndex(QualityConfig::Levels level);
    // The tier of the engine's current quality index, looked up again only when the index changes.
    static QualityConfig::Levels GetActiveQualityLevel();
    static bool HasActiveQualityLevelSet(QualityConfig::Levels mask);
};

}  // namespace Grimhollow::Utils
