/*
 * Runs a hub menu of nested pages as coroutines that share a history, a current page and a busy
 * flag. Show puts the root page on the history, a page request pushes a deeper one, and back pops
 * one and reopens the page below, or leaves for the root node when no page is below. Page requests
 * and back check the busy flag before starting; Show and Hide do not, so they can run into a
 * change under way.
 */
#include "hub/ui/abstract_foldered_hub_menu.h"

#include <string>

#include "engine/scene/trellin.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/localization_utils.h"
#include "hub/hub_player_back_invoker.h"
#include "hub/ui/abstract_ui_folder.h"
#include "hub/ui/canvas_animator.h"
#include "mission/navigation/move_mode.h"
#include "mission/navigation/nav_node.h"
#include "mission/navigation/player_movement_service.h"
#include "mission/session/i_player_hub_back_invoker_access_service.h"

namespace Grimhollow::Hub::UI {

void AbstractFolderedHubMenu::Describe(Smeltry::TypeBuilder<AbstractFolderedHubMenu>& t) {
    t.Inject("playerMovement", &AbstractFolderedHubMenu::playerMovement);
    t.Inject("backInvokerAccessService", &AbstractFolderedHubMenu::backInvokerAccessService);
    t.Field("folderTitle", &AbstractFolderedHubMenu::folderTitle);
    t.Field("hubUi", &AbstractFolderedHubMenu::hubUi);
    t.Field("rootNode", &AbstractFolderedHubMenu::rootNode);
    t.Field("rootFolder", &AbstractFolderedHubMenu::rootFolder);
    t.Field("backButtonAkEvent", &AbstractFolderedHubMenu::backButtonAkEvent);
    t.Field("closeSound", &AbstractFolderedHubMenu::closeSound);
    t.Method("RefreshTranslation", &AbstractFolderedHubMenu::RefreshTranslation);
}

AbstractFolderedHubMenu::AbstractFolderedHubMenu() = default;
AbstractFolderedHubMenu::~AbstractFolderedHubMenu() = default;

// Arrival and leaving must come in pairs, since leaving removes the handler that arrival added.
// Without the service or its invoker the menu silently gets no back action.
void AbstractFolderedHubMenu::HubMenuActivated(bool active) {
    const Gameplay::IPlayerHubBackInvokerAccessService* access = backInvokerAccessService.Get();
    HubPlayerBackInvoker* invoker = access != nullptr ? access->BackInvoker() : nullptr;
    if (invoker == nullptr) return;
    // Through the member pointer, so the most derived override is what answers.
    if (active) {
        invoker->OnBack.Add(this, &AbstractFolderedHubMenu::HandleBackRequested);
    } else {
        invoker->OnBack.Remove(this, &AbstractFolderedHubMenu::HandleBackRequested);
    }
}

void AbstractFolderedHubMenu::Show() {
    ShowFlow().Forget(this);
}

// Waits for the canvas but not for the root page, so the busy flag can drop while the page is
// still appearing. Without a canvas nothing is awaited.
Smeltry::Task<> AbstractFolderedHubMenu::ShowFlow() {
    isBusy = true;
    // Not cleared first: a second show without a hide stacks the first page again.
    folderHistory.push_back(rootFolder);
    currentFolder = rootFolder;
    ChangeMenuTitle(rootFolder.Get());
    if (AbstractUiFolder* root = rootFolder.Get()) root->ShowAsync(UiAnimationType::Forward).Forget(root);
    if (CanvasAnimator* canvas = hubUi.Get()) co_await canvas->ShowAsync();
    isBusy = false;
}

void AbstractFolderedHubMenu::Hide() {
    HideFlow().Forget(this);
}

Smeltry::Task<> AbstractFolderedHubMenu::HideFlow() {
    isBusy = true;
    if (CanvasAnimator* canvas = hubUi.Get()) co_await canvas->HideAsync();
    if (!folderHistory.empty()) {
        // Every open page hides once, from the top down; the first page stays named as current.
        for (std::size_t index = folderHistory.size(); index-- > 0;) {
            // Hides the current page rather than the entry at `index`, which relies on the two
            // matching. With history [first, league], league hides and first becomes current; then
            // first hides and, the history being empty, stays current.
            if (AbstractUiFolder* current = currentFolder.Get())
                current->HideAsync(UiAnimationType::Fast).Forget(current);
            folderHistory.erase(folderHistory.begin() + static_cast<std::ptrdiff_t>(index));
            if (!folderHistory.empty()) currentFolder = folderHistory.back();
        }
    } else if (AbstractUiFolder* current = currentFolder.Get()) {
        current->HideAsync(UiAnimationType::Fast).Forget(current);
    }
    isBusy = false;
}

Smeltry::Task<> AbstractFolderedHubMenu::OpenFolder(Smeltry::Ref<AbstractUiFolder> newFolder,
                                                    UiAnimationType type) {
    // Restores the flag instead of clearing it: called from BackFlow it stays true until that flow
    // ends, called from a page request it returns to false.
    const bool wasBusy = isBusy;
    isBusy = true;
    if (AbstractUiFolder* current = currentFolder.Get()) current->HideAsync(type).Forget(current);
    if (AbstractUiFolder* shown = newFolder.Get()) co_await shown->ShowAsync(type);
    // Set only after the new page's show has finished; until then the current page and the title
    // are still the old ones, although the history already ends with the new page.
    currentFolder = newFolder;
    ChangeMenuTitle(newFolder.Get());
    isBusy = wasBusy;
}

void AbstractFolderedHubMenu::HandleOpenFolderRequested(AbstractUiFolder* folder) {
    if (isBusy || folder == nullptr) return;
    // Pushed before opening, as OpenFolder leaves the history alone. A page already open is not
    // looked for and would be stacked again.
    folderHistory.emplace_back(folder);
    OpenFolder(Smeltry::Ref<AbstractUiFolder>(folder), UiAnimationType::Forward).Forget(this);
}

void AbstractFolderedHubMenu::HandleBackRequested() {
    if (isBusy) return;
    BackFlow().Forget(this);
}

Smeltry::Task<> AbstractFolderedHubMenu::BackFlow() {
    isBusy = true;
    if (folderHistory.size() > 1) {
        backButtonAkEvent.Post(GetTrellin());
        folderHistory.pop_back();
        // With [first, league] the pop leaves [first], and first is shown. The reference is passed
        // by value, so the coroutine does not depend on the vector's storage.
        co_await OpenFolder(folderHistory.back(), UiAnimationType::Backward);
    } else if (rootNode.Get() != nullptr) {
        closeSound.Post(GetTrellin());
        // The busy flag holds until the navigation request completes. The history is not emptied
        // here; HideFlow does that.
        if (Gameplay::PlayerMovementService* movement = playerMovement.Get())
            co_await movement->RequestNavigation(rootNode, Gameplay::MoveMode::Teleport);
    }
    isBusy = false;
}

void AbstractFolderedHubMenu::ChangeMenuTitle(const AbstractUiFolder* folder) {
    // A page without a name keeps the previous title. A page named "Next Rank" looks up
    // "Menus/Next Rank".
    if (folder == nullptr || folder->FolderName().empty()) return;
    if (Smeltry::Text* title = folderTitle.Get())
        title->SetText(Utils::LocalizationUtils::GetTranslation("Menus/" + folder->FolderName()));
}

void AbstractFolderedHubMenu::RefreshTranslation() {
    if (const AbstractUiFolder* current = currentFolder.Get()) ChangeMenuTitle(current);
}

}  // namespace Grimhollow::Hub::UI
