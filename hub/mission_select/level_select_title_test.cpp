/*
 * Checks that the level select heading follows the leaderboard page: it shows the leaderboard term
 * as soon as the page is shown, and the level select term within a frame of the page starting to
 * hide.
 */
#include "hub/mission_select/level_select_title.h"

#include <gtest/gtest.h>

#include "foundation/game_utils/localization_utils.h"
#include "hub/leaderboards/mission_leaderboard_menu_behaviour.h"
#include "hub/mission_select/mission_select_test_support.h"

namespace Grimhollow::Hub::MissionSelect {
namespace {

class LevelSelectTitleTest : public Testing::MissionSelectFixture {};

TEST_F(LevelSelectTitleTest, TheHeadingNamesTheLeaderboardWhileItsPageIsUp) {
    auto* board = Smeltry::Trellin::Create("Leaderboard")
                      ->AddComponent<Leaderboards::MissionLeaderboardMenuBehaviour>();
    Smeltry::Trellin* object = Smeltry::Trellin::Create("Heading");
    // The object stays inactive until both references are set, so the title is activated with its
    // text and leaderboard already in place.
    object->SetActive(false);
    auto* title = object->AddComponent<LevelSelectTitle>();
    title->levelSelectTitle = object->AddComponent<Smeltry::Text>();
    title->missionLeaderboardMenuBehaviour = board;
    object->SetActive(true);

    board->Show(*Mission("heading"));
    EXPECT_EQ(title->levelSelectTitle->text(), Utils::LocalizationUtils::GetTranslation("Menus/Leaderboard"));
    board->HideAsync(UI::UiAnimationType::Backward).Forget(board);
    // The hide is started but not awaited, and one frame must be enough for the heading to change.
    RunFrames(1);
    EXPECT_EQ(title->levelSelectTitle->text(),
              Utils::LocalizationUtils::GetTranslation("Menus/Level Select"));
}

}  // namespace
}  // namespace Grimhollow::Hub::MissionSelect
