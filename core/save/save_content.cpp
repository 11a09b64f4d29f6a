/*
 * Gathers pointers to the content library's configuration into one struct and answers lookups on
 * it. From copies no configuration objects, so the pointers are usable only while the library
 * keeps those objects in place. Missing guns or a missing new-game configuration surface as
 * exceptions in the accessors, not while the view is built.
 */
#include "core/save/save_content.h"

#include <fmt/format.h>

#include "engine/object/exceptions.h"

namespace Grimhollow::Save {

SaveContent SaveContent::From(Config::ContentLibrary& library) {
    SaveContent content;
    // The loop variable is a reference so that &gun addresses the library's element rather than a
    // loop copy.
    for (const Config::GunInfo& gun : library.GunLibrary().Guns()) content.guns.push_back(&gun);
    for (const auto& perk : library.PerkConfigs()) content.perkConfigs.push_back(perk.Get());
    for (const auto& mission : library.MissionConfigs()) content.missionConfigs.push_back(mission.Get());
    for (const auto& unlock : library.UnlockConfigs()) content.unlockConfigs.push_back(unlock.Get());
    // Without an achievements configuration the list just stays empty.
    if (const Config::AchievementsConfig* achievements = library.AchievementsConfig()) {
        for (const Config::Achievement& achievement : achievements->Achievements()) {
            content.achievements.push_back(&achievement);
        }
    }
    content.newGameConfig = library.NewGameConfig();
    for (const auto& course : library.GunRangeConfigs()) content.gunRangeConfigs.push_back(course.Get());
    return content;
}

const Config::GunInfo& SaveContent::GetGunInfo(int gunId) const {
    // A linear search: null pointers are skipped, and the first match wins if two guns share an
    // id.
    for (const Config::GunInfo* gun : guns) {
        if (gun != nullptr && gun->GunId() == gunId) return *gun;
    }
    throw Smeltry::KeyNotFoundException(fmt::format("Invalid gun Id {0}", gunId));
}

const Config::NewGameConfig& SaveContent::NewGame() const {
    if (newGameConfig == nullptr)
        throw Smeltry::InvalidOperationException("The content has no new-game configuration");
    return *newGameConfig;
}

}  // namespace Grimhollow::Save
