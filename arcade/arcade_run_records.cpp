/*
 * Formats a run's score, posts it to the online board and keeps the best run in the save.
 * TryRecordBest compares scores first and builds a replacement through EntryOf only for a run that
 * wins. PostScore takes no part in that comparison, so a run below the stored best can still be
 * posted.
 */
#include "arcade/arcade_run_records.h"

#include <fmt/format.h>

#include <memory>
#include <vector>

#include "core/platform/leaderboards_api.h"
#include "core/platform/platform_utility.h"
#include "core/save/current_session_data.h"
#include "core/save/inventory_item.h"
#include "core/save/persistent_arcade_data.h"
#include "core/save/save_game_data.h"

namespace Grimhollow::Arcade {

namespace {

// A missing slot, an empty one and one holding something other than a gun all come out as 0.
int RecordsGunIn(const std::shared_ptr<Save::LoadoutSlot>& slot) {
    auto gun =
        slot != nullptr ? std::dynamic_pointer_cast<Save::GunInventoryItem>(slot->CurrentItem()) : nullptr;
    return gun != nullptr ? gun->GunId() : 0;
}

}  // namespace

std::string ArcadeRunRecords::PointsText(int score) {
    // Seven is a minimum width: 12345678 keeps its eight digits, and a minus sign takes up one of
    // the seven places.
    return fmt::format("{:07d}pts", score);
}

void ArcadeRunRecords::PostScore(Save::ArcadeModeSessionData& run) {
    // The run's loadout read through the run itself: the save may already hand out a fresh one.
    Platform::LeaderboardsApi::PostScore(kLeaderboardApiName, run.Score(), run.Loadout())
        .ForgetUnowned("an arcade score post ends with the online service's answer, whatever scene follows");
}

Save::ArcadeScoreEntry ArcadeRunRecords::EntryOf(Save::ArcadeModeSessionData& run) {
    Save::Loadout& loadout = run.Loadout();
    std::vector<int> perks;
    for (const auto& slot : loadout.ArcadePerkSlots()) {
        auto perk = slot != nullptr ? std::dynamic_pointer_cast<Save::PerkInventoryItem>(slot->CurrentItem())
                                    : nullptr;
        // An empty slot still adds its 0, so a perk's position in the list matches its slot.
        perks.push_back(perk != nullptr ? static_cast<int>(perk->PerkType()) : 0);
    }
    return Save::ArcadeScoreEntry(Platform::PlatformUtility::OculusReadableUserId(),
                                  RecordsGunIn(loadout.PrimaryWeaponSlot()),
                                  RecordsGunIn(loadout.SecondaryWeaponSlot()), std::move(perks), run.Score());
}

bool ArcadeRunRecords::TryRecordBest(Save::ArcadeModeSessionData& run) {
    Save::SaveGameData& save = *Save::SaveGameData::Instance();
    const int stored = save.PersistentArcadeData().BestScoreEntry().Score();
    // With 5000 stored, 5000 is turned away and 5001 goes on; a stored 0 lets even a run of 0
    // through.
    if (stored != 0 && run.Score() <= stored) return false;
    save.PersistentArcadeData().UpdateBestEntry(EntryOf(run));
    save.Save();
    return true;
}

}  // namespace Grimhollow::Arcade
