/*
 * Declares a heading component that follows the leaderboard menu's show and hide events from Awake
 * to OnDestroy and rewrites its text through one refresh.
 */
#pragma once

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Text;
}
namespace Grimhollow::Hub::Leaderboards {
class MissionLeaderboardMenuBehaviour;
}

namespace Grimhollow::Hub::MissionSelect {

// The heading over mission select: "Level Select", or "Leaderboard" while the mission leaderboard
// page is up.
class LevelSelectTitle : public Smeltry::Cogwork {
    SMELTRY_TYPE(LevelSelectTitle, Smeltry::Cogwork)

  public:
    static constexpr const char* LEVEL_SELECT_TEXT_LOCALIZATION_ID = "Menus/Level Select";
    static constexpr const char* LEADERBOARD_TEXT_LOCALIZATION_ID = "Menus/Leaderboard";

    static void Describe(Smeltry::TypeBuilder<LevelSelectTitle>& t);

    void ApplyLeaderboardText();
    void ApplyLevelSelectText();
    void RefreshTranslation();

    Smeltry::Ref<Smeltry::Text> levelSelectTitle;
    Smeltry::Ref<Leaderboards::MissionLeaderboardMenuBehaviour> missionLeaderboardMenuBehaviour;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    // Kept as state so that RefreshTranslation, which takes no argument, can be called on its own
    // and still pick the right heading. It is false until the leaderboard first shows.
    bool isLeaderboardActive = false;
};

}  // namespace Grimhollow::Hub::MissionSelect
