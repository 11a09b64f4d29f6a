/*
 * Builds a mission's rank box by hand and checks what it shows for different best times, always
 * against rank times of C 300 s, B 200 s, A 110 s and S 60 s. Each test makes a mission, enters
 * it, records a best time if the case has one, and only then fills the box, because the box is
 * checked straight after that one call. The checks cover the next rank's line and time, the strike
 * marks and the golden outline.
 */
#include "hub/mission_select/rank_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/pointer_event_data.h"
#include "hub/mission_select/mission_select_test_support.h"

namespace Grimhollow::Hub::MissionSelect {
namespace {

class MissionRankBoxTest : public Testing::MissionSelectFixture {
  protected:
    // A box with its next-rank lines, the three rank times, strike marks and letters.
    MissionRankBox* MakeBox() {
        Smeltry::Trellin* object = Smeltry::Trellin::Create("RankBox");
        // The object is inactive while its parts are attached and is turned on only when the
        // references used by these tests are set.
        object->SetActive(false);
        auto* box = object->AddComponent<MissionRankBox>();
        box->nextRankText = Child(object, "Next")->AddComponent<Smeltry::Text>();
        box->nextRankTimeText = Child(object, "NextTime")->AddComponent<Smeltry::Text>();
        box->goldenOutline = Child(object, "Golden");
        box->rankTextColorHex = "#AAAAAA";
        box->goldenRankTextColorHex = "#FFD700";
        // The three lists are filled in step, so one index means one rank in all of them: 0 is C,
        // 1 is B and 2 is A. S has no entry of its own.
        for (const char* rank : {"C", "B", "A"}) {
            box->rankValueTexts.emplace_back(
                Child(object, std::string(rank) + "Time")->AddComponent<Smeltry::Text>());
            Smeltry::Trellin* strike = Child(object, std::string(rank) + "Strike");
            strike->SetActive(false);
            box->strikeThroughs.emplace_back(strike);
            box->rankImages.emplace_back(
                Child(object, std::string(rank) + "Letter")->AddComponent<Smeltry::Image>());
        }
        object->SetActive(true);
        return box;
    }
    static std::vector<bool> Struck(const MissionRankBox& box) {
        std::vector<bool> struck;
        for (const auto& strike : box.strikeThroughs) struck.push_back(strike->ActiveSelf());
        return struck;
    }
};

// A best equal to a rank's time counts as reaching it: 200 s is exactly the B time, so C and B are
// struck and A at 110 s, shown as 01:50.000, comes next. At 55 s the 60 s of S is beaten too, and
// the box goes on naming S, now in the golden colour.
TEST_F(MissionRankBoxTest, TheNextRankFollowsTheBestAndTheBeatenRanksAreStruck) {
    struct Case {
        const char* name;
        float best;  // 0: no best yet
        std::string nextLine;
        std::string nextTime;
        std::vector<bool> struck;
        bool maxRank;
    };
    // The term's English text is "Rank {0} Time".
    for (const Case& c :
         {Case{"no best", 0.0f, "<color=#AAAAAA>C </color>", "05:00.000", {false, false, false}, false},
          Case{"the B time", 200.0f, "<color=#AAAAAA>A </color>", "01:50.000", {true, true, false}, false},
          Case{"rank S", 55.0f, "<color=#FFD700>S </color>", "01:00.000", {true, true, true}, true}}) {
        SCOPED_TRACE(c.name);
        Config::MissionConfig* mission = Mission(std::string("rank-") + c.name);
        Entries({mission});
        if (c.best > 0.0f) Best(mission, c.best);
        MissionRankBox* box = MakeBox();
        box->InitWithMissionConfig(mission);
        // Only the coloured rank letter is looked for, since the translated words stand around it
        // in the same text.
        EXPECT_NE(box->nextRankText->text().find(c.nextLine), std::string::npos) << box->nextRankText->text();
        EXPECT_EQ(box->nextRankTimeText->text(), c.nextTime);
        EXPECT_EQ(Struck(*box), c.struck);
        EXPECT_EQ(box->IsMaxRank(), c.maxRank);
        EXPECT_EQ(box->rankValueTexts[1]->text(), "03:20.000");
        // The C letter must be darkened exactly when C is struck.
        EXPECT_EQ(box->rankImages[0]->color() == box->rankImageDarkenedColor, c.struck[0]);
    }
}

TEST_F(MissionRankBoxTest, ALaterCallOnlyAddsStrikes) {
    Config::MissionConfig* mission = Mission("strikes");
    Entries({mission});
    // 150 s lies between B at 200 s and A at 110 s, so C and B are struck.
    Best(mission, 150.0f);
    MissionRankBox* box = MakeBox();
    box->InitWithMissionConfig(mission);
    ASSERT_EQ(Struck(*box), (std::vector<bool>{true, true, false}));
    // Another mission of a worse best shown in the same box leaves the earlier marks.
    Config::MissionConfig* slower = Mission("strikes-slower");
    Entries({mission, slower});
    // On its own 250 s would strike C alone, so the B mark still standing below comes from the
    // first call.
    Best(slower, 250.0f);
    box->InitWithMissionConfig(slower);
    EXPECT_EQ(Struck(*box), (std::vector<bool>{true, true, false}));
}

TEST_F(MissionRankBoxTest, AnSBoxShowsItsGoldenOutlineWhileClosed) {
    Config::MissionConfig* mission = Mission("golden");
    Entries({mission});
    Best(mission, 50.0f);
    MissionRankBox* box = MakeBox();
    box->InitWithMissionConfig(mission);
    RunFrames(40);  // the box closes again on creation; the outline follows the rank there
    Smeltry::PointerEventData data(nullptr);
    box->OnPointerEnter(data);
    box->OnPointerExit(data);
    RunFrames(40);
    EXPECT_TRUE(box->goldenOutline->ActiveSelf());
}

}  // namespace
}  // namespace Grimhollow::Hub::MissionSelect
