#include "ingame_ui/pause/pause_menu.h"

#include "core/platform/platform_utility.h"

namespace Grimhollow::Gameplay::UI::PauseMenu {

void PauseMenu::SetButtonsToDefaultEnabledStates() {
    buttons = Buttons{};
    buttons.restart = true;
    buttons.quit = true;
    buttons.tasksPanel = true;
    buttons.videoOptions = Platform::PlatformUtility::IsPC();
    buttons.credits = true;
    buttons.memories = true;
}

}  // namespace Grimhollow::Gameplay::UI::PauseMenu
