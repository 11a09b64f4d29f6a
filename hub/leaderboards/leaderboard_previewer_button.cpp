#include "hub/leaderboards/leaderboard_previewer_button.h"

namespace Grimhollow::Hub::Leaderboards {

void LeaderboardPreviewerButton::Describe(Smeltry::TypeBuilder<LeaderboardPreviewerButton>& /*t*/) {}

Smeltry::Task<> LeaderboardPreviewerButton::Init(Config::MissionConfig* missionConfig) {
    shownMission = missionConfig;
    co_return;
}

}  // namespace Grimhollow::Hub::Leaderboards
