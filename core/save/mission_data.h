/*
 * Holds the saved progress of missions in three layers: the times of a run, the entry of one
 * mission with its flags, rank and best run, and the collection that finds entries by GUID. The
 * Describe functions name the fields that are saved; the lookup map and the link to the mission
 * configuration are left out and must be restored after loading. That happens in two steps,
 * OnAfterDeserialize for the map and Init for the links.
 */
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "core/config/mission_config.h"
#include "core/config/mission_rank.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Save {

// A finished run's times in seconds: the final time (0 = none) and one split per checkpoint.
class MissionTime {
  public:
    float FinalTime() const { return finalTime; }
    const std::vector<float>& Checkpoints() const { return checkpoints; }
    // The writable overload lets an entry add missing splits to its best run or clear outdated
    // ones without touching the final time.
    std::vector<float>& Checkpoints() { return checkpoints; }
    // Tells a timed run from an empty one; zero and negative times are both invalid.
    bool IsValid() const { return finalTime > 0.0f; }
    // Appends the split and answers its index.
    int RecordCheckpoint(float time);
    void RecordFinalTime(float time) { finalTime = time; }
    std::string ToString() const;
    // These names are the keys in the save, so renaming one means existing saves no longer match
    // it.
    static void Describe(Smeltry::TypeBuilder<MissionTime>& t) {
        t.Field("finalTime", &MissionTime::finalTime);
        t.Field("checkpoints", &MissionTime::checkpoints);
    }

  private:
    float finalTime = 0.0f;
    std::vector<float> checkpoints;
};

// One mission's record. The flags only go up through the methods here, except isNew, which playing
// the mission clears. The GUID ties the record to its mission across saves, while the
// configuration pointer lasts for the session only.
class MissionDataEntry {
  public:
    MissionDataEntry() = default;
    explicit MissionDataEntry(std::string missionGuid) : guid(std::move(missionGuid)) {}

    const std::string& Guid() const { return guid; }
    bool IsUnlocked() const { return isUnlocked; }
    bool IsNew() const { return isNew; }
    bool IsCompleted() const { return isCompleted; }
    bool CompletedWithW1911() const { return completedWithW1911; }
    bool CompletedWithNoHandgun() const { return completedWithNoHandgun; }
    bool CompletedNoMiss() const { return completedNoMiss; }
    bool AchievedARankHardMode() const { return achievedARankHardMode; }
    const std::string& EntryNode() const { return entryNode; }
    // Takes the string by value and moves it, so a temporary is not copied.
    void SetEntryNode(std::string node) { entryNode = std::move(node); }
    const MissionTime& BestTime() const { return bestTime; }
    unsigned int CheckpointVersion() const { return checkpointVersion; }
    Config::MissionRank MissionRank() const { return missionRank; }
    // Null until Init has matched the entry with a mission, so callers must check it.
    Config::MissionConfig* Config() const { return config.Get(); }
    void SetConfig(Config::MissionConfig* mission) { config = Smeltry::Ref<Config::MissionConfig>(mission); }

    void Unlock();
    // Clears only the marker for a newly unlocked mission; completion is recorded separately by
    // NotifyCompletion.
    void MissionPlayed() { isNew = false; }
    void NotifyCompletion(const MissionTime& run);
    void CompleteWithW1911();
    void CompleteWithNoHandgun();
    void CompleteNoMiss();
    void AchieveRankAHardMode();
    void UpdateMissionRank();
    bool HasRankOrAbove(Config::MissionRank rank) const {
        // Relies on the enum running from worst to best, so that a better rank has the higher
        // number. Reordering its values would break this test.
        return static_cast<int>(missionRank) >= static_cast<int>(rank);
    }
    void ValidateCheckpointVersion(unsigned int version);

    Smeltry::Event<> OnUnlocked;

