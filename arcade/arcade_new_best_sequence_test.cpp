/*
 * Checks how a row lays out a loadout, by building rows with a chosen number of slots, filling
 * them from score entries and reading back what each slot shows. MakeRow assembles the objects
 * Populate needs, and Shown reduces the icons to strings that can be compared in one step.
 */
#include "arcade/arcade_new_best_sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arcade/arcade_test_support.h"
#include "core/config/gun_info.h"
#include "core/config/perk_config.h"
#include "core/config/perk_type.h"
#include "core/save/persistent_arcade_data.h"
#include "engine/scene/trellin.h"
#include "engine/ui/text.h"
#include "hub/leaderboards/leaderboard_loadout_icon.h"

namespace Grimhollow::Arcade {
namespace {

using Hub::Leaderboards::LeaderboardLoadoutIcon;

class NewBestSequenceRowTest : public Testing::ArcadeContentFixture {
  protected:
    NewBestSequenceRow* MakeRow(int slots) {
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Row");
        auto* made = object->AddComponent<NewBestSequenceRow>();
        made->usernameText =
            Smeltry::Trellin::Create("Name", object->GetTransform())->AddComponent<Smeltry::Text>();
        made->scoreText =
            Smeltry::Trellin::Create("Score", object->GetTransform())->AddComponent<Smeltry::Text>();
        // Slots start hidden, so a slot seen as active afterwards was switched on by Populate.
        for (int i = 0; i < slots; ++i) {
            Smeltry::Trellin* slot =
                Smeltry::Trellin::Create("Icon" + std::to_string(i), object->GetTransform());
            slot->SetActive(false);
            made->loadoutIcons.emplace_back(slot->AddComponent<LeaderboardLoadoutIcon>());
        }
        return made;
    }
    // What each slot shows, first to last: a gun id, "perk N", or "-" for a hidden slot.
    static std::vector<std::string> Shown(const NewBestSequenceRow& row) {
        std::vector<std::string> shown;
        for (const auto& icon : row.loadoutIcons) {
            // Visibility is tested first because a hidden icon may hold neither a gun nor a perk.
            // An active icon without a gun must have a perk, or the last branch would dereference
            // null.
            if (!icon->GetTrellin()->ActiveSelf()) {
                shown.emplace_back("-");
            } else if (icon->GunInfo() != nullptr) {
                shown.push_back(std::to_string(icon->GunInfo()->GunId()));
            } else {
                shown.push_back("perk " + std::to_string(static_cast<int>(icon->PerkConfig()->PerkType())));
            }
        }
        return shown;
    }
};

TEST_F(NewBestSequenceRowTest, TheLoadoutFillsTheSlotsFromTheLastAndNoMoreThanTheRowHas) {
    const int adrenaline = static_cast<int>(Config::PerkType::AdrenalineShot);
    const int apprentice = static_cast<int>(Config::PerkType::Apprentice);
    struct Case {
        int slots;
        Save::ArcadeScoreEntry entry;
        std::vector<std::string> shown;
    };
    // In the first case gun 5 takes slot 3, gun 2 slot 2 and the perk slot 1, leaving slot 0
    // hidden. In the second, the zero gun and the zero perk are skipped without a gap, so perk 1
    // sits right before gun 5.
    const Case cases[] = {
        {4, Save::ArcadeScoreEntry("ada", 5, 2, {adrenaline, 0, 0}, 5000), {"-", "perk 4", "2", "5"}},
        {4, Save::ArcadeScoreEntry("ada", 5, 0, {0, apprentice}, 5000), {"-", "-", "perk 1", "5"}},
        // More than the row can show: the last items are left out.
        {2, Save::ArcadeScoreEntry("ada", 5, 2, {adrenaline, apprentice}, 5000), {"2", "5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slots);
        // A new row for each case keeps icons filled by one case from showing up in the next.
        NewBestSequenceRow* row = MakeRow(c.slots);
        row->Populate(c.entry);
        EXPECT_EQ(Shown(*row), c.shown);
        EXPECT_EQ(row->usernameText->text(), "ada");
        EXPECT_EQ(row->scoreText->text(), "0005000 PTS");
        Smeltry::Object::DestroyImmediate(row->GetTrellin());
    }
}

}  // namespace
}  // namespace Grimhollow::Arcade
