#pragma once

#include <vector>

#include "core/config/achievement.h"
#include "core/config/content_library.h"
#include "core/config/gun_info.h"
#include "core/config/mission_config.h"
#include "core/config/new_game_config.h"
#include "core/config/perk_config.h"
#include "core/config/shooting_range_course_config.h"
#include "core/config/unlock_config.h"

namespace Grimhollow::Save {

// The configuration the save reconciles itself with, as the content library hands it out. A view
// for the length of one call: it is built again from the library whenever it is needed.
struct SaveContent {
    std::vector<const Config::GunInfo*> guns;
    std::vector<Config::PerkConfig*> perkConfigs;
    std::vector<Config::MissionConfig*> missionConfigs;
    std::vector<Config::UnlockConfig*> unlockConfigs;
    std::vector<const Config::Achievement*> achievements;
    const Config::NewGameConfig* newGameConfig = nullptr;
    std::vector<Config::ShootingRangeCourseConfig*> gunRangeConfigs;

    // The view of the library's guns, perks, missions, unlocks, achievements, new game and courses.
    static SaveContent From(Config::ContentLibrary& library);

    // The gun's definition; fails with "Invalid gun Id {0}" for an id the gun library lacks.
    const Config::GunInfo& GetGunInfo(int gunId) const;
    // The new-game configuration; fails when the library has none.
    const Config::NewGameConfig& NewGame() const;
};

}  // namespace Grimhollow::Save
