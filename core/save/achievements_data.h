#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "core/config/achievement.h"
#include "engine/async/task.h"
#include "engine/object/lifetime_token.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Save {

class AchievementDataEntry {
  public:
    AchievementDataEntry() = default;
    explicit AchievementDataEntry(Config::AchievementType type) : achievementType(type) {}
    Config::AchievementType AchievementType() const { return achievementType; }
    bool IsCompleted() const { return isCompleted; }
    bool IsPosted() const { return isPosted; }
    // The achievement's configuration, which lives as long as the content library.
    const Config::Achievement* Config() const { return config; }
    void SetAchievement(const Config::Achievement* achievement) { config = achievement; }
    void Complete() { isCompleted = true; }
    void Post() { isPosted = true; }
    static void Describe(Smeltry::TypeBuilder<AchievementDataEntry>& t) {
        t.Field("achievementType", &AchievementDataEntry::achievementType);
        t.Field("isCompleted", &AchievementDataEntry::isCompleted);
        t.Field("isPosted", &AchievementDataEntry::isPosted);
    }

  private:
    Config::AchievementType achievementType = Config::AchievementType::HeadshotKill1;
    bool isCompleted = false;
    bool isPosted = false;
    const Config::Achievement* config = nullptr;
};

// Completed and posted flags per platform achievement.
class AchievementsData {
  public:
    AchievementsData() = default;
    AchievementsData(AchievementsData&&) noexcept = default;
    AchievementsData& operator=(AchievementsData&&) noexcept = default;

    // Also offers every completed, unposted achievement to the platform again.
    void Init(const std::vector<const Config::Achievement*>& achievements);
    AchievementDataEntry* TryGetAchievementDataEntry(Config::AchievementType type);
    bool TryGetAchievementDataEntry(Config::AchievementType type, AchievementDataEntry*& entry) {
        entry = TryGetAchievementDataEntry(type);
        return entry != nullptr;
    }
    const std::vector<AchievementDataEntry>& AchievementsDataEntries() const {
        return achievementsDataEntries;
    }
    // Fire and forget: marks the entry posted when the platform answers that it was just unlocked.
    void TryPostAchievement(const AchievementDataEntry& entry);

    void OnAfterDeserialize();
    static void Describe(Smeltry::TypeBuilder<AchievementsData>& t) {
        t.Field("achievementsDataEntries", &AchievementsData::achievementsDataEntries);
    }

  private:
    Smeltry::Task<> PostAsync(Config::AchievementType type, std::string apiName);

    std::vector<AchievementDataEntry> achievementsDataEntries;
    std::unordered_map<int, std::size_t> lookup;
    // Postings in flight only touch this record while it is the live one: a new game replaces it,
    // which ends the token's lifetime.
    Smeltry::LifetimeToken lifetime;
};

}  // namespace Grimhollow::Save
