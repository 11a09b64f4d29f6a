/*
 * Sets up the pause menu for the hub once injection is complete, and holds the quit subscription
 * until the dependencies are destroyed.
 */
#include "hub/hub_pause_menu_handlers.h"

#include "core/save/save_game_data.h"
#include "engine/app/application.h"
#include "ingame_ui/pause/pause_menu.h"

namespace Grimhollow::Hub {

using Gameplay::UI::PauseMenu::PauseMenu;

void HubPauseMenuHandlers::HandleDependencyInjectionComplete() {
    PauseMenu* menu = PauseMenu::Instance();
    // With no menu nothing is subscribed, and the later Clear has nothing to drop.
    if (menu == nullptr) return;
    // The defaults come first, since applied later they could undo the hub's own choices below.
    menu->SetButtonsToDefaultEnabledStates();
    menuSubscriptions.Add(menu->OnQuit.Subscribe(this, &HubPauseMenuHandlers::HandleQuit));
    menu->SetRestartButtonEnabled(false);
    menu->SetExitToHubButtonEnabled(false);
    menu->SetQuitButtonEnabled(true);
    menu->SetReplayTutorialButtonEnabled(true);
    menu->SetTasksPanelEnabled(false);
    menu->SetTournamentButtonEnabled(true);
    menu->SetArcadeRestartButtonEnabled(false);
    menu->SetArcadeDisabledRestartButtonEnabled(false);
}

void HubPauseMenuHandlers::HandleDependenciesDestroyed() {
    menuSubscriptions.Clear();
}

void HubPauseMenuHandlers::HandleQuit() {
    // A missing save skips only the saving; the application still quits.
    if (Save::SaveGameData* save = Save::SaveGameData::Instance()) save->Save();
    Smeltry::Application::Quit();
}

}  // namespace Grimhollow::Hub
