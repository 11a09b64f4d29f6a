#include "engine/render/quality_settings.h"

#include <algorithm>

namespace Smeltry {

namespace {
struct LevelSettings {
    SkinWeights skinWeights = SkinWeights::TwoBones;
};
struct State {
    std::vector<std::string> names{"Quest", "Quest2", "PC"};
    std::vector<LevelSettings> levels = std::vector<LevelSettings>(3);
    int level = 0;
    AnisotropicFiltering anisotropicFiltering = AnisotropicFiltering::Enable;
};
State& Get() {
    static State state;
    return state;
}
}  // namespace

const std::vector<std::string>& QualitySettings::names() {
    return Get().names;
}

void QualitySettings::SetNames(std::vector<std::string> names) {
    auto& st = Get();
    st.names = std::move(names);
    // An empty list still leaves level 0 to read settings from.
    st.levels.resize(std::max<std::size_t>(st.names.size(), 1));
    SetQualityLevel(st.level);
}

int QualitySettings::GetQualityLevel() {
    return Get().level;
}

void QualitySettings::SetQualityLevel(int index) {
    const int last = static_cast<int>(Get().names.size()) - 1;
    Get().level = std::clamp(index, 0, std::max(last, 0));
}

SkinWeights QualitySettings::skinWeights() {
    auto& st = Get();
    return st.levels[static_cast<std::size_t>(st.level)].skinWeights;
}

void QualitySettings::SetSkinWeights(SkinWeights weights) {
    auto& st = Get();
    st.levels[static_cast<std::size_t>(st.level)].skinWeights = weights;
}

AnisotropicFiltering QualitySettings::anisotropicFiltering() {
    return Get().anisotropicFiltering;
}

void QualitySettings::SetAnisotropicFiltering(AnisotropicFiltering mode) {
    Get().anisotropicFiltering = mode;
}

void QualitySettings::Reset() {
    Get() = State{};
}

}  // namespace Smeltry
