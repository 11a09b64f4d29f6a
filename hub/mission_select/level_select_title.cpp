/*
 * Switches one heading between two translated texts as the mission leaderboard opens and closes:
 * its events set a flag, and a shared refresh turns the flag into text.
 */
#include "hub/mission_select/level_select_title.h"

#include "engine/ui/text.h"
#include "foundation/game_utils/localization_utils.h"
#include "hub/leaderboards/mission_leaderboard_menu_behaviour.h"

namespace Grimhollow::Hub::MissionSelect {

void LevelSelectTitle::Describe(Smeltry::TypeBuilder<LevelSelectTitle>& t) {
    t.Field("levelSelectTitle", &LevelSelectTitle::levelSelectTitle);
    t.Field("missionLeaderboardMenuBehaviour", &LevelSelectTitle::missionLeaderboardMenuBehaviour);
    t.Method("RefreshTranslation", &LevelSelectTitle::RefreshTranslation);
}

// Only subscribes and writes no text, so the heading keeps what it has until the first event or
// refresh. OnDestroy removes the same two handlers.
void LevelSelectTitle::Awake() {
    if (Leaderboards::MissionLeaderboardMenuBehaviour* board = missionLeaderboardMenuBehaviour.Get()) {
        board->OnShow.Add(this, &LevelSelectTitle::ApplyLeaderboardText);
        board->OnHidden.Add(this, &LevelSelectTitle::ApplyLevelSelectText);
    }
}

void LevelSelectTitle::OnDestroy() {
    if (Leaderboards::MissionLeaderboardMenuBehaviour* board = missionLeaderboardMenuBehaviour.Get()) {
        board->OnShow.Remove(this, &LevelSelectTitle::ApplyLeaderboardText);
        board->OnHidden.Remove(this, &LevelSelectTitle::ApplyLevelSelectText);
    }
}

void LevelSelectTitle::ApplyLeaderboardText() {
    isLeaderboardActive = true;
    RefreshTranslation();
}

void LevelSelectTitle::ApplyLevelSelectText() {
    isLeaderboardActive = false;
    RefreshTranslation();
}

// Looks the text up again on each call and changes no state, so it can be repeated freely; without
// a text component it does nothing.
void LevelSelectTitle::RefreshTranslation() {
    if (Smeltry::Text* title = levelSelectTitle.Get()) {
        title->SetText(Utils::LocalizationUtils::GetTranslation(
            isLeaderboardActive ? LEADERBOARD_TEXT_LOCALIZATION_ID : LEVEL_SELECT_TEXT_LOCALIZATION_ID));
    }
}

}  // namespace Grimhollow::Hub::MissionSelect
