/*
 * Binds a mission's fields to their data names and answers three questions about it: its target
 * time, its flags and its scenes for a quality tier. The scene lookup turns the list of phase
 * configurations into a table on the first call and reuses it afterwards, so later changes to
 * phasesConfigs have no effect once a call has built it.
 */
#include "core/config/mission_config.h"

#include <array>

#include <fmt/format.h>

#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"
#include "foundation/guid_reference/guid_reference_component.h"
#include "scoring/tasks/time_trial_mission_task.h"

namespace Grimhollow::Config {

namespace {

using Levels = Utils::QualityConfig::Levels;

// Only these tiers enter the table; other bits in a configuration's quality setting are ignored.
constexpr std::array<Levels, 3> kQualityLevels{Levels::Quest, Levels::Quest2, Levels::PC};

std::string LevelName(Levels level) {
    return Smeltry::TypeRegistry::Instance().EnumName(level);
}

}  // namespace

// Gives a mission created in code its own identity; loading a file replaces it through the "guid"
// field.
MissionConfig::MissionConfig() : guid(Utils::GuidReference::NewGuid()) {}

void MissionConfig::Describe(Smeltry::TypeBuilder<MissionConfig>& t) {
    t.Field("guid", &MissionConfig::guid);
    t.Field("missionTournamentId", &MissionConfig::missionTournamentId);
    t.Field("missionNoobFlags", &MissionConfig::missionNoobFlags);
    t.Field("displayName", &MissionConfig::displayName);
    t.Field("addressText", &MissionConfig::addressText);
    t.Field("missionPreviewSprite", &MissionConfig::missionPreviewSprite);
    t.Field("lockedMissionPreviewSprite", &MissionConfig::lockedMissionPreviewSprite);
    t.Field("isTutorial", &MissionConfig::isTutorial);
    t.Field("isInvitational", &MissionConfig::isInvitational);
    t.Field("isMainStory", &MissionConfig::isMainStory);
    t.Field("shouldIncreaseOnboardingStateOnCompletion",
            &MissionConfig::shouldIncreaseOnboardingStateOnCompletion);
    t.Field("stateRequiredToAdvance", &MissionConfig::stateRequiredToAdvance);
    t.Field("skinUnlockedOnFullTicked", &MissionConfig::skinUnlockedOnFullTicked);
    t.Field("leaderboardApiName", &MissionConfig::leaderboardApiName);
    t.Field("eventLeaderboardApiName", &MissionConfig::eventLeaderboardApiName);
    t.Field("levelMusicState", &MissionConfig::levelMusicState);
    t.Field("firstNodeMusicState", &MissionConfig::firstNodeMusicState);
    t.Field("deathNodeMusicState", &MissionConfig::deathNodeMusicState);
    t.Field("quitMissionMusicState", &MissionConfig::quitMissionMusicState);
    t.Field("loadedAudioBanks", &MissionConfig::loadedAudioBanks);
    t.Field("phasesConfigs", &MissionConfig::phasesConfigs);
    t.Field("missionTasks", &MissionConfig::missionTasks);
    t.Field("unlockStrategy", &MissionConfig::unlockStrategy);
    t.Field("missionRankConfig", &MissionConfig::missionRankConfig);
    t.Field("enforceLoadout", &MissionConfig::enforceLoadout);
    t.Field("overrideLoadout", &MissionConfig::overrideLoadout);
    t.Field("missionGameplayDialogue", &MissionConfig::missionGameplayDialogue);
    t.Field("canPlayTriggerDialogue", &MissionConfig::canPlayTriggerDialogue);
    t.Field("checkpointVersion", &MissionConfig::checkpointVersion);
}

float MissionConfig::GetMissionTargetTime() const {
    for (const auto& task : missionTasks) {
        // The cast yields null for other kinds of task and for an empty pointer, so both are
        // skipped. The targetTime field plays no part in the result.
        if (auto* timeTrial = dynamic_cast<const Gameplay::MissionTasks::TimeTrialMissionTask*>(task.get())) {
            return timeTrial->TimeLimit();
        }
    }
    return 0;
}

bool MissionConfig::HasNoobFlag(NoobFlags flags) const {
    const auto bits = static_cast<std::int32_t>(flags);
    // Comparing with `bits` demands all the flags: a mission with 1 asked for 3 gives 1, not 3, so
    // the answer is false. Asking for no bits is true.
    return (static_cast<std::int32_t>(missionNoobFlags) & bits) == bits;
}

const MissionConfig::SceneConfigs& MissionConfig::GetPhasesByQuality(Levels activeLevel) {
    if (!phases) {
        // Built aside and kept only when whole, so a conflict fails every call, not just the first.
        std::map<Levels, SceneConfigs> built;
        for (const PhasesConfig& config : phasesConfigs) {
            for (Levels level : kQualityLevels) {
                const auto bit = static_cast<std::int32_t>(level);
                // The setting is a bit mask, so one configuration can serve several tiers.
                if ((static_cast<std::int32_t>(config.qualitySetting) & bit) == 0) continue;
                // Configurations for Quest|Quest2 and Quest2|PC collide on Quest2, and the call
                // fails even if the caller asked for PC.
                if (built.contains(level)) {
                    throw Smeltry::InvalidOperationException(fmt::format(
                        "Scene Quality Conflict: {0} is assigned to multiple phases.", LevelName(level)));
                }
                built.emplace(level, config.sceneConfigs);
            }
        }
        phases = std::move(built);
    }
    auto it = phases->find(activeLevel);
    if (it == phases->end()) {
        throw Smeltry::KeyNotFoundException(
            fmt::format("The given key '{0}' was not present in the dictionary.", LevelName(activeLevel)));
    }
    // The reference points into the cached table, so it must not outlive this mission.
    return it->second;
}

}  // namespace Grimhollow::Config
