/*
 * Plays a MissionFolder through clicks on its buttons and tiles and through show and hide calls,
 * then reads page counts, positions and active flags. Tests build their missions first, since the
 * folder is made from that list. Shows and hides are started with Forget and page turns by a
 * click, so their end state is checked only after RunFrames has let the animations play out.
 */
#include "hub/mission_select/mission_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hub/mission_select/mission_select_test_support.h"

namespace Grimhollow::Hub::MissionSelect {
namespace {

class MissionFolderTest : public Testing::MissionSelectFixture {
  protected:
    // Makes missions named folder-0, folder-1 and so on. The whole list is passed to Entries
    // before the loop asks for single entries, and each one is unlocked so that tiles do not
    // differ by lock state.
    std::vector<Config::MissionConfig*> Missions(int count) {
        std::vector<Config::MissionConfig*> missions;
        for (int i = 0; i < count; ++i) missions.push_back(Mission("folder-" + std::to_string(i)));
        Entries(missions);
        for (Config::MissionConfig* mission : missions) Entry(mission)->Unlock();
        return missions;
    }
    static bool Shown(const Smeltry::Ref<Smeltry::Button>& button) {
        return button->GetTrellin()->ActiveSelf();
    }
    // Local x, so the expected numbers are offsets within the tile's parent.
    static float X(const MissionUiItem* tile) {
        return tile->GetTrellin()->GetTransform()->LocalPosition().x;
    }
};

TEST_F(MissionFolderTest, TilesFillPagesOfThreeAndNoTileStillMakesOnePage) {
    struct Case {
        int tiles;
        int pages;
    };
    // Pages are the tiles divided by three, rounded up, but at least one: 7 gives 3, 6 gives
    // exactly 2 with no empty page behind them, and 0 still gives 1.
    for (const Case& c : {Case{7, 3}, Case{6, 2}, Case{1, 1}, Case{0, 1}}) {
        SCOPED_TRACE(c.tiles);
        MissionFolder* folder = MakeFolder(Missions(c.tiles));
        EXPECT_EQ(folder->PageCount(), c.pages);
        EXPECT_EQ(folder->Missions().size(), static_cast<std::size_t>(c.tiles));
    }
}

TEST_F(MissionFolderTest, PageButtonsShowOnlyTowardsAPageAndADoubleClickTurnsOnePage) {
    MissionFolder* folder = MakeFolder(Missions(7));
    EXPECT_FALSE(Shown(folder->previousPageButton));
    EXPECT_TRUE(Shown(folder->nextPageButton));

    // Seven tiles make pages 0 to 2. No frame runs between the clicks, so the second arrives
    // during the first turn and has to be dropped; if it counted, the folder would end on page 2.
    folder->nextPageButton->onClick.Invoke();
    folder->nextPageButton->onClick.Invoke();
    RunFrames(60);
    EXPECT_EQ(folder->CurrentPageIndex(), 1);
    EXPECT_TRUE(Shown(folder->previousPageButton));
    EXPECT_TRUE(Shown(folder->nextPageButton));
    EXPECT_TRUE(folder->nextPageButton->IsInteractable());

    folder->nextPageButton->onClick.Invoke();
    RunFrames(60);
    EXPECT_EQ(folder->CurrentPageIndex(), 2);
    // Two full pages hold six of the seven tiles, which leaves one here.
    EXPECT_EQ(folder->CurrentPageMissions().size(), 1u);
    EXPECT_TRUE(Shown(folder->previousPageButton));
    EXPECT_FALSE(Shown(folder->nextPageButton));
    // Beyond the last page a click changes nothing.
    folder->nextPageButton->onClick.Invoke();
    RunFrames(60);
    EXPECT_EQ(folder->CurrentPageIndex(), 2);
}

TEST_F(MissionFolderTest, TheChosenTileMeetsTheLaunchPanelHalfwayBetweenTheFirstTwoSlotsAndGoesBack) {
    struct Case {
        const char* name;
        int tiles;
        int chosen;
        // Expected x beside the launch panel. With slot 0 at 0, as in the one-tile case, a halfway
        // point of 150 puts slot 1 at 300.
        float launchX;
    };
    // A page of one tile has no second slot: its tile stays where it stands.
    for (const Case& c :
         {Case{"slot 2", 3, 2, 150.0f}, Case{"slot 0", 3, 0, 150.0f}, Case{"one tile", 1, 0, 0.0f}}) {
        SCOPED_TRACE(c.name);
        MissionFolder* folder = MakeFolder(Missions(c.tiles));
        folder->ShowAsync(UI::UiAnimationType::Forward).Forget(folder);
        RunFrames(60);
        MissionUiItem* chosen = folder->CurrentPageMissions()[static_cast<std::size_t>(c.chosen)];
        // Read after the slide-in has ended; any earlier and it could be a point on the way in,
        // not the slot.
        const float slotX = X(chosen);
        // The click comes before the hide, because the hide has to know which tile to keep.
        chosen->OnMissionClicked.Invoke(c.chosen);
        folder->HideAsync(UI::UiAnimationType::Forward).Forget(folder);
        RunFrames(60);
        EXPECT_FLOAT_EQ(X(chosen), c.launchX);
        for (MissionUiItem* tile : folder->CurrentPageMissions())
            EXPECT_EQ(tile->GetTrellin()->ActiveSelf(), tile == chosen);
        EXPECT_FALSE(chosen->IsInteractable());

        // A backward show is the return from the launch panel. The chosen tile must go back to the
        // x noted above, and the others must be active and clickable again.
        folder->ShowAsync(UI::UiAnimationType::Backward).Forget(folder);
        RunFrames(60);
        EXPECT_FLOAT_EQ(X(chosen), slotX);
        for (MissionUiItem* tile : folder->CurrentPageMissions()) {
            EXPECT_TRUE(tile->GetTrellin()->ActiveSelf());
            EXPECT_TRUE(tile->IsInteractable());
        }
    }
}

TEST_F(MissionFolderTest, ReopeningAfterTheMenuClosedOnTheLaunchPanelBringsThePagesTilesBack) {
    MissionFolder* folder = MakeFolder(Missions(5));
    // Five tiles leave two on the second page, so index 1 below is its last tile.
    folder->nextPageButton->onClick.Invoke();
    RunFrames(60);
    folder->ShowAsync(UI::UiAnimationType::Forward).Forget(folder);
    RunFrames(60);
    MissionUiItem* chosen = folder->CurrentPageMissions()[1];
    chosen->OnMissionClicked.Invoke(1);
    folder->HideAsync(UI::UiAnimationType::Forward).Forget(folder);
    RunFrames(60);
    // Leaving the node closes the menu with the second page's launch panel open.
    folder->HideAsync(UI::UiAnimationType::Fast).Forget(folder);
    RunFrames(60);
    EXPECT_TRUE(folder->canvasAnimator->IsHidden());
    EXPECT_EQ(folder->CurrentPageMissions().size(), 2u);
    // This includes the chosen tile, which the forward hide had left on view.
    for (MissionUiItem* tile : folder->CurrentPageMissions()) EXPECT_TRUE(tile->canvasAnimator->IsHidden());

    // No backward show comes in between, so the forward show itself has to restore the tiles. Both
    // the active flag and the canvas are checked, since a tile with only one of them restored
    // would still be missing from view.
    folder->ShowAsync(UI::UiAnimationType::Forward).Forget(folder);
    RunFrames(60);
    for (MissionUiItem* tile : folder->CurrentPageMissions()) {
        EXPECT_TRUE(tile->GetTrellin()->ActiveSelf());
        EXPECT_FALSE(tile->canvasAnimator->IsHidden());
    }
}

}  // namespace
}  // namespace Grimhollow::Hub::MissionSelect
