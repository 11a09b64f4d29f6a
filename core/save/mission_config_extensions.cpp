/*
 * Answers questions about a mission's best time by looking up its entry in the current save by
 * GUID and comparing the stored time with the mission's target and rank times. Nothing is cached
 * or changed, so each answer reflects the save at the time of the call. A SaveGameData instance
 * must exist before any query that reaches the save.
 */
#include "core/save/mission_config_extensions.h"

#include "core/save/save_game_data.h"

namespace Grimhollow::Utils {

namespace {
const Save::MissionDataEntry* EntryOf(const Config::MissionConfig& mission) {
    // as_const picks the read-only overload of the lookup, so a query cannot alter the entry.
    return std::as_const(Save::SaveGameData::Instance()->MissionData())
        .TryGetMissionDataEntry(mission.Guid());
}
}  // namespace

float MissionConfigExtensions::GetUserPersonalBest(const Config::MissionConfig& mission) {
    const Save::MissionDataEntry* entry = EntryOf(mission);
    return entry != nullptr ? entry->BestTime().FinalTime() : -1.0f;
}

bool MissionConfigExtensions::DoesUserHavePersonalBest(const Config::MissionConfig& mission) {
    // Above zero rules out both empty cases: -1 without an entry, and 0 for an entry that has no
    // timed run yet.
    return GetUserPersonalBest(mission) > 0.0f;
}

bool MissionConfigExtensions::TryGetUserPersonalBest(const Config::MissionConfig& mission, float& best) {
    // best is written even when the answer is false, and then holds -1 or 0.
    best = GetUserPersonalBest(mission);
    return best > 0.0f;
}

bool MissionConfigExtensions::HasUserAchievedMissionTargetTime(const Config::MissionConfig& mission) {
    const float best = GetUserPersonalBest(mission);
    // Strictly below: with a target of 120, a best of exactly 120 does not count.
    return best > 0.0f && best < mission.GetMissionTargetTime();
}

float MissionConfigExtensions::GetTargetTimeForUser(const Config::MissionConfig& mission) {
    const float target = mission.GetMissionTargetTime();
    if (target <= 0.0f) return 0.0f;
    const Save::MissionDataEntry* entry = EntryOf(mission);
    if (entry == nullptr) return target;
    const float best = entry->BestTime().FinalTime();
    // Without a best, or with one that only equals the target, the target itself is still the
    // goal.
    if (best >= target || best <= 0.0f) return target;
    const Config::MissionRankConfig& ranks = mission.MissionRankConfig();
    if (ranks.rankTimes.empty()) return best;
    const Config::MissionRank rank = ranks.GetMissionRankForTime(best);
    // Rank A already returns the player's own best, so the S time is not offered as a goal. Below
    // that the next rank sets it: with A at 110, a best of 115 is rank B and gives 110.
    if (rank == Config::MissionRank::ARank || rank == Config::MissionRank::SRank) return best;
    return ranks.GetTimeForRank(Config::MissionRankExtensions::NextRank(rank));
}

}  // namespace Grimhollow::Utils
