#pragma once

#include <string>

#include "core/config/sprite_reference.h"
#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "hub/ui/abstract_ui_folder.h"

namespace Smeltry {
class Image;
class Text;
class Trellin;
}  // namespace Smeltry
namespace Grimhollow::Config {
class MissionConfig;
}
namespace Grimhollow::Hub {
class TournamentService;
}
namespace Grimhollow::Hub::UI {
class CanvasAnimator;
}
namespace Grimhollow::Hub::MissionSelect {
class LeaguesFolder;
}

namespace Grimhollow::Hub::Leaderboards {

class LeaderboardDisplay;

// The picture and name of the mission whose board the page shows.
class LeaderboardMissionDisplay : public Smeltry::Cogwork {
    SMELTRY_TYPE(LeaderboardMissionDisplay, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<LeaderboardMissionDisplay>& t);

    void Init(const std::string& missionName, const Config::SpriteReference& missionPreviewSprite);
    void RefreshTranslation();
    void Show();
    void Hide();

    const std::string& CurrentMissionName() const { return currentMissionName; }
    const Config::SpriteReference& MissionSprite() const { return missionSprite; }

    Smeltry::Ref<UI::CanvasAnimator> missionImageCanvasAnimator;
    Smeltry::Ref<Smeltry::Text> missionNameText;
    Smeltry::Ref<Smeltry::Image> missionImage;

  private:
    std::string currentMissionName;
    Config::SpriteReference missionSprite;
};

// Mission select's page of one mission's board: the board itself (the event's while the mission
// counts for the running tournament), the player's best time with its rank letter, and the mission.
class MissionLeaderboardMenuBehaviour : public UI::AbstractUiFolder {
    SMELTRY_TYPE(MissionLeaderboardMenuBehaviour, UI::AbstractUiFolder)

  public:
    static constexpr const char* NO_TIME_TEXT = "--:--.---";

    static void Describe(Smeltry::TypeBuilder<MissionLeaderboardMenuBehaviour>& t);

    void Show(const Config::MissionConfig& missionConfig);
    Smeltry::Task<> ShowAsync(UI::UiAnimationType type) override;
    Smeltry::Task<> HideAsync(UI::UiAnimationType type) override;
    // The mode-select page hands over the leagues page when it opens; its chosen league fades
    // while the board is up.
    void SetLeagueFolder(MissionSelect::LeaguesFolder* folder);
    // The mission whose board the last Show opened, and whether the page is up.
    const Config::MissionConfig* ShownMission() const { return shownMission.Get(); }
    bool IsShown() const { return isShown; }

    Smeltry::Event<> OnShow;
    Smeltry::Event<> OnHidden;

    Smeltry::Ref<LeaderboardDisplay> leaderboardDisplay;
    Smeltry::Ref<UI::CanvasAnimator> canvasAnimator;
    Smeltry::Ref<Smeltry::Text> playerTimeText;
    Smeltry::Ref<Smeltry::Text> playerGrade;
    Smeltry::Ref<Smeltry::Trellin> playerGradeHolder;
    Smeltry::Ref<LeaderboardMissionDisplay> leaderboardMissionDisplay;
    Smeltry::Ref<MissionSelect::LeaguesFolder> leaguesFolder;

  private:
    Smeltry::Ref<TournamentService> tournamentService;
    Smeltry::Ref<const Config::MissionConfig> shownMission;
    bool isShown = false;
};

}  // namespace Grimhollow::Hub::Leaderboards
