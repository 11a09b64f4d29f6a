#pragma once

#include <vector>

#include "engine/event/event.h"
#include "engine/reflect/type_registry.h"
#include "engine/runtime/cogwork.h"
#include "engine/runtime/ref.h"
#include "hub/mission_task_indicator.h"

namespace Grimhollow::Gameplay::UI::PauseMenu {

// The process-wide pause menu. Stands in for the menu room's: it keeps which of its buttons show,
// holds its task indicators, and raises its events when its buttons are pressed; it draws nothing.
class PauseMenu : public Smeltry::Cogwork {
    SMELTRY_TYPE(PauseMenu, Smeltry::Cogwork)

  public:
    // What the menu shows, button by button.
    struct Buttons {
        bool restart = false;
        bool arcadeRestart = false;
        bool arcadeDisabledRestart = false;
        bool replayTutorial = false;
        bool exitToHub = false;
        bool quit = false;
        bool tasksPanel = false;
        bool videoOptions = false;
        bool credits = false;
        bool memories = false;
        bool tournament = false;
        bool resetSaveData = false;
        bool operator==(const Buttons&) const = default;
    };

    static void Describe(Smeltry::TypeBuilder<PauseMenu>& t) {
        t.Field("taskIndicators", &PauseMenu::taskIndicators);
    }
    static PauseMenu* Instance() { return instance.Get(); }

    void Resume() { OnResume.Invoke(); }
    // The buttons' presses, once the menu has closed.
    void Restart() { OnRestart.Invoke(); }
    void ExitToHub() { OnExitToHub.Invoke(); }
    void Quit() { OnQuit.Invoke(); }

    void SetButtonsToDefaultEnabledStates();
    void SetRestartButtonEnabled(bool value) { buttons.restart = value; }
    void SetArcadeRestartButtonEnabled(bool value) { buttons.arcadeRestart = value; }
    void SetArcadeDisabledRestartButtonEnabled(bool value) { buttons.arcadeDisabledRestart = value; }
    void SetReplayTutorialButtonEnabled(bool value) { buttons.replayTutorial = value; }
    void SetExitToHubButtonEnabled(bool value) { buttons.exitToHub = value; }
    void SetQuitButtonEnabled(bool value) { buttons.quit = value; }
    void SetTasksPanelEnabled(bool value) { buttons.tasksPanel = value; }
    void SetCreditsButtonEnabled(bool value) { buttons.credits = value; }
    void SetMemoriesButtonEnabled(bool value) { buttons.memories = value; }
    void SetTournamentButtonEnabled(bool value) { buttons.tournament = value; }
    void SetResetSaveDataButtonEnabled(bool value) { buttons.resetSaveData = value; }
    const Buttons& ShownButtons() const { return buttons; }

    Smeltry::Event<> OnResume;
    Smeltry::Event<> OnRestart;
    Smeltry::Event<> OnExitToHub;
    Smeltry::Event<> OnQuit;

    std::vector<Smeltry::Ref<Hub::MissionTaskIndicator>> taskIndicators;

  protected:
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance.Get() == this) instance = nullptr;
    }

  private:
    static inline Smeltry::Ref<PauseMenu> instance;
    Buttons buttons;
};

}  // namespace Grimhollow::Gameplay::UI::PauseMenu
