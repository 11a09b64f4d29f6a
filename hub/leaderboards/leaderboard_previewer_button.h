#pragma once

#include "core/config/mission_config.h"
#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Hub::Leaderboards {

// The launch panel's live preview of the chosen mission's leaderboard.
class LeaderboardPreviewerButton : public Smeltry::Cogwork {
    SMELTRY_TYPE(LeaderboardPreviewerButton, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<LeaderboardPreviewerButton>& t);

    Smeltry::Task<> Init(Config::MissionConfig* missionConfig);
    Config::MissionConfig* ShownMission() const { return shownMission.Get(); }

  private:
    Smeltry::Ref<Config::MissionConfig> shownMission;
};

}  // namespace Grimhollow::Hub::Leaderboards
