/*
 * Holds one achievement as plain data: which goal it is, its texts, its target and a sprite for
 * each state. Describe binds the private members to named fields, which is how configuration data
 * reaches them, and the rest of the code reads them through const getters. Nothing here tracks
 * progress or decides when an achievement is earned.
 */
#pragma once

#include <string>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/sprite.h"

namespace Grimhollow::Config {

// The values are written out and run from 0 to 31 without a gap. Inserting an entry in the middle
// would shift the numbers after it, and the test pins BestCombo2 to 10.
enum class AchievementType {
    HeadshotKill1 = 0,
    HeadshotKill2 = 1,
    HeadshotKill3 = 2,
    ProjectilesShot1 = 3,
    ProjectilesShot2 = 4,
    ProjectilesShot3 = 5,
    BlowUp1 = 6,
    BlowUp2 = 7,
    BlowUp3 = 8,
    BestCombo1 = 9,
    BestCombo2 = 10,
    BestCombo3 = 11,
    Cutscene = 12,
    DravikNotDefeated = 13,
    DravikDefeated = 14,
    CompleteAllTasks = 15,
    AllLevelsAs = 16,
    FirstS = 17,
    AllLevelsSs = 18,
    FirstRangeA = 19,
    ShootingRangeAllAs = 20,
    AllWeaponsMax = 21,
    Loot = 22,
    AllW1911 = 23,
    NoHandgun = 24,
    KillEveryone = 25,
    NoMiss = 26,
    AllAsHardMode = 27,
    InvitationalTrophies = 28,
    InvitationalA = 29,
    InvitationalS = 30,
    AllAchievements = 31,
};

// One achievement of the achievements configuration.
class Achievement {
    SMELTRY_TYPE(Achievement, void)

  public:
    // The getter has the same name as the enum and hides it inside the class, so the type needs
    // its Config:: prefix here and at the member below.
    Config::AchievementType AchievementType() const { return achievementType; }
    const std::string& Name() const { return name; }
    const std::string& Description() const { return description; }
    const std::string& DescriptionLocalizationId() const { return descriptionLocalizationId; }
    // The target count or value, shown as progress.
    float Value() const { return value; }
    // The achievement's name on the headset platform's service.
    const std::string& ApiName() const { return apiName; }
    const Smeltry::Ref<Smeltry::Sprite>& CompletedSprite() const { return completedSprite; }
    const Smeltry::Ref<Smeltry::Sprite>& UncompletedSprite() const { return uncompletedSprite; }

    // These strings are the keys the configuration data uses. Renaming a member is harmless, but
    // changing a string cuts off the data written under the old key.
    static void Describe(Smeltry::TypeBuilder<Achievement>& t) {
        t.Field("achievementType", &Achievement::achievementType);
        t.Field("name", &Achievement::name);
        t.Field("description", &Achievement::description);
        t.Field("descriptionLocalizationId", &Achievement::descriptionLocalizationId);
        t.Field("value", &Achievement::value);
        t.Field("apiName", &Achievement::apiName);
        t.Field("completedSprite", &Achievement::completedSprite);
        t.Field("uncompletedSprite", &Achievement::uncompletedSprite);
    }

  private:
    Config::AchievementType achievementType = Config::AchievementType::HeadshotKill1;
    std::string name;
    std::string description;
    std::string descriptionLocalizationId;
    float value = 0.0f;
    std::string apiName;
    Smeltry::Ref<Smeltry::Sprite> completedSprite;
    Smeltry::Ref<Smeltry::Sprite> uncompletedSprite;
};

}  // namespace Grimhollow::Config
