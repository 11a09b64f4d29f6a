#include "engine/render/quality_settings.h"

#include <algorithm>

namespace Smeltry {

namespace {
struct State {
    std::vector<std::string> names{"Quest", "Quest2", "PC"};
    int level = 0;
};
State& Get() {
    static State state;
    return state;
}
}  // namespace

const std::vector<std::string>& QualitySettings::names() { return Get().names; }

void QualitySettings::SetNames(std::vector<std::string> names) {
    Get().names = std::move(names);
    SetQualityLevel(Get().level);
}

int QualitySettings::GetQualityLevel() { return Get().level; }

void QualitySettings::SetQualityLevel(int index) {
    const int last = static_cast<int>(Get().names.size()) - 1;
    Get().level = std::clamp(index, 0, std::max(last, 0));
}

}  // namespace Smeltry
