/*
 * Holds the quality levels, the current index and the application-wide filtering mode in one
 * static state. Changes of level pass through the two-argument `SetQualityLevel`, which keeps the
 * index within the list, so the skin weight accessors can index `levels` unchecked.
 */
#include "engine/render/quality_settings.h"

#include <algorithm>

namespace Smeltry {

namespace {
struct LevelSettings {
    SkinWeights skinWeights = SkinWeights::TwoBones;
};
struct QualityLevelsState {
    std::vector<std::string> names{"Quest", "Quest2", "PC"};
    // One entry for each default name above; the two counts must agree.
    std::vector<LevelSettings> levels = std::vector<LevelSettings>(3);
    int level = 0;
    bool appliedExpensiveChanges = true;
    AnisotropicFiltering anisotropicFiltering = AnisotropicFiltering::Enable;
};
QualityLevelsState& Levels() {
    static QualityLevelsState state;
    return state;
}
}  // namespace

const std::vector<std::string>& QualitySettings::names() {
    return Levels().names;
}

void QualitySettings::SetNames(std::vector<std::string> names) {
    auto& st = Levels();
    st.names = std::move(names);
    // An empty list still leaves level 0 to read settings from.
    st.levels.resize(std::max<std::size_t>(st.names.size(), 1));
    // Clamps the current level to the new list: level 3 becomes 1 when two names remain. As the
    // plain setter, it also sets the expensive-changes flag to true.
    SetQualityLevel(st.level);
}

int QualitySettings::GetQualityLevel() {
    return Levels().level;
}

void QualitySettings::SetQualityLevel(int index) {
    SetQualityLevel(index, true);
}

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
    const int last = static_cast<int>(Levels().names.size()) - 1;
    // With no names `last` is -1; raising it to 0 keeps the bounds of `std::clamp` in order, as
    // reversed bounds are undefined behaviour.
    Levels().level = std::clamp(index, 0, std::max(last, 0));
    Levels().appliedExpensiveChanges = applyExpensiveChanges;
}

bool QualitySettings::lastChangeAppliedExpensiveChanges() {
    return Levels().appliedExpensiveChanges;
}

SkinWeights QualitySettings::skinWeights() {
    auto& st = Levels();
    return st.levels[static_cast<std::size_t>(st.level)].skinWeights;
}

void QualitySettings::SetSkinWeights(SkinWeights weights) {
    auto& st = Levels();
    st.levels[static_cast<std::size_t>(st.level)].skinWeights = weights;
}

AnisotropicFiltering QualitySettings::anisotropicFiltering() {
    return Levels().anisotropicFiltering;
}

void QualitySettings::SetAnisotropicFiltering(AnisotropicFiltering mode) {
    Levels().anisotropicFiltering = mode;
}

void QualitySettings::Reset() {
    Levels() = QualityLevelsState{};
}

}  // namespace Smeltry
