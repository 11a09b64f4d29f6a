#include "hub/leaderboards/mission_leaderboard_menu_behaviour.h"

#include "hub/mission_select/leagues_folder.h"

namespace Grimhollow::Hub::Leaderboards {

void MissionLeaderboardMenuBehaviour::Describe(Smeltry::TypeBuilder<MissionLeaderboardMenuBehaviour>& t) {
    t.Field("leaguesFolder", &MissionLeaderboardMenuBehaviour::leaguesFolder);
}

void MissionLeaderboardMenuBehaviour::Show(Config::MissionConfig* missionConfig) {
    shownMission = missionConfig;
    isShown = true;
    OnShow.Invoke();
}

Smeltry::Task<> MissionLeaderboardMenuBehaviour::ShowAsync(UI::UiAnimationType /*type*/) {
    isShown = true;
    OnShow.Invoke();
    co_return;
}

Smeltry::Task<> MissionLeaderboardMenuBehaviour::HideAsync(UI::UiAnimationType /*type*/) {
    isShown = false;
    OnHidden.Invoke();
    co_return;
}

}  // namespace Grimhollow::Hub::Leaderboards
