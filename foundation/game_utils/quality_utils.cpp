/*
 * Translates the engine's integer quality index into tier flags and back. The ordered list from
 * GetQualityLevels serves both directions: a position in it is an engine index, so reordering it
 * shifts GetIndex and GetActiveQualityLevel together. The last index seen and its tier sit in two
 * file-level variables that GetActiveQualityLevel updates as a pair.
 */
#include "foundation/game_utils/quality_utils.h"

#include <algorithm>

#include "engine/render/quality_settings.h"

namespace Grimhollow::Utils {

namespace {
// Agrees with the Quest tier stored below: -1 clamps to position 0 in the list.
int cachedCurrentQualityIndex = -1;
QualityConfig::Levels cachedCurrentQualityLevel = QualityConfig::Levels::Quest;
}  // namespace

const std::vector<QualityConfig::Levels>& QualityUtils::GetQualityLevels() {
    static const std::vector<QualityConfig::Levels> cachedAllQualityLevels{
        QualityConfig::Levels::Quest, QualityConfig::Levels::Quest2, QualityConfig::Levels::PC};
    return cachedAllQualityLevels;
}

int QualityUtils::GetIndex(QualityConfig::Levels level) {
    const auto& levels = GetQualityLevels();
    const auto it = std::find(levels.begin(), levels.end(), level);
    return it == levels.end() ? -1 : static_cast<int>(it - levels.begin());
}

QualityConfig::Levels QualityUtils::GetActiveQualityLevel() {
    const int index = Smeltry::QualitySettings::GetQualityLevel();
    if (index != cachedCurrentQualityIndex) {
        const auto& levels = GetQualityLevels();
        // The raw index is cached, not the clamped one: an index of 5 gives PC (position 2), and a
        // repeated 5 still counts as unchanged.
        cachedCurrentQualityIndex = index;
        cachedCurrentQualityLevel =
            levels[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(levels.size()) - 1))];
    }
    return cachedCurrentQualityLevel;
}

bool QualityUtils::HasActiveQualityLevelSet(QualityConfig::Levels mask) {
    return (static_cast<std::int32_t>(mask) & static_cast<std::int32_t>(GetActiveQualityLevel())) != 0;
}

}  // namespace Grimhollow::Utils
