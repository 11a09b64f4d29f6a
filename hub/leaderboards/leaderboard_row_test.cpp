/*
 * Tests the path from a leaderboard entry through LeaderboardRowData to the texts, icons and
 * colours of a LeaderboardRow. The first test calls FormatScore alone and needs no engine; the
 * others use a fixture that builds a row by hand on top of the signed-in leaderboard fixture. They
 * populate that row from hand-written entries and read the result back from its public fields,
 * with Slots() reducing the icon row to a short list of strings that can be compared in one step.
 */
#include "hub/leaderboards/leaderboard_row.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/gun_info.h"
#include "core/config/perk_config.h"
#include "core/platform/leaderboard_entry.h"
#include "engine/object/exceptions.h"
#include "engine/scene/trellin.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "hub/leaderboards/leaderboard_loadout_icon.h"
#include "hub/leaderboards/leaderboard_row_data.h"
#include "hub/leaderboards/leaderboard_test_support.h"

namespace Grimhollow::Hub::Leaderboards {
namespace {

using Platform::LeaderboardEntry;

TEST(LeaderboardRowDataTest, EachFormatWritesTheScoreItsWayAndOthersAreRefused) {
    // The two IntPoints rows cover both sides of the five-digit padding: 12345.678 rounds up to
    // 12346 and needs none, while 83.456 rounds down to 83 and gains three zeros.
    const struct {
        LeaderboardDisplayFormat format;
        std::int64_t score;
        const char* text;
    } cases[] = {
        {LeaderboardDisplayFormat::Time, 65250, "01:05.250"},
        {LeaderboardDisplayFormat::IntPoints, 12345678, "12346"},
        {LeaderboardDisplayFormat::IntPoints, 83456, "00083"},
        {LeaderboardDisplayFormat::FloatPoints, 12345678, "12345.68"},
        {LeaderboardDisplayFormat::ArcadePoints, 1234, "0001234"},
        {LeaderboardDisplayFormat::ArcadePoints, 0, "0000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LeaderboardRowData::FormatScore(c.score, c.format), c.text) << c.score;
    }
    // The cast value matches no case, so control falls out of the switch to the throw. The message
    // is searched for the argument's name, not compared whole, which leaves its wording free.
    try {
        (void)LeaderboardRowData::FormatScore(1, static_cast<LeaderboardDisplayFormat>(4));
        // Runs only if the call above returns, since a throw jumps straight to the catch.
        ADD_FAILURE() << "a fifth format is refused";
    } catch (const Smeltry::ArgumentOutOfRangeException& e) {
        EXPECT_NE(std::string(e.what()).find("displayFormat"), std::string::npos);
    }
}

// A row with five icon slots, each with its background, and its three texts.
class LeaderboardRowTest : public Testing::LeaderboardFixture {
  protected:
    void SetUp() override {
        LeaderboardFixture::SetUp();
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Row");
        // The row stays inactive until its fields are all assigned, so nothing that runs on
        // activation meets a half-wired row.
        object->SetActive(false);
        row = object->AddComponent<LeaderboardRow>();
        row->rankText = Smeltry::Ref<Smeltry::Text>(MakeText("Rank", object));
        row->usernameText = Smeltry::Ref<Smeltry::Text>(MakeText("Name", object));
        row->scoreText = Smeltry::Ref<Smeltry::Text>(MakeText("Score", object));
        row->background = Smeltry::Ref<Smeltry::Image>(object->AddComponent<Smeltry::Image>());
        // Text and background get clearly different colours so that the swap for the local player
        // can be seen.
        row->primaryColor = Smeltry::Color(1.0f, 0.0f, 0.0f, 1.0f);
        row->secondaryColor = Smeltry::Color(0.0f, 0.0f, 1.0f, 1.0f);
        // Icons and backgrounds are appended together, so index i in one list belongs to index i
        // in the other. Slots() depends on that pairing.
        for (int i = 0; i < kSlots; ++i) {
            auto* icon = Smeltry::Trellin::Create("Icon", object->GetTransform())
                             ->AddComponent<LeaderboardLoadoutIcon>();
            icon->iconImage =
                Smeltry::Ref<Smeltry::Image>(icon->GetTrellin()->AddComponent<Smeltry::Image>());
            row->loadoutIcons.emplace_back(icon);
            row->iconBackgroundImages.emplace_back(
                Smeltry::Trellin::Create("IconBackground", object->GetTransform())
                    ->AddComponent<Smeltry::Image>());
        }
        object->SetActive(true);
    }
    // The scene owns the returned text through its new child object; callers only wrap the pointer
    // in a ref.
    static Smeltry::Text* MakeText(const char* name, Smeltry::Trellin* parent) {
        return Smeltry::Trellin::Create(name, parent->GetTransform())->AddComponent<Smeltry::Text>();
    }
    // What each slot shows: a gun id, "p<perk type>", or "-" for an inactive slot.
    std::vector<std::string> Slots() const {
        std::vector<std::string> shown;
        for (std::size_t i = 0; i < row->loadoutIcons.size(); ++i) {
            const LeaderboardLoadoutIcon* icon = row->loadoutIcons[i].Get();
            const bool active = icon->GetTrellin()->ActiveSelf();
            // Each background must be on exactly when its icon is. EXPECT rather than ASSERT lets
            // the loop go on and report every slot that differs.
            EXPECT_EQ(row->iconBackgroundImages[i]->GetTrellin()->ActiveSelf(), active) << "slot " << i;
            if (!active) {
                shown.emplace_back("-");
            } else if (icon->GunInfo() != nullptr) {
                shown.push_back(std::to_string(icon->GunInfo()->GunId()));
            } else {
                // An active slot without a gun must hold a perk, because its config is read here
                // without a null check.
                shown.push_back("p" + std::to_string(static_cast<int>(icon->PerkConfig()->PerkType())));
            }
        }
        return shown;
    }

    static constexpr int kSlots = 5;
    LeaderboardRow* row = nullptr;
};

// Slots fill from the last one: guns, then perks; ids the content does not know (a newer game's)
// give no icon.
TEST_F(LeaderboardRowTest, IconsFillFromTheLastSlotAndUnknownIdsGiveNone) {
    // The entry's last four numbers are primary gun, secondary gun and two perks. With 5, 2, 1, 3
    // the primary takes the last slot and the rest run leftwards, giving p3, p1, 2, 5. With 99, 5,
    // 1, 42 the unknown ids leave no gap: gun 5 moves into the last slot and p1 sits next to it.
    const struct {
        LeaderboardEntry entry;
        std::vector<std::string> slots;
    } cases[] = {
        {LeaderboardEntry(1, "a", 1, false, 0, 0, 0, 0), {"-", "-", "-", "-", "-"}},
        {LeaderboardEntry(1, "a", 1, false, 0, 2, 0, 0), {"-", "-", "-", "-", "2"}},
        {LeaderboardEntry(1, "a", 1, false, 5, 2, 1, 3), {"-", "p3", "p1", "2", "5"}},
        {LeaderboardEntry(1, "a", 1, false, 99, 5, 1, 42), {"-", "-", "-", "p1", "5"}},
    };
    // The same row is populated again for each case, so a slot filled by one entry must be cleared
    // when the next has fewer items.
    for (const auto& c : cases) {
        const LeaderboardRowData data(c.entry, LeaderboardDisplayFormat::Time);
        row->Populate(data);
        EXPECT_EQ(Slots(), c.slots) << c.entry.PrimaryWeaponId() << "/" << c.entry.SecondaryWeaponId();
    }
    // Looks at the data without a row, to show that the unknown ids are already dropped there.
    const LeaderboardRowData unknown(LeaderboardEntry(1, "a", 1, false, 99, 0, 42, 0),
                                     LeaderboardDisplayFormat::Time);
    EXPECT_EQ(unknown.PrimaryGunConfig(), nullptr);
    // An ASSERT, because the next line indexes the vector. Both perks keep an element although id
    // 42 is unknown and id 0 is empty.
    ASSERT_EQ(unknown.PerkConfigs().size(), 2u);
    EXPECT_FALSE(unknown.PerkConfigs()[0]);
}

// An arcade entry can carry more items than the row has slots: the slots there are take the guns
// first, and the score reads in points.
TEST_F(LeaderboardRowTest, AnArcadeRowFillsTheSlotsItHasGunsFirstAndShowsPoints) {
    // Must come before the row data is built, as its constructor asks the save for the mode to
    // decide which perk ids to read.
    SetArcadeMode(true);
    row->Populate(LeaderboardRowData(LeaderboardEntry(3, "b", 1234, false, 5, 2, {1, 2, 3, 1, 0, 2}),
                                     LeaderboardDisplayFormat::ArcadePoints));
    // Two guns leave three of the five slots, which go to perks 1, 2 and 3. The remaining ids 1, 0
    // and 2 find no slot.
    EXPECT_EQ(Slots(), (std::vector<std::string>{"p3", "p2", "p1", "2", "5"}));
    // FormatScore gives only the digits; the row adds the unit here, just as it adds the # to the
    // rank.
    EXPECT_EQ(row->scoreText->text(), "0001234 PTS");
    EXPECT_EQ(row->rankText->text(), "#3");
    EXPECT_EQ(row->RowRank(), 3);
}

// For the local player the text takes the secondary colour and the background the primary one,
// unless the override colours are switched on.
TEST_F(LeaderboardRowTest, TheLocalPlayersRowSwapsTheColoursUnlessItHasItsOwn) {
    const Smeltry::Color red(1.0f, 0.0f, 0.0f, 1.0f);
    const Smeltry::Color blue(0.0f, 0.0f, 1.0f, 1.0f);
    const Smeltry::Color green(0.0f, 1.0f, 0.0f, 1.0f);
    const Smeltry::Color grey(0.5f, 0.5f, 0.5f, 1.0f);
    row->primaryOverrideColor = green;
    row->secondaryOverrideColor = grey;
    // The last case shows that the override flag alone changes nothing: a row that is not local
    // keeps the plain colours.
    const struct {
        bool local;
        bool override;
        Smeltry::Color text;
        Smeltry::Color background;
    } cases[] = {{false, false, red, blue},
                 {true, false, blue, red},
                 {true, true, green, grey},
                 {false, true, red, blue}};
    // One row serves the four cases in turn, so Populate must also undo the colours of the case
    // before.
    for (const auto& c : cases) {
        row->overrideLocalPlayerColors = c.override;
        row->Populate(LeaderboardRowData(LeaderboardEntry(7, "me", 65250, c.local, 5, 0, 0, 0),
                                         LeaderboardDisplayFormat::Time));
        EXPECT_EQ(row->usernameText->color(), c.text) << c.local << c.override;
        EXPECT_EQ(row->background->color(), c.background) << c.local << c.override;
        // Gun 5 is this entry's only item and so sits in the last slot; its icon is tinted like
        // the text.
        EXPECT_EQ(row->loadoutIcons.back()->iconImage->color(), c.text);
        EXPECT_EQ(row->scoreText->text(), "01:05.250");
    }
}

}  // namespace
}  // namespace Grimhollow::Hub::Leaderboards
