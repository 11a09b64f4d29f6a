/*
 * Tests the league tile, the mode-select page and the arcade button by pressing real buttons and
 * reading the resulting state. The fixture builds a menu, sprites and a fully wired league over a
 * folder of missions, and the two later fixtures inherit it. Save entries are changed directly,
 * and the tests then check that the change reaches the tile through its events. Animated steps are
 * followed by a run of frames so that they can finish before anything is checked.
 */
#include "hub/mission_select/leagues_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/save/persistent_arcade_data.h"
#include "engine/render/sprite.h"
#include "engine/ui/pointer_event_data.h"
#include "hub/leaderboards/mission_leaderboard_menu_behaviour.h"
#include "hub/mission_select/mission_select_test_support.h"
#include "hub/ui/abstract_foldered_hub_menu.h"

namespace Grimhollow::Hub::MissionSelect {
namespace {

// A menu that only notes what its tiles ask of it.
class NotingMenu : public UI::AbstractFolderedHubMenu {
    SMELTRY_TYPE(NotingMenu, UI::AbstractFolderedHubMenu)

  public:
    static void Describe(Smeltry::TypeBuilder<NotingMenu>&) {}
    // Only the back request is replaced by a counter; opening a folder keeps the base behaviour,
    // which is why the tests can read FolderHistory.
    void HandleBackRequested() override { ++backs; }

    int backs = 0;
};

class LeagueUiItemTest : public Testing::MissionSelectFixture {
  protected:
    void SetUp() override {
        MissionSelectFixture::SetUp();
        // The type is registered before the component is added by type on the next line.
        Smeltry::TypeRegistry::Instance().Register<NotingMenu>();
        menu = Smeltry::Trellin::Create("Menu")->AddComponent<NotingMenu>();
    }
    void TearDown() override {
        normalSprite.reset();
        lockedSprite.reset();
        MissionSelectFixture::TearDown();
    }
    // A league over a folder of the missions, its scene initialised.
    LeagueUiItem* MakeLeague(MissionFolder* folder) {
        Smeltry::Trellin* object = Smeltry::Trellin::Create("League");
        // The object stays inactive while it is wired, so the references are in place before the
        // components wake.
        object->SetActive(false);
        auto* league = object->AddComponent<LeagueUiItem>();
        league->folder = folder;
        league->missionSelect = menu;
        league->button = MakeButton(object, "Button");
        league->buttonImage = object->AddComponent<Smeltry::Image>();
        league->normalSprite = normal;
        league->hoveredSprite = normal;
        league->hoveredSpriteLocked = locked;
        league->lockIcon = Child(object, "Lock")->AddComponent<Smeltry::Image>();
        league->newIcon = Child(object, "New");
        // Starts off, so finding the badge on later proves that a refresh lit it.
        league->newIcon->SetActive(false);
        object->SetActive(true);
        // The tiles go first, because the league's Refresh asks each of them for its data entry.
        for (MissionUiItem* tile : folder->Missions()) tile->HandleSceneInitialized();
        league->HandleSceneInitialized();
        return league;
    }

