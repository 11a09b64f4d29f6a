#pragma once

#include <vector>

#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Button;
class Image;
class Trellin;
}  // namespace Smeltry

namespace Grimhollow::Config {
class MissionConfig;
}
namespace Grimhollow::Core::VR::Rig {
class VrGuiFollower;
class VrPlayerRig;
}  // namespace Grimhollow::Core::VR::Rig
namespace Grimhollow::Hub {
class MissionTaskIndicator;
}
namespace Grimhollow::Hub::UI {
class CanvasAnimator;
}
namespace Grimhollow::Utils {
class BackButtonInvoker;
class HoldChargeButton;
}  // namespace Grimhollow::Utils
namespace Grimhollow::Gameplay {
class EndSessionService;
class TimeService;
}  // namespace Grimhollow::Gameplay
namespace Grimhollow::Gameplay::UI::PauseMenu::Options {
class ResetSaveOption;
class RootOptionsMenu;
class TournamentOption;
}  // namespace Grimhollow::Gameplay::UI::PauseMenu::Options

namespace Grimhollow::Gameplay::UI::PauseMenu {

// The one pause menu of the whole application, kept across scene changes with the core scene.
// Pausing stops game time behind a short black fade and swaps the player's game rig for the menu's
// own rig in a neutral space, with the panel in front of the player. Each session injects its time
// and end-session services anew; its pause handlers choose the buttons and answer Restart, Exit to
// hub and Quit, which only close the menu behind a black screen and raise their event.
//
// One flow runs at a time: a request that comes while the menu opens, closes or hands over is
// dropped, so the first one wins.
class PauseMenu : public Smeltry::Cogwork {
    SMELTRY_TYPE(PauseMenu, Smeltry::Cogwork)

  public:
    static constexpr const char* kMoreThanOneMessage = "You should not have more than 1 PauseMenu!";
    static constexpr float kDefaultBlackScreenFadeDuration = 0.15f;

    static void Describe(Smeltry::TypeBuilder<PauseMenu>& t);
    static PauseMenu* Instance() { return instance.Get(); }

    // The flows below start at once and run on their own; nobody awaits them.
    void Pause(Core::VR::Rig::VrPlayerRig* playerRig);
    void Unpause();
    void Restart();
    void ExitToHub();
    void Quit();
    void ReplayTutorial();
    void OpenOptions();
    // Closes at once, raising nothing, for callers whose own flow takes over; with
    // `hideBlackscreen` the view fades back in.
    void ExitInstantAndUnpause(bool hideBlackscreen);

    void SetRestartButtonEnabled(bool enabled);
    void SetArcadeRestartButtonEnabled(bool enabled);
    void SetArcadeDisabledRestartButtonEnabled(bool enabled);
    void SetReplayTutorialButtonEnabled(bool enabled);
    void SetQuitButtonEnabled(bool enabled);
    void SetExitToHubButtonEnabled(bool enabled);
    void SetTasksPanelEnabled(bool enabled);
    void SetCreditsButtonEnabled(bool enabled);
    void SetMemoriesButtonEnabled(bool enabled);
    void SetTournamentButtonEnabled(bool enabled);
    void SetResetSaveDataButtonEnabled(bool enabled);
    // Leaves the arcade restarts, the tournament row and the reset-save row as they are.
    void SetButtonsToDefaultEnabledStates();

    const std::vector<Smeltry::Ref<Hub::MissionTaskIndicator>>& TaskIndicators() const {
        return taskIndicators;
    }
    bool IsTransitioning() const { return isTransitioning; }
    // From the start of a pause until the menu has closed again.
    bool IsOpen() const { return isOpen; }

    Smeltry::Event<> OnQuit;
    Smeltry::Event<> OnExitToHub;
    Smeltry::Event<> OnRestart;
    // The game rig is active again; time has not yet resumed.
    Smeltry::Event<> OnResume;

    Smeltry::Ref<Smeltry::Trellin> abstractSpace;
    Smeltry::Ref<Core::VR::Rig::VrPlayerRig> pauseMenuPlayerRig;
    Smeltry::Ref<Core::VR::Rig::VrGuiFollower> pauseMenuHolder;
    Smeltry::Ref<Hub::UI::CanvasAnimator> canvasAnimator;
    Smeltry::Ref<Smeltry::Button> continueButton;
    Smeltry::Ref<Smeltry::Button> optionsButton;
    Smeltry::Ref<Smeltry::Button> restartButton;
    Smeltry::Ref<Smeltry::Button> arcadeRestartButton;
    // A greyed twin of the arcade restart, shown when the run has no med packs left; it does nothing.
    Smeltry::Ref<Smeltry::Button> arcadeDisabledRestartButton;
    Smeltry::Ref<Smeltry::Button> quitButton;
    Smeltry::Ref<Smeltry::Button> exitToHubButton;
    Smeltry::Ref<Utils::HoldChargeButton> replayTutorialButton;
    Smeltry::Ref<Smeltry::Image> replayTutorialButtonFill;
    Smeltry::Ref<Options::RootOptionsMenu> rootOptionsMenu;
    std::vector<Smeltry::Ref<Hub::MissionTaskIndicator>> taskIndicators;
    Smeltry::Ref<Smeltry::Trellin> tasksContainer;
    Smeltry::Ref<Utils::BackButtonInvoker> backButtonInvoker;
    Smeltry::Ref<Options::TournamentOption> tournamentButton;
    Smeltry::Ref<Options::ResetSaveOption> resetSaveButton;
    Smeltry::Ref<Config::MissionConfig> tutorialMissionConfig;
    float blackScreenFadeDuration = kDefaultBlackScreenFadeDuration;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    // Marks the menu busy for one flow and frees it when the flow ends, however it ends.
    class BusyScope;

    Smeltry::Task<> PauseAsync(Smeltry::Ref<Core::VR::Rig::VrPlayerRig> playerRig);
    Smeltry::Task<> UnpauseAsync();
    enum class Exit { Restart, ExitToHub, Quit };
    Smeltry::Task<> ExitAsync(Exit exit);
    Smeltry::Task<> ReplayTutorialAsync();
    Smeltry::Task<> OpenOptionsAsync();
    Smeltry::Task<> ExitPauseMenu();
    void HandleOptionsBack();
    void SetPauseSpaceActive(bool active) const;
    void SetPauseRigInputEnabled(bool enabled) const;
    void SetBackButtonArmed(bool armed) const;
    void SetTimePaused(bool paused) const;
    static void SetObjectActive(Smeltry::Trellin* object, bool active);

    Smeltry::Ref<TimeService> timeService;
    Smeltry::Ref<EndSessionService> endSessionService;
    bool isTransitioning = false;
    bool isOpen = false;
    Smeltry::Ref<Core::VR::Rig::VrPlayerRig> previousPlayerRig;
    Smeltry::Subscriptions buttonSubscriptions;

    static inline Smeltry::Ref<PauseMenu> instance;
};

}  // namespace Grimhollow::Gameplay::UI::PauseMenu
