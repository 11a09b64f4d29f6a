/*
 * Describes the fields mission tasks share and turns their English reward texts into the player's
 * language. Both reward getters look texts up under the "Menus/" prefix, except that a short
 * reward holding the level word is patched in place.
 */
#include "core/config/abstract_mission_task.h"

#include "core/config/unlock_config.h"
#include "engine/reflect/type_registry.h"
#include "foundation/game_utils/localization_utils.h"
#include "foundation/guid_reference/guid_reference_component.h"

namespace Grimhollow::Gameplay::MissionTasks {

namespace {
constexpr const char* kLevelWord = "Level";
}

AbstractMissionTask::AbstractMissionTask() : guid(Utils::GuidReference::NewGuid()) {}

void AbstractMissionTask::Describe(Smeltry::TypeBuilder<AbstractMissionTask>& t) {
    t.Field("guid", &AbstractMissionTask::guid);
    t.Field("npc", &AbstractMissionTask::npc);
    t.Field("rewardTextShort", &AbstractMissionTask::rewardTextShort);
    t.Field("rewardTextLong", &AbstractMissionTask::rewardTextLong);
    t.Field("unlockConfig", &AbstractMissionTask::unlockConfig);
}

Config::UnlockConfig* AbstractMissionTask::UnlockConfig() const {
    // The reference is held as a plain asset, so an empty one or an asset of another kind comes
    // back as null.
    return dynamic_cast<Config::UnlockConfig*>(unlockConfig.Get());
}

std::string AbstractMissionTask::GetRewardShort() const {
    // The match is case-sensitive and takes the word anywhere, even inside a longer one.
    if (rewardTextShort.find(kLevelWord) == std::string::npos) return Translate(rewardTextShort);
    const std::string level = Utils::LocalizationUtils::GetTranslation("Menus/Level", false);
    std::string text = rewardTextShort;
    // Each search resumes after the inserted translation. With "Niveau", "Level 5" becomes "Niveau
    // 5"; a translation that itself holds "Level" would otherwise be replaced forever.
    for (std::size_t at = text.find(kLevelWord); at != std::string::npos;
         at = text.find(kLevelWord, at + level.size())) {
        text.replace(at, std::char_traits<char>::length(kLevelWord), level);
    }
    return text;
}

std::string AbstractMissionTask::GetRewardLong() const {
    return Translate(rewardTextLong);
}

std::string AbstractMissionTask::ColorKeyInfo(const std::string& text) {
    return "<color=#EECB31>" + text + "</color>";
}

std::string AbstractMissionTask::Translate(const std::string& englishText) {
    return Utils::LocalizationUtils::GetTranslation("Menus/" + englishText, false);
}

}  // namespace Grimhollow::Gameplay::MissionTasks