    // config is missing here on purpose: it points to a loaded asset, and Init sets it again from
    // the GUID.
    static void Describe(Smeltry::TypeBuilder<MissionDataEntry>& t) {
        t.Field("guid", &MissionDataEntry::guid);
        t.Field("isUnlocked", &MissionDataEntry::isUnlocked);
        t.Field("isNew", &MissionDataEntry::isNew);
        t.Field("isCompleted", &MissionDataEntry::isCompleted);
        t.Field("completedWithW1911", &MissionDataEntry::completedWithW1911);
        t.Field("completedWithNoHandgun", &MissionDataEntry::completedWithNoHandgun);
        t.Field("completedNoMiss", &MissionDataEntry::completedNoMiss);
        t.Field("achievedARankHardMode", &MissionDataEntry::achievedARankHardMode);
        t.Field("entryNode", &MissionDataEntry::entryNode);
        t.Field("bestTime", &MissionDataEntry::bestTime);
        t.Field("checkpointVersion", &MissionDataEntry::checkpointVersion);
        t.Field("missionRank", &MissionDataEntry::missionRank);
    }

  private:
    // Grants the mission's skin once all four achievement flags are set; each method that sets one
    // of them calls it.
    void CheckAllTicks();

    std::string guid;
    bool isUnlocked = false;
    bool isNew = false;
    bool isCompleted = false;
    bool completedWithW1911 = false;
    bool completedWithNoHandgun = false;
    bool completedNoMiss = false;
    bool achievedARankHardMode = false;
    std::string entryNode;
    MissionTime bestTime;
    // Version of the checkpoint layout that the stored splits belong to. It starts at 0, so any
    // layout version above that clears splits on the first check.
    unsigned int checkpointVersion = 0;
    // The lowest rank is the default, so an unplayed mission and one without rank times both read
    // as DRank.
    Config::MissionRank missionRank = Config::MissionRank::DRank;
    Smeltry::Ref<Config::MissionConfig> config;
};

// Progress per mission, keyed by the mission's GUID.
class MissionData {
  public:
    // The entry, or null. Valid until the next Init.
    MissionDataEntry* TryGetMissionDataEntry(const std::string& guid);
    const MissionDataEntry* TryGetMissionDataEntry(const std::string& guid) const;
    // entry is overwritten in either case and is null when the answer is false.
    bool TryGetMissionDataEntry(const std::string& guid, MissionDataEntry*& entry) {
        entry = TryGetMissionDataEntry(guid);
        return entry != nullptr;
    }
    // Read-only, because adding, removing or reordering entries from outside would leave the map
    // with wrong indices.
    const std::vector<MissionDataEntry>& MissionDataEntries() const { return missionDataEntries; }
    // Must run after loading and whenever the list of missions changes. Entries whose mission is
    // not in the list are removed along with their progress, so the list has to be complete.
    void Init(const std::vector<Config::MissionConfig*>& missionConfigs);

    bool AreAllCompletedWithW1911() const;
    int GetAmountCompleteWith1911() const;
    bool AreAllCompletedWithNoHandgun() const;
    int GetAmountCompletedNoHandgun() const;
    bool AreAllCompletedNoMiss() const;
    int GetAmountCompletedNoMiss() const;
    bool HasAchievedAllRankAsHardMode() const;
    int GetAmountRankAsHard() const;
    int GetNumberOfMissions() const;
    int GetNumberOfStoryMissions() const;

    // The map is not saved, so lookups find nothing in loaded data until this has run.
    void OnAfterDeserialize() { BuildDictionary(); }
    static void Describe(Smeltry::TypeBuilder<MissionData>& t) {
        t.Field("missionDataEntries", &MissionData::missionDataEntries);
    }

  private:
    void BuildDictionary();
    bool AllStory(bool (MissionDataEntry::*tick)() const) const;
    int CountStory(bool (MissionDataEntry::*tick)() const) const;

    std::vector<MissionDataEntry> missionDataEntries;
    // GUID to position in missionDataEntries. Positions stay right when the vector grows and moves
    // its elements, where pointers would not; removing an entry does call for a rebuild.
    std::unordered_map<std::string, std::size_t> missionDataDictionary;
};

}  // namespace Grimhollow::Save
