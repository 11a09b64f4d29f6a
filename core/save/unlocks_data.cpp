/*
 * Keeps the list of earned unlocks and the GUID-to-index lookup in step. After a load the lookup
 * is rebuilt from the list, and only then can Init attach the configs, since it finds entries
 * through that lookup. Adding an unlock appends to both, so the stored indices hold as long as
 * entries are neither removed nor reordered.
 */
#include "core/save/unlocks_data.h"

#include "engine/object/debug.h"

namespace Grimhollow::Save {

void UnlocksData::OnAfterDeserialize() {
    lookup.clear();
    std::vector<UnlockDataEntry> unique;
    for (const UnlockDataEntry& entry : unlockDataEntries) {
        // The index is the size before the push: for GUIDs A, B, A the lookup ends with A at 0 and
        // B at 1, and the second A is dropped.
        if (lookup.try_emplace(entry.Guid(), unique.size()).second) {
            unique.push_back(entry);
        } else {
            Smeltry::Debug::LogWarning("Dropping a second unlock data entry for GUID " + entry.Guid());
        }
    }
    unlockDataEntries = std::move(unique);
}

void UnlocksData::Init(const std::vector<Config::UnlockConfig*>& unlockConfigs) {
    for (Config::UnlockConfig* config : unlockConfigs) {
        if (config == nullptr) continue;
        if (UnlockDataEntry* entry = TryGetUnlockDataEntry(config->Guid())) entry->SetConfig(config);
    }
}

void UnlocksData::AddUnlock(Config::UnlockConfig& config, UnlockSource source,
                            const std::string& relatedGuid) {
    if (HasUnlock(config)) return;
    UnlockDataEntry entry(config.Guid(), source);
    if (source == UnlockSource::Task) entry.taskGuid = relatedGuid;
    if (source == UnlockSource::AchievementTicks) entry.missionGuid = relatedGuid;
    entry.SetConfig(&config);
    // Must come before the push_back, while size() is still the new entry's index.
    lookup.emplace(config.Guid(), unlockDataEntries.size());
    unlockDataEntries.push_back(std::move(entry));
}

std::vector<UnlockDataEntry*> UnlocksData::UnprocessedUnlocks() {
    std::vector<UnlockDataEntry*> out;
    for (UnlockDataEntry& entry : unlockDataEntries) {
        if (!entry.HasBeenProcessed()) out.push_back(&entry);
    }
    return out;
}

UnlockDataEntry* UnlocksData::TryGetUnlockDataEntry(const std::string& guid) {
    const auto it = lookup.find(guid);
    return it == lookup.end() ? nullptr : &unlockDataEntries[it->second];
}

}  // namespace Grimhollow::Save
