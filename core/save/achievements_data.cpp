/*
 * Keeps one entry per achievement type in a vector, with `lookup` mapping the type's integer to
 * the entry's index. Loading rebuilds that index, and Init then adds missing entries, attaches
 * configurations and starts postings. After loading, entries are only appended, so indices stay
 * valid where pointers into the vector may not.
 */
#include "core/save/achievements_data.h"

#include "core/platform/achievements_api.h"
#include "engine/object/debug.h"

namespace Grimhollow::Save {

void AchievementsData::OnAfterDeserialize() {
    lookup.clear();
    std::vector<AchievementDataEntry> unique;
    for (const AchievementDataEntry& entry : achievementsDataEntries) {
        // The size before the push is the index the entry will get. Types 5, 7, 5 leave 5 at index
        // 0 and 7 at index 1; the third is dropped.
        if (lookup.try_emplace(static_cast<int>(entry.AchievementType()), unique.size()).second) {
            unique.push_back(entry);
        } else {
            Smeltry::Debug::LogWarning("Dropping a second achievement data entry for achievement " +
                                       std::to_string(static_cast<int>(entry.AchievementType())));
        }
    }
    achievementsDataEntries = std::move(unique);
}

void AchievementsData::Init(const std::vector<const Config::Achievement*>& achievements) {
    for (const Config::Achievement* achievement : achievements) {
        if (achievement == nullptr) continue;
        AchievementDataEntry* entry = TryGetAchievementDataEntry(achievement->AchievementType());
        if (entry == nullptr) {
            lookup.emplace(static_cast<int>(achievement->AchievementType()), achievementsDataEntries.size());
            achievementsDataEntries.emplace_back(achievement->AchievementType());
            // Taken after the append, which can move the vector's elements.
            entry = &achievementsDataEntries.back();
        }
        entry->SetAchievement(achievement);
    }
    // A second pass, once the configurations are attached: an entry without one has no API name to
    // post.
    for (const AchievementDataEntry& entry : achievementsDataEntries) {
        if (entry.IsCompleted() && !entry.IsPosted() && entry.Config() != nullptr) TryPostAchievement(entry);
    }
}

AchievementDataEntry* AchievementsData::TryGetAchievementDataEntry(Config::AchievementType type) {
    const auto it = lookup.find(static_cast<int>(type));
    return it == lookup.end() ? nullptr : &achievementsDataEntries[it->second];
}

void AchievementsData::TryPostAchievement(const AchievementDataEntry& entry) {
    const std::string apiName = entry.Config() != nullptr ? entry.Config()->ApiName() : std::string();
    PostAsync(entry.AchievementType(), apiName).Forget(lifetime);
}

// Type and name are passed by value and the entry is looked up again after the wait, since a
// reference to it could dangle by then.
Smeltry::Task<> AchievementsData::PostAsync(Config::AchievementType type, std::string apiName) {
    // Filed under this record's lifetime: a record replaced by a new game meanwhile never resumes.
    const bool justUnlocked = co_await Platform::AchievementsApi::UnlockAchievement(std::move(apiName));
    if (!justUnlocked) co_return;
    if (AchievementDataEntry* entry = TryGetAchievementDataEntry(type)) entry->Post();
}

}  // namespace Grimhollow::Save
