#pragma once

#include <vector>

#include "core/config/vellum_dropdowns.h"
#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "hub/ui/abstract_hub_menu.h"
#include "hub/ui/ui_animation_type.h"

namespace Smeltry {
class Text;
}
namespace Grimhollow::Gameplay {
class IPlayerHubBackInvokerAccessService;
class PlayerMovementService;
}  // namespace Grimhollow::Gameplay
namespace Grimhollow::Gameplay::NavNodes {
class NavNode;
}

namespace Grimhollow::Hub::UI {

class AbstractUiFolder;
class CanvasAnimator;

// A hub menu of nested pages. It keeps the open pages in order, the first page first and the
// shown one last, shows the shown page's title, and answers the back action by going back one
// page or, at the first page, by sending the player back to the menu's root node.
//
// While a page change or the menu's show or hide runs, back and open-page requests are dropped,
// not queued: the player presses again once the menu has settled.
class AbstractFolderedHubMenu : public AbstractHubMenu {
    SMELTRY_TYPE(AbstractFolderedHubMenu, AbstractHubMenu)

  public:
    static void Describe(Smeltry::TypeBuilder<AbstractFolderedHubMenu>& t);

    AbstractFolderedHubMenu();
    ~AbstractFolderedHubMenu() override;

    void HubMenuActivated(bool active) override;
    void HandleBackRequested() override;
    void Show() override;
    void Hide() override;
    // Shows `newFolder` in place of the current page, leaving the history as it is: callers push
    // or pop first. The busy flag is as the caller left it once the page is shown.
    virtual Smeltry::Task<> OpenFolder(Smeltry::Ref<AbstractUiFolder> newFolder, UiAnimationType type);

    // A page item asks for a deeper page.
    void HandleOpenFolderRequested(AbstractUiFolder* folder);
    void ChangeMenuTitle(const AbstractUiFolder* folder);
    // Applies the shown page's title again in the current language.
    void RefreshTranslation();

    bool IsBusy() const { return isBusy; }
    AbstractUiFolder* CurrentFolder() const { return currentFolder.Get(); }
    const std::vector<Smeltry::Ref<AbstractUiFolder>>& FolderHistory() const { return folderHistory; }

    Smeltry::Ref<Smeltry::Text> folderTitle;
    Smeltry::Ref<CanvasAnimator> hubUi;
    Smeltry::Ref<Gameplay::NavNodes::NavNode> rootNode;
    Smeltry::Ref<AbstractUiFolder> rootFolder;
    Utils::VellumDropdowns::WiseEvent backButtonAkEvent;
    Utils::VellumDropdowns::WiseEvent closeSound;

  protected:
    Smeltry::Ref<Gameplay::PlayerMovementService> playerMovement;
    Smeltry::Ref<Gameplay::IPlayerHubBackInvokerAccessService> backInvokerAccessService;
    std::vector<Smeltry::Ref<AbstractUiFolder>> folderHistory;
    bool isBusy = false;
    Smeltry::Ref<AbstractUiFolder> currentFolder;

  private:
    Smeltry::Task<> ShowFlow();
    Smeltry::Task<> HideFlow();
    Smeltry::Task<> BackFlow();
};

}  // namespace Grimhollow::Hub::UI
