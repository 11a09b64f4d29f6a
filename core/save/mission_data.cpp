/*
 * Keeps each mission's progress: a finished run goes into NotifyCompletion, which updates best
 * time, splits and rank, and the special achievements together can earn a skin. MissionData stores
 * the entries in a vector and finds them through a map from GUID to index, so each change to the
 * vector's order or size must be followed in the map. BuildDictionary does this after loading, and
 * Init then matches the entries with the mission configurations, adding and removing as needed.
 * The totals at the end only read the entries.
 */
#include "core/save/mission_data.h"

#include "core/config/unlock_config.h"
#include "core/save/save_game_data.h"
#include "engine/object/debug.h"
#include "engine/object/formatting.h"

namespace Grimhollow::Save {

int MissionTime::RecordCheckpoint(float time) {
    checkpoints.push_back(time);
    // The new split is last, so its index is the size less one: 0 for the first.
    return static_cast<int>(checkpoints.size()) - 1;
}

std::string MissionTime::ToString() const {
    return Smeltry::Formatting::RoundTrip(finalTime);
}

void MissionDataEntry::Unlock() {
    // The flags are set before the event, so a listener already sees the mission as open and new.
    isUnlocked = true;
    isNew = true;
    OnUnlocked.Invoke();
}

void MissionDataEntry::NotifyCompletion(const MissionTime& run) {
    // A run without a final time never replaces a real best: it would wipe the player's record.
    const bool runIsValid = run.FinalTime() > 0.0f;
    // A first valid run always counts, since a stored time of 0 means there is no best yet. After
    // that only a strictly faster run replaces it; an equal time keeps the old record.
    if (runIsValid && (bestTime.FinalTime() <= 0.0f || bestTime.FinalTime() > run.FinalTime())) {
        // Takes over the whole run, splits included, so that the splits belong to the final time
        // beside them.
        bestTime = run;
        const Config::MissionConfig* mission = config.Get();
        // Without rank times there is nothing to compare with, and the rank stays as it was.
        if (mission != nullptr && !mission->MissionRankConfig().rankTimes.empty()) {
            missionRank = mission->MissionRankConfig().GetMissionRankForTime(run.FinalTime());
        }
    } else if (bestTime.Checkpoints().empty()) {
        // A slower run can still supply splits when the best has none. With a best of 200 and no
        // splits, a run of 250 with splits 40 and 80 leaves 200 in place and adds both.
        for (const float split : run.Checkpoints()) bestTime.Checkpoints().push_back(split);
    }
    // Set for each finished run, even one without a valid time.
    isCompleted = true;
}

void MissionDataEntry::CompleteWithW1911() {
    completedWithW1911 = true;
    CheckAllTicks();
}

void MissionDataEntry::CompleteWithNoHandgun() {
    completedWithNoHandgun = true;
    CheckAllTicks();
}

void MissionDataEntry::CompleteNoMiss() {
    completedNoMiss = true;
    CheckAllTicks();
}

void MissionDataEntry::AchieveRankAHardMode() {
    achievedARankHardMode = true;
    CheckAllTicks();
}

void MissionDataEntry::CheckAllTicks() {
    // Runs after each tick, so the order in which the four are earned does not matter; the last
    // one gets past this line.
    if (!(completedWithW1911 && completedWithNoHandgun && completedNoMiss && achievedARankHardMode)) return;
    const Config::MissionConfig* mission = config.Get();
    if (mission == nullptr) return;
    // The cast gives null both when no skin is set and when the reference is to another type, so
    // one check covers both.
    auto* unlock = dynamic_cast<Config::UnlockConfig*>(mission->SkinUnlockedOnFullTicked().Get());
    if (unlock == nullptr) return;
    UnlocksData& unlocks = SaveGameData::Instance()->UnlocksData();
    // Earning a tick again comes back here, and the HasUnlock test keeps the skin from being added
    // twice. The GUID records which mission granted it.
    if (!unlocks.HasUnlock(*unlock)) unlocks.AddUnlock(*unlock, UnlockSource::AchievementTicks, guid);
}

void MissionDataEntry::UpdateMissionRank() {
    if (const Config::MissionConfig* mission = config.Get()) {
        missionRank = mission->MissionRankConfig().GetMissionRankForTime(bestTime.FinalTime());
    }
}

void MissionDataEntry::ValidateCheckpointVersion(unsigned int version) {
    // An equal or lower version changes nothing. A higher one drops the splits, which were
    // measured on an older checkpoint layout, but keeps the final time.
    if (checkpointVersion >= version) return;
    checkpointVersion = version;
    bestTime.Checkpoints().clear();
}

MissionDataEntry* MissionData::TryGetMissionDataEntry(const std::string& guid) {
    const auto it = missionDataDictionary.find(guid);
    // The pointer goes into the vector, so it dangles once the vector reallocates or erases before
    // it.
    return it == missionDataDictionary.end() ? nullptr : &missionDataEntries[it->second];
}

const MissionDataEntry* MissionData::TryGetMissionDataEntry(const std::string& guid) const {
    const auto it = missionDataDictionary.find(guid);
    return it == missionDataDictionary.end() ? nullptr : &missionDataEntries[it->second];
}

void MissionData::BuildDictionary() {
    missionDataDictionary.clear();
    std::vector<MissionDataEntry> unique;
    unique.reserve(missionDataEntries.size());
    for (MissionDataEntry& entry : missionDataEntries) {
        // A second entry for one mission would shadow the first; the first is the one kept.
        if (missionDataDictionary.try_emplace(entry.Guid(), unique.size()).second) {
            unique.push_back(std::move(entry));
        } else {
            Smeltry::Debug::LogWarning("Dropping a second mission data entry for GUID " + entry.Guid());
        }
    }
    missionDataEntries = std::move(unique);
}

void MissionData::Init(const std::vector<Config::MissionConfig*>& missionConfigs) {
    // Clearing all references first turns null into a mark: whatever is still null after the loop
    // has no mission in the list.
    for (MissionDataEntry& entry : missionDataEntries) entry.SetConfig(nullptr);
    for (Config::MissionConfig* mission : missionConfigs) {
        if (mission == nullptr) continue;
        MissionDataEntry* entry = TryGetMissionDataEntry(mission->Guid());
        if (entry == nullptr) {
            // The index is taken before the append, when the size equals the new entry's position.
            // A mission listed twice then finds this entry instead of adding another.
            missionDataDictionary.emplace(mission->Guid(), missionDataEntries.size());
            missionDataEntries.emplace_back(mission->Guid());
            entry = &missionDataEntries.back();
            // Only new entries are unlocked by strategy; a loaded entry keeps its saved state.
            if (mission->UnlockStrategy() == Config::UnlockStrategy::StartsUnlocked) entry->Unlock();
        }
        // The checkpoint version is not taken here: a new entry starts at 0, and the mission clock
        // checks the stored splits against the mission's layout when it asks for the best run.
        entry->SetConfig(mission);
        // The rank is derived again from the saved best, so changed rank times take effect on old
        // saves.
        if (entry->IsCompleted()) entry->UpdateMissionRank();
    }
    // Going backwards, an erase shifts only entries that were already checked. The index is
    // decremented in the condition because an unsigned i >= 0 test would not end.
    for (std::size_t i = missionDataEntries.size(); i-- > 0;) {
        if (missionDataEntries[i].Config() != nullptr) continue;
        Smeltry::Debug::LogError("Removing mission data entry for GUID " + missionDataEntries[i].Guid() +
                                 ". No corresponding MissionConfig.");
        missionDataEntries.erase(missionDataEntries.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Erasing moved later entries down, so the old indices are void and the map is built anew.
    missionDataDictionary.clear();
    for (std::size_t i = 0; i < missionDataEntries.size(); ++i) {
        missionDataDictionary.emplace(missionDataEntries[i].Guid(), i);
    }
}

namespace {
bool IsStory(const MissionDataEntry& entry) {
    const Config::MissionConfig* mission = entry.Config();
    return mission != nullptr && mission->IsMainStory() && !mission->IsTutorial();
}
}  // namespace

// Takes the getter to test as a member pointer, so the four achievements share one loop. With no
// story mission at all the answer is true.
bool MissionData::AllStory(bool (MissionDataEntry::*tick)() const) const {
    for (const MissionDataEntry& entry : missionDataEntries) {
        if (IsStory(entry) && !(entry.*tick)()) return false;
    }
    return true;
}

int MissionData::CountStory(bool (MissionDataEntry::*tick)() const) const {
    int count = 0;
    for (const MissionDataEntry& entry : missionDataEntries) {
        if (IsStory(entry) && (entry.*tick)()) ++count;
    }
    return count;
}

bool MissionData::AreAllCompletedWithW1911() const {
    return AllStory(&MissionDataEntry::CompletedWithW1911);
}
int MissionData::GetAmountCompleteWith1911() const {
    return CountStory(&MissionDataEntry::CompletedWithW1911);
}
bool MissionData::AreAllCompletedWithNoHandgun() const {
    return AllStory(&MissionDataEntry::CompletedWithNoHandgun);
}
int MissionData::GetAmountCompletedNoHandgun() const {
    return CountStory(&MissionDataEntry::CompletedWithNoHandgun);
}
bool MissionData::AreAllCompletedNoMiss() const {
    return AllStory(&MissionDataEntry::CompletedNoMiss);
}
int MissionData::GetAmountCompletedNoMiss() const {
    return CountStory(&MissionDataEntry::CompletedNoMiss);
}
bool MissionData::HasAchievedAllRankAsHardMode() const {
    return AllStory(&MissionDataEntry::AchievedARankHardMode);
}
int MissionData::GetAmountRankAsHard() const {
    return CountStory(&MissionDataEntry::AchievedARankHardMode);
}

int MissionData::GetNumberOfMissions() const {
    int count = 0;
    for (const MissionDataEntry& entry : missionDataEntries) {
        // An entry without a configuration counts here but not as a story mission, as its kind is
        // unknown.
        if (entry.Config() == nullptr || !entry.Config()->IsTutorial()) ++count;
    }
    return count;
}

int MissionData::GetNumberOfStoryMissions() const {
    int count = 0;
    for (const MissionDataEntry& entry : missionDataEntries) count += IsStory(entry) ? 1 : 0;
    return count;
}

}  // namespace Grimhollow::Save
