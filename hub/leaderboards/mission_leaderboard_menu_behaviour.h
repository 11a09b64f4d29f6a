#pragma once

#include "core/config/mission_config.h"
#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "hub/ui/abstract_ui_folder.h"

namespace Grimhollow::Hub::MissionSelect {
class LeaguesFolder;
}

namespace Grimhollow::Hub::Leaderboards {

// The mission leaderboard page of mission select, opened from the launch panel. It tells when it
// shows and when it has hidden, and knows which leagues page is in use.
class MissionLeaderboardMenuBehaviour : public UI::AbstractUiFolder {
    SMELTRY_TYPE(MissionLeaderboardMenuBehaviour, UI::AbstractUiFolder)

  public:
    static void Describe(Smeltry::TypeBuilder<MissionLeaderboardMenuBehaviour>& t);

    void Show(Config::MissionConfig* missionConfig);
    Smeltry::Task<> ShowAsync(UI::UiAnimationType type) override;
    Smeltry::Task<> HideAsync(UI::UiAnimationType type) override;

    Config::MissionConfig* ShownMission() const { return shownMission.Get(); }
    bool IsShown() const { return isShown; }

    Smeltry::Event<> OnShow;
    Smeltry::Event<> OnHidden;
    Smeltry::Ref<MissionSelect::LeaguesFolder> leaguesFolder;

  private:
    Smeltry::Ref<Config::MissionConfig> shownMission;
    bool isShown = false;
};

}  // namespace Grimhollow::Hub::Leaderboards
