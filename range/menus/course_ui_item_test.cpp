/*
 * Tests how a course tile unlocks, writes its best value and animates, and how the rank box marks
 * the grades reached. Course templates are made before AddRecords, and records are set before
 * TryUnlock or Refresh reads them. The records live in the shared SaveGameData instance, so the
 * looped cases begin with a new game and cleared configs. The animation tests wire their objects
 * while these are inactive, activate them, then run frames so the tweens can end.
 */
#include "range/menus/course_ui_item.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/scene/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/time_format_tool.h"
#include "range/menus/course_select_menu_behaviour.h"
#include "range/menus/range_menu_test_support.h"
#include "range/menus/shooting_range_rank_box.h"

namespace Grimhollow::ShootingRange {
namespace {

using Grade = ShootingRangeGrade;
namespace fs = std::filesystem;

class CourseUiItemTest : public Testing::RangeMenuFixture {};

// In the third case course 0 is completed, so course 1 is playable even though course 0 has grade
// F, and course 1 has D, so course 2 opens. In the second case course 1 is completed with F, which
// is below D, and course 2 stays locked.
TEST_F(CourseUiItemTest, TheCourseBeforeInIdOrderDecidesAndANewUnlockSavesOnce) {
    struct Previous {
        bool completed;
        Grade grade;
    };
    struct Case {
        Previous first, second;
        bool secondPlayable, thirdPlayable, saved;
    };
    // Courses 0, 1 and 2 in a chain: the first opens the next on any completion, the others need D.
    // A completed course was played, so it was unlocked.
    for (const Case& c : {Case{{true, Grade::F}, {false, Grade::F}, true, false, true},
                          Case{{true, Grade::F}, {true, Grade::F}, true, false, false},
                          Case{{true, Grade::F}, {true, Grade::D}, true, true, true},
                          Case{{false, Grade::F}, {false, Grade::F}, false, false, false}}) {
        // Without a fresh save and config list, the previous case's records and templates for ids
        // 0 to 2 would still count.
        NewGame();
        configs.clear();
        AbstractShootingRangeCourse* courses[] = {MakeCourseTemplate(0), MakeCourseTemplate(1),
                                                  MakeCourseTemplate(2)};
        AddRecords();
        SetRecord(0, c.first.completed, c.first.grade);
        // The last argument is the unlocked flag. A completed second course is already unlocked,
        // so its TryUnlock has nothing to save, which is why the second case expects no file.
        SetRecord(1, c.second.completed, c.second.grade, c.second.completed);
        SetRecord(2, false, Grade::F, false);
        CourseUiItem* second = MakeTile(courses[1]);
        CourseUiItem* third = MakeTile(courses[2]);
        const std::string file = Save::SaveGameData::Instance()->SaveFilePath();

        // The setup may already have written the save file. With it removed, a file found
        // afterwards must come from the two TryUnlock calls.
        fs::remove(file);
        second->TryUnlock();
        third->TryUnlock();
        EXPECT_EQ(second->IsUnlocked(), c.secondPlayable);
        EXPECT_EQ(third->IsUnlocked(), c.thirdPlayable);
        EXPECT_EQ(Record(1).IsUnlocked(), c.secondPlayable) << "the unlock is recorded";
        EXPECT_EQ(Record(2).IsUnlocked(), c.thirdPlayable) << "the unlock is recorded";
        EXPECT_EQ(fs::exists(file), c.saved);

        // The second round starts from the records the first one left. An unlocked tile finds its
        // record already unlocked and a locked one fails its rule again, so neither path writes.
        fs::remove(file);
        second->TryUnlock();
        third->TryUnlock();
        EXPECT_FALSE(fs::exists(file)) << "an unlocked record is not written again";
        // The next case makes courses and tiles with the same ids, so these are destroyed at once.
        for (AbstractShootingRangeCourse* course : courses)
            Smeltry::Object::DestroyImmediate(course->GetTrellin());
        Smeltry::Object::DestroyImmediate(second->GetTrellin());
        Smeltry::Object::DestroyImmediate(third->GetTrellin());
    }
}

// AddRecords is not called, so the unlock must come from the training flag alone. A lookup of the
// previous course would throw here.
TEST_F(CourseUiItemTest, ATrainingCourseIsPlayableWithoutAnyRecords) {
    CourseUiItem* tile = MakeTile(MakeCourseTemplate(5, true));
    tile->TryUnlock();
    EXPECT_TRUE(tile->IsUnlocked());
}

// TryUnlock throws for course 0, and the refresh has to contain that tile by tile. Course 1 still
// opens because course 0 is completed, and the type counts as unlocked with one playable tile.
TEST_F(CourseUiItemTest, ATileWhoseRuleFailsStaysLockedAndTheOthersStillRefresh) {
    // The lowest id of all records is not a training course: nothing comes before it.
    AbstractShootingRangeCourse* first = MakeCourseTemplate(0);
    AbstractShootingRangeCourse* second = MakeCourseTemplate(1);
    AddRecords();
    SetRecord(0, true, Grade::F);
    auto* page = Smeltry::Trellin::Create("Courses")->AddComponent<CourseFolder>();
    page->courses = {MakeTile(first, 0), MakeTile(second, 1)};
    auto* type = Smeltry::Trellin::Create("Type")->AddComponent<CourseTypeUiItem>();
    type->folder = page;
    auto* types = Smeltry::Trellin::Create("Types")->AddComponent<CourseTypesFolder>();
    types->courseTypes = {type};

    types->RefreshUnlockedCourseUiButtons();
    EXPECT_FALSE(page->courses[0]->IsUnlocked());
    EXPECT_TRUE(page->courses[1]->IsUnlocked());
    EXPECT_TRUE(type->IsUnlocked());
    bool logged = false;
    // The exception does not leave the refresh, so its message is looked for in the log.
    for (const auto& entry : log.Entries())
        logged |= entry.message.find("Previous course does not exist!") != std::string::npos;
    EXPECT_TRUE(logged) << "the failed rule is logged";
}

// The incomplete cases store the same 42, 5 and 12.345 as the completed ones, so the dashes must
// come from the completed flag. When completed, Quickdraw shows 12.345 with one decimal and
// Accuracy pads 42 to five digits.
TEST_F(CourseUiItemTest, TheTileAndItsRankBoxWriteTheBestInTheCoursesKind) {
    struct Case {
        ShootingRangeCourseType type;
        bool completed;
        const char* best;
    };
    for (const Case& c : {Case{ShootingRangeCourseType::Quickdraw, true, "12.3"},
                          Case{ShootingRangeCourseType::Quickdraw, false, "---"},
                          Case{ShootingRangeCourseType::Accuracy, true, "00042"},
                          Case{ShootingRangeCourseType::Accuracy, false, "-----"},
                          Case{ShootingRangeCourseType::Speed, false, "--:--.---"}}) {
        NewGame();
        configs.clear();
        // The kind is set before the tile is refreshed, as it selects both the value shown and the
        // dashes that stand for none.
        grades->SetCourseType(c.type);
        CourseUiItem* tile = MakeTile(MakeCourseTemplate(3, true));
        AddRecords();
        Save::SaveGameData::Instance()->ShootingRangeData().UpdateCourseRecords(
            Save::ShootingRangeDataEntry(3, c.completed, true, 42.0f, 5.0f, 12.345f, Grade::B));
        tile->Refresh();
        EXPECT_EQ(tile->bestTimeText->text(), c.best) << static_cast<int>(c.type) << c.completed;
        Smeltry::Object::DestroyImmediate(tile->GetTrellin());
    }
}

// With B as the best grade, rows D, C and B are struck, which makes 3, and A is next. S strikes
// the four rows and has no grade above it, so the text stays at S and the box reports the maximum.
// F reaches no row, so D comes next.
TEST_F(CourseUiItemTest, TheRankBoxStrikesTheReachedRowsAndNamesTheNextGrade) {
    struct Case {
        Grade best;
        const char* next;
        int struck;
        bool max;
    };
    for (const Case& c : {Case{Grade::B, "<color=#D9551B>A </color>", 3, false},
                          Case{Grade::S, "<color=#FFD700>S </color>", 4, true},
                          Case{Grade::F, "<color=#D9551B>D </color>", 0, false}}) {
        NewGame();
        configs.clear();
        AbstractShootingRangeCourse* course = MakeCourseTemplate(4, true);
        AddRecords();
        SetRecord(4, true, c.best);
        auto* box = Smeltry::Trellin::Create("Box")->AddComponent<ShootingRangeRankBox>();
        box->nextRankText = Smeltry::Trellin::Create("Next")->AddComponent<Smeltry::Text>();
        box->nextRankTimeText = Smeltry::Trellin::Create("NextTime")->AddComponent<Smeltry::Text>();
        for (int row = 0; row < 4; ++row) {
            Smeltry::Trellin* strike = Smeltry::Trellin::Create("Strike");
            // The strikes start inactive, so the count below sees just the ones
            // InitWithCourseConfig turned on.
            strike->SetActive(false);
            box->strikeThroughs.emplace_back(strike);
            box->rankValueTexts.emplace_back(
                Smeltry::Trellin::Create("Value")->AddComponent<Smeltry::Text>());
        }
        box->InitWithCourseConfig(course->CourseConfig());
        EXPECT_NE(box->nextRankText->text().find(c.next), std::string::npos) << box->nextRankText->text();
        int struck = 0;
        for (const auto& strike : box->strikeThroughs) struck += strike->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(struck, c.struck);
        EXPECT_EQ(box->IsMaxRank(), c.max);
        // Rows D, C, B, A read the grade table's targets: 10, 8, 6 and 4 seconds.
        EXPECT_EQ(box->rankValueTexts[0]->text(), Utils::TimeFormatTool::FormatTime(10.0f));
        EXPECT_EQ(box->rankValueTexts[3]->text(), Utils::TimeFormatTool::FormatTime(4.0f));
    }
}

// The tiles stand on mission select's: an open tile's rank box grows under the pointer, and an
// unlocked tile raises its hover info from below.
TEST_F(CourseUiItemTest, AnUnlockedTileRaisesItsHoverInfoAndItsOpenRankBoxGrowsUnderThePointer) {
    AbstractShootingRangeCourse* course = MakeCourseTemplate(5, true);
    AddRecords();
    // The tile takes its hover info's resting place when it is created, as the scene builds it.
    Smeltry::Trellin* object = Smeltry::Trellin::Create("Tile");
    // The tile stays inactive until its hover info is in place. Activated earlier, it would have
    // no resting height of 10 to remember.
    object->SetActive(false);
    auto* tile = object->AddComponent<CourseUiItem>();
    tile->shootingRangeCourse = course->GetTrellin();
    Smeltry::Trellin* info = Smeltry::Trellin::Create("HoverInfo", object->GetTransform());
    info->GetTransform()->SetLocalPosition({0.0f, 10.0f, 0.0f});
    tile->hiddenCanvasGroup = info->AddComponent<Smeltry::CanvasGroup>();
    tile->hiddenCanvasGroup->SetAlpha(0.0f);
    tile->hiddenCanvasTransform = info->AddComponent<Smeltry::RectTransform>();
    object->SetActive(true);
    Smeltry::Trellin* boxObject = Smeltry::Trellin::Create("RankBox", tile->GetTrellin()->GetTransform());
    // The box is also wired before activation, with a resting height of 2 and a target of 6 to
    // move between.
    boxObject->SetActive(false);
    auto* box = boxObject->AddComponent<ShootingRangeRankBox>();
    box->rectTransform = boxObject->AddComponent<Smeltry::RectTransform>();
    box->rectTransform->SetSizeDelta({1.0f, 2.0f});
    box->targetHeight = 6.0f;
    boxObject->SetActive(true);
    tile->rankBox = box;
    // Hovering raises the info of an unlocked tile, so the unlock comes before the pointer enters.
    tile->TryUnlock();
    tile->Refresh();

    Smeltry::PointerEventData data(nullptr);
    tile->OnPointerEnter(data);
    RunFrames(4);
    EXPECT_FLOAT_EQ(tile->hiddenCanvasGroup->alpha(), 1.0f);
    EXPECT_NEAR(info->GetTransform()->LocalPosition().y, 10.0f, 1e-4f) << "risen back to its place";
    EXPECT_TRUE(tile->IsHoveredState());

    // The box grows while its tile is open, so the panel is opened before the pointer enters the
    // box.
    tile->OpenPanel();
    RunFrames(4);
    box->OnPointerEnter(data);
    RunFrames(4);
    EXPECT_FLOAT_EQ(box->rectTransform->sizeDelta().y, 6.0f) << "the open tile's box lists every grade";
    tile->ClosePanel();
    box->OnPointerExit(data);
    RunFrames(4);
    EXPECT_FLOAT_EQ(box->rectTransform->sizeDelta().y, 2.0f);
    // Hidden, the info lies 65 below its remembered place, at 10 - 65 = -55, with alpha 0.
    tile->OnPointerExit(data);
    RunFrames(4);
    EXPECT_FLOAT_EQ(tile->hiddenCanvasGroup->alpha(), 0.0f);
    EXPECT_NEAR(info->GetTransform()->LocalPosition().y, 10.0f - 65.0f, 1e-4f) << "slid down out of sight";
}

// An opening tile raises its time box by its own offset, not by mission select's.
TEST_F(CourseUiItemTest, OpeningRaisesTheTimeBoxByTheTilesOwnOffset) {
    AbstractShootingRangeCourse* course = MakeCourseTemplate(5, true);
    AddRecords();
    Smeltry::Trellin* object = Smeltry::Trellin::Create("Tile");
    object->SetActive(false);
    auto* tile = object->AddComponent<CourseUiItem>();
    tile->shootingRangeCourse = course->GetTrellin();
    tile->overrideTimeBoxAnimationYOffset = 30.0f;
    auto* time =
        Smeltry::Trellin::Create("Time", object->GetTransform())->AddComponent<Smeltry::RectTransform>();
    time->SetAnchoredPosition3D({0.0f, 5.0f, 0.0f});
    tile->timeTransform = time;
    object->SetActive(true);
    tile->TryUnlock();
    tile->Refresh();

    tile->OpenPanel();
    RunFrames(4);
    EXPECT_NEAR(time->anchoredPosition3D().y, 35.0f, 1e-4f);
    tile->ClosePanel();
    RunFrames(4);
    EXPECT_NEAR(time->anchoredPosition3D().y, 5.0f, 1e-4f) << "back down as the panel closes";
}

}  // namespace
}  // namespace Grimhollow::ShootingRange
