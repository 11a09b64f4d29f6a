#pragma once

#include <vector>

#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "hub/ui/abstract_foldered_hub_menu.h"

namespace Grimhollow::Config {
class MissionConfig;
}
namespace Grimhollow::Gameplay {
class EndSessionService;
class IPlayerPauseMenuInvokerAccessService;
}  // namespace Grimhollow::Gameplay
namespace Grimhollow::Hub {
class HubEntryPoint;
class HubNpcDialogue;
}  // namespace Grimhollow::Hub
namespace Grimhollow::Hub::Leaderboards {
class MissionLeaderboardMenuBehaviour;
}

namespace Grimhollow::Hub::MissionSelect {

class MissionLaunchMenuBehaviour;

// The mission select at its hub node: mode select (once the onboarding is done), the leagues, a
// league's missions, the chosen mission's launch panel and its leaderboard. Start leaves the hub
// for the mission behind a character's line and a fade to black.
class MissionSelectMenuBehaviour : public UI::AbstractFolderedHubMenu {
    SMELTRY_TYPE(MissionSelectMenuBehaviour, UI::AbstractFolderedHubMenu)

  public:
    static constexpr float kBlackoutSeconds = 1.5f;

    static void Describe(Smeltry::TypeBuilder<MissionSelectMenuBehaviour>& t);

    MissionSelectMenuBehaviour();
    ~MissionSelectMenuBehaviour() override;

    void Show() override;
    void Hide() override;
    void HandleBackRequested() override;

    void SetShouldKeepGoingFromWhereLeft(bool value) { shouldKeepGoingFromWhereLeft = value; }
    void HandleLoadMissionRequested(Config::MissionConfig* missionConfig);

    Smeltry::Ref<HubEntryPoint> hubEntryPoint;
    Smeltry::Ref<MissionLaunchMenuBehaviour> missionLaunchMenu;
    Smeltry::Ref<Leaderboards::MissionLeaderboardMenuBehaviour> missionLeaderboardMenuBehaviour;
    std::vector<Smeltry::Ref<HubNpcDialogue>> npcDialogues;
    Smeltry::Ref<UI::AbstractUiFolder> modeSelectFolder;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    Smeltry::Task<> KeptShowFlow();
    Smeltry::Task<> KeptHideFlow();
    Smeltry::Task<> LoadMissionFlow(Smeltry::Ref<Config::MissionConfig> missionConfig);
    Smeltry::Task<> LaunchFlow(Smeltry::Ref<Config::MissionConfig> missionConfig);
    Smeltry::Task<> LaunchSteps(Config::MissionConfig& missionConfig, bool& loadBegun);
    // What a launch that failed before the mission's load began leaves to the player.
    void GiveTheHubBack();
    void HandleLeaderboardRequested(Config::MissionConfig* missionConfig);
    void BringBackOtherFolders();

    Smeltry::Ref<Gameplay::EndSessionService> endSessionService;
    Smeltry::Ref<Gameplay::IPlayerPauseMenuInvokerAccessService> pauseMenuInvokerAccessService;
    bool shouldKeepGoingFromWhereLeft = false;
    bool isLaunching = false;
};

}  // namespace Grimhollow::Hub::MissionSelect
