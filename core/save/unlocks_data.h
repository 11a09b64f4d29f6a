/*
 * Holds the record of earned unlocks: a list of entries and a lookup into it by GUID. Only the
 * fields named in the Describe functions are registered, so the lookup and each entry's config
 * reference have to be restored after a load. OnAfterDeserialize restores the first, and Init must
 * follow it to restore the second.
 */
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/config/unlock_config.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Save {

// The source decides where AddUnlock puts the related GUID: Task fills taskGuid, AchievementTicks
// fills missionGuid, and for the other two it is not kept.
enum class UnlockSource : std::int32_t { Task = 0, AchievementTicks = 1, GunRangeCourse = 2, Custom = 3 };

// An earned reward, waiting to be applied and shown or already processed.
class UnlockDataEntry {
  public:
    UnlockDataEntry() = default;
    UnlockDataEntry(std::string unlockGuid, UnlockSource source)
        : guid(std::move(unlockGuid)), unlockSource(source) {}
    const std::string& Guid() const { return guid; }
    const std::string& TaskGuid() const { return taskGuid; }
    const std::string& MissionGuid() const { return missionGuid; }
    Save::UnlockSource UnlockSource() const { return unlockSource; }
    bool HasBeenProcessed() const { return hasBeenProcessed; }
    Config::UnlockConfig* UnlockConfig() const { return unlockConfig.Get(); }
    void SetConfig(Config::UnlockConfig* config) {
        unlockConfig = Smeltry::Ref<Config::UnlockConfig>(config);
    }
    // Only sets the flag, which takes the entry out of UnprocessedUnlocks; applying the reward is
    // up to the caller.
    void ProcessUnlock() { hasBeenProcessed = true; }
    static void Describe(Smeltry::TypeBuilder<UnlockDataEntry>& t) {
        t.Field("guid", &UnlockDataEntry::guid);
        t.Field("taskGuid", &UnlockDataEntry::taskGuid);
        t.Field("missionGuid", &UnlockDataEntry::missionGuid);
        t.Field("unlockSource", &UnlockDataEntry::unlockSource);
        t.Field("hasBeenProcessed", &UnlockDataEntry::hasBeenProcessed);
    }

  private:
    friend class UnlocksData;
    std::string guid;
    std::string taskGuid;
    std::string missionGuid;
    Save::UnlockSource unlockSource = Save::UnlockSource::Task;
    bool hasBeenProcessed = false;
    // Not described, so a loaded entry has no config until Init is given one with the same GUID.
    Smeltry::Ref<Config::UnlockConfig> unlockConfig;
};

// Earned unlocks by GUID, recorded once each for the lifetime of the save.
class UnlocksData {
  public:
    void Init(const std::vector<Config::UnlockConfig*>& unlockConfigs);
    bool HasUnlock(const Config::UnlockConfig& config) const { return lookup.contains(config.Guid()); }
    void AddUnlock(Config::UnlockConfig& config, UnlockSource source, const std::string& relatedGuid);
    // The entries not yet processed, in list order; valid until an unlock is added.
    std::vector<UnlockDataEntry*> UnprocessedUnlocks();
    // Null for an unknown GUID. The pointer leads into the vector, so it must not be held across
    // AddUnlock or OnAfterDeserialize.
    UnlockDataEntry* TryGetUnlockDataEntry(const std::string& guid);
    const std::vector<UnlockDataEntry>& UnlockDataEntries() const { return unlockDataEntries; }
    bool HasBypassedUnlock() const { return hasBypassedUnlock; }

    void OnAfterDeserialize();
    static void Describe(Smeltry::TypeBuilder<UnlocksData>& t) {
        t.Field("unlockDataEntries", &UnlocksData::unlockDataEntries);
        t.Field("hasBypassedUnlock", &UnlocksData::hasBypassedUnlock);
    }

  private:
    std::vector<UnlockDataEntry> unlockDataEntries;
    // Kept as read and written back; nothing in the game sets it.
    bool hasBypassedUnlock = false;
    // Holds indices rather than pointers, so it stays right when the vector grows and moves its
    // entries.
    std::unordered_map<std::string, std::size_t> lookup;
};

}  // namespace Grimhollow::Save
