/*
 * Ties one level's shared summary to the weapon and perk numbers unpacked from a byte list in the
 * constructor, so later changes to that list do not reach it.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/save/current_session_data.h"

namespace Grimhollow::Arcade {

// One arcade level's result, with the loadout it was played with in the arcade byte layout.
class ArcadeMissionSummaryInfo {
  public:
    ArcadeMissionSummaryInfo(std::shared_ptr<LevelSummary::MissionSummaryInfo> summary,
                             const std::vector<std::uint8_t>& loadout)
        : missionSummaryInfo(std::move(summary)) {
        // Position decides meaning: {3, 7, 12, 9} gives primary 3, secondary 7 and perks 12 and 9,
        // while a list too short leaves a weapon at 0.
        if (!loadout.empty()) PrimaryWeaponId = loadout[0];
        if (loadout.size() > 1) SecondaryWeaponId = loadout[1];
        for (std::size_t i = 2; i < loadout.size(); ++i) PerkIds.push_back(loadout[i]);
    }

    const std::shared_ptr<LevelSummary::MissionSummaryInfo>& MissionSummaryInfo() const {
        return missionSummaryInfo;
    }

    int PrimaryWeaponId = 0;
    int SecondaryWeaponId = 0;
    std::vector<int> PerkIds;

  private:
    std::shared_ptr<LevelSummary::MissionSummaryInfo> missionSummaryInfo;
};

}  // namespace Grimhollow::Arcade