    NotingMenu* menu = nullptr;
    std::unique_ptr<Smeltry::Sprite> normalSprite = std::make_unique<Smeltry::Sprite>();
    std::unique_ptr<Smeltry::Sprite> lockedSprite = std::make_unique<Smeltry::Sprite>();
    // Members are initialised in declaration order, so these raw pointers must stay below the
    // owners they read from.
    Smeltry::Sprite* normal = normalSprite.get();
    Smeltry::Sprite* locked = lockedSprite.get();
};

TEST_F(LeagueUiItemTest, AnAllLockedLeagueTurnsUnlockedInPlaceWhenOneOfItsMissionsIsUnlocked) {
    std::vector<Config::MissionConfig*> missions{Mission("league-a"), Mission("league-b")};
    Entries(missions);
    MissionFolder* folder = MakeFolder(missions);
    LeagueUiItem* league = MakeLeague(folder);
    ASSERT_FALSE(league->IsUnlocked());
    // The locked sprite also proves that an entry was found, since Refresh leaves the image alone
    // when there is none.
    EXPECT_EQ(league->buttonImage->sprite(), locked);
    EXPECT_TRUE(league->lockIcon->GetTrellin()->ActiveSelf());
    MissionUiItem* tile = folder->Missions()[1];
    EXPECT_FALSE(tile->IsUnlocked());

    // Nothing calls the league here: the entry's OnUnlocked event runs its Refresh. The first
    // mission stays locked, so this also shows that one of two is enough.
    Entry(missions[1])->Unlock();
    EXPECT_TRUE(league->IsUnlocked());
    EXPECT_EQ(league->buttonImage->sprite(), normal);
    EXPECT_FALSE(league->lockIcon->GetTrellin()->ActiveSelf());
    // A freshly unlocked entry counts as new, which lights the badge.
    EXPECT_TRUE(league->newIcon->ActiveSelf());
    EXPECT_TRUE(tile->IsUnlocked());
    EXPECT_FALSE(tile->lockIcon->ActiveSelf());
}

TEST_F(LeagueUiItemTest, APressOpensTheLeagueRejectsWhileLockedAndGoesBackFromTheChosenTile) {
    std::vector<Config::MissionConfig*> missions{Mission("press-a")};
    Entries(missions);
    MissionFolder* folder = MakeFolder(missions);
    LeagueUiItem* league = MakeLeague(folder);
    std::vector<int> clicked;
    // Declared after the vector it writes to, so it is destroyed first and its lambda can't
    // outlive the captured reference.
    Smeltry::Subscription heard =
        league->OnLeagueClicked.Add([&clicked](int slot) { clicked.push_back(slot); });

    // Still locked: the press must neither send the index nor ask for the folder.
    league->button->onClick.Invoke();
    EXPECT_TRUE(clicked.empty());
    EXPECT_TRUE(menu->FolderHistory().empty());

    Entry(missions[0])->Unlock();
    league->button->onClick.Invoke();
    // The helper sets no position, so the tile reports index 0.
    EXPECT_EQ(clicked, std::vector<int>{0});
    ASSERT_EQ(menu->FolderHistory().size(), 1u);
    EXPECT_EQ(menu->FolderHistory().back().Get(), folder);

    // Its missions open, the league's tile stands beside them: pressing it is a back press.
    league->SetInteractable(false);
    league->button->onClick.Invoke();
    EXPECT_EQ(menu->backs, 1);
    // Still one from the earlier press: going back sends no index.
    EXPECT_EQ(clicked.size(), 1u);
}

class ModeSelectFolderTest : public LeagueUiItemTest {};

TEST_F(ModeSelectFolderTest, StoryOpensTheLeaguesAndTellsTheLeaderboardWhichPageIsInUse) {
    auto* leagues = Smeltry::Trellin::Create("Leagues")->AddComponent<LeaguesFolder>();
    auto* board = Smeltry::Trellin::Create("Leaderboard")
                      ->AddComponent<Leaderboards::MissionLeaderboardMenuBehaviour>();
    Smeltry::Trellin* object = Smeltry::Trellin::Create("Modes");
    object->SetActive(false);
    auto* modes = object->AddComponent<ModeSelectFolder>();
    modes->missionSelect = menu;
    modes->leaguesFolder = leagues;
    modes->leaderboardMenuBehaviour = board;
    modes->storyModeButton = MakeButton(object, "Story");
    // Waking the page hooks the story button, so it has to be assigned above this line.
    object->SetActive(true);

    // Forget doesn't wait for the coroutine, so frames are run before the result is read. This
    // page has no arcade button, canvas or tiles, and the null checks pass over them.
    modes->ShowAsync(UI::UiAnimationType::Forward).Forget(modes);
    RunFrames(30);
    // The page names itself to the leaderboard when shown; the story press below must swap that
    // for the leagues page.
    EXPECT_EQ(board->leaguesFolder.Get(), modes);
    modes->storyModeButton->onClick.Invoke();
    ASSERT_EQ(menu->FolderHistory().size(), 1u);
    EXPECT_EQ(menu->FolderHistory().back().Get(), leagues);
    EXPECT_EQ(board->leaguesFolder.Get(), leagues);
}

class ArcadeModeMissionSelectButtonTest : public LeagueUiItemTest {};

TEST_F(ArcadeModeMissionSelectButtonTest, TheBadgeShowsUntilAnArcadeRunAndGrowsUnderThePointer) {
    Smeltry::Trellin* object = Smeltry::Trellin::Create("Arcade");
    object->SetActive(false);
    auto* arcade = object->AddComponent<ArcadeModeMissionSelectButton>();
    arcade->button = MakeButton(object, "Button");
    arcade->newIcon = Child(object, "New");
    object->SetActive(true);
    int pressed = 0;
    Smeltry::Subscription heard = arcade->OnArcadeModeButtonPressed.Add([&pressed] { ++pressed; });

    arcade->HandleSceneInitialized();
    EXPECT_TRUE(arcade->newIcon->ActiveSelf());
    // The badge doesn't follow the save by itself, so the scene handler is called again to read
    // the new value.
    Save::SaveGameData::Instance()->PersistentArcadeData().HandleArcadeModePlayed();
    arcade->HandleSceneInitialized();
    EXPECT_FALSE(arcade->newIcon->ActiveSelf());

    // The pointer handlers ignore their event data, so a null argument is enough here.
    Smeltry::PointerEventData data(nullptr);
    arcade->OnPointerEnter(data);
    // Enough frames for the 0.2 tween to end, so the scale is compared with its final value and
    // not one on the way.
    RunFrames(30);
    EXPECT_FLOAT_EQ(arcade->newIcon->GetTransform()->LocalScale().x, 1.1f);
    arcade->OnPointerExit(data);
    RunFrames(30);
    EXPECT_FLOAT_EQ(arcade->newIcon->GetTransform()->LocalScale().x, 1.0f);
    // Exactly one event per click shows that waking hooked the button once.
    arcade->button->onClick.Invoke();
    EXPECT_EQ(pressed, 1);
}

}  // namespace
}  // namespace Grimhollow::Hub::MissionSelect
