/*
 * Shows and hides a panel of developer buttons and tab pages, and hands out the one live menu
 * through a static slot. Awake claims the slot, hides the root and gives the actions page an empty
 * tree; Start then subscribes the summoners on the same object and clones a tab for each live page
 * with button text. A tab click runs OpenPage, which leaves one page active, and a back click runs
 * ClosePage, which frees the tabs again. Adding and removing buttons is passed on to the actions
 * page.
 */
#include "debug/menu/debug_menu.h"

#include "debug/menu/debug_menu_actions_page.h"
#include "debug/menu/debug_menu_summoner.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace VORN::DebugMenu {

// tabButton is not registered here: Start assigns it from a fresh clone.
void AbstractDebugMenuTabPage::Describe(Smeltry::TypeBuilder<AbstractDebugMenuTabPage>& t) {
    t.Field("buttonText", &AbstractDebugMenuTabPage::buttonText);
    t.Field("backButton", &AbstractDebugMenuTabPage::backButton);
}

void DebugMenu::Describe(Smeltry::TypeBuilder<DebugMenu>& t) {
    t.Field("rootObject", &DebugMenu::rootObject);
    t.Field("closeButton", &DebugMenu::closeButton);
    t.Field("tabPageButtonTemplate", &DebugMenu::tabPageButtonTemplate);
    t.Field("actionsPage", &DebugMenu::actionsPage);
    t.Field("pages", &DebugMenu::pages);
    t.Method("Show", &DebugMenu::Show);
    t.Method("Hide", &DebugMenu::Hide);
}

// A function-local static is built on first use, so the slot does not depend on the initialization
// order of other globals.
Smeltry::Ref<DebugMenu>& DebugMenu::InstanceSlot() {
    static Smeltry::Ref<DebugMenu> instance;
    return instance;
}

// Throws instead of returning null; code that can do without a menu asks HasInstance first.
DebugMenu& DebugMenu::Instance() {
    DebugMenu* menu = InstanceSlot().Get();
    if (menu == nullptr) throw Smeltry::InvalidOperationException(kNoInstanceMessage);
    return *menu;
}

bool DebugMenu::HasInstance() {
    return InstanceSlot().Get() != nullptr;
}

void DebugMenu::Awake() {
    // The slot is a weak handle: a destroyed menu leaves room for a new one.
    if (InstanceSlot().Get() != nullptr && InstanceSlot().Get() != this) {
        // Thrown before anything is touched: the first menu keeps the slot, and the pages of the
        // refused one get no OnMenuCreated.
        throw Smeltry::InvalidOperationException(kSecondInstanceMessage);
    }
    InstanceSlot() = Smeltry::Ref<DebugMenu>(this);
    if (Smeltry::Trellin* root = rootObject.Get()) root->SetActive(false);
    // Init replaces the whole tree, so it has to run before OnMenuCreated: a button that a page
    // adds there would otherwise be lost.
    Actions().Init();
    for (const auto& page : pages) {
        if (AbstractDebugMenuTabPage* tabPage = page.Get()) tabPage->OnMenuCreated();
    }
    Smeltry::Object::DontDestroyOnLoad(GetTrellin());
}

void DebugMenu::Start() {
    // Finds only summoners on the menu's own object; others have to be passed to AddSummoner.
    for (IDebugMenuSummoner* summoner : GetTrellin()->GetComponents<IDebugMenuSummoner>())
        AddSummoner(summoner);
    Smeltry::Button* tabTemplate = tabPageButtonTemplate.Get();
    for (const auto& pageRef : pages) {
        AbstractDebugMenuTabPage* page = pageRef.Get();
        // A skipped page keeps an empty tab handle, which is why OpenPage and MakeTabsInteractable
        // test for it. Its back button is not wired either.
        if (page == nullptr || !page->HasButton() || tabTemplate == nullptr) continue;
        // Each new tab goes first, so the bar lists the pages in reverse.
        Smeltry::Button* tab = Smeltry::Instantiate(tabTemplate, tabTemplate->GetTransform()->Parent());
        tab->GetTransform()->SetAsFirstSibling();
        page->SetTabButton(tab);
        if (auto* label = tab->GetTrellin()->GetComponentInChildren<Smeltry::Text>(true)) {
            label->SetText(page->ButtonText());
        }
        // The click handlers capture this handle by value, not the raw page pointer, so a click
        // after the page was destroyed finds null.
        const Smeltry::Ref<AbstractDebugMenuTabPage> target(page);
        if (Smeltry::Button* back = page->BackButton().Get()) {
            tabClicks.Add(back->onClick.Add(this, [this, target] { ClosePage(target); }));
        }
        tabClicks.Add(tab->onClick.Add(this, [this, target] { OpenPage(target); }));
    }
    // The template sits beside its clones under the same parent, so it is hidden once the last tab
    // is made.
    if (tabTemplate != nullptr) tabTemplate->GetTrellin()->SetActive(false);
    MakeTabsInteractable();
}

// The root is activated before the event is raised, so with a root set listeners already see
// IsShown as true. Hide keeps the same order.
void DebugMenu::Show() {
    if (Smeltry::Trellin* root = rootObject.Get()) root->SetActive(true);
    onShow.Invoke();
}

void DebugMenu::Hide() {
    if (Smeltry::Trellin* root = rootObject.Get()) root->SetActive(false);
    onHide.Invoke();
}

// Without a root object this stays false, even after Show has raised its event.
bool DebugMenu::IsShown() const {
    const Smeltry::Trellin* root = rootObject.Get();
    return root != nullptr && root->ActiveSelf();
}

// The menu and the method together identify the subscription, so RemoveSummoner can undo it
// without a stored handle.
void DebugMenu::AddSummoner(IDebugMenuSummoner* summoner) {
    if (summoner == nullptr) throw Smeltry::ArgumentNullException("summoner");
    summoner->OnSummonRequested().Add(this, &DebugMenu::Show);
}

void DebugMenu::RemoveSummoner(IDebugMenuSummoner* summoner) {
    if (summoner == nullptr) throw Smeltry::ArgumentNullException("summoner");
    summoner->OnSummonRequested().Remove(this, &DebugMenu::Show);
}

void DebugMenu::AddButton(const std::string& path, std::function<void()> action, bool hideDebugMenuOnClick) {
    Actions().AddButton(path, std::move(action), hideDebugMenuOnClick);
}

void DebugMenu::RemoveButton(const std::string& path) {
    Actions().RemoveButton(path);
}

DebugMenuActionsPage& DebugMenu::Actions() const {
    DebugMenuActionsPage* page = actionsPage.Get();
    if (page == nullptr) throw Smeltry::NullReferenceException("The debug menu has no actions page");
    return *page;
}

// One pass both opens and switches. With pages A, B and C, opening B deactivates A and C and
// enables their tabs, then activates B and disables its tab.
void DebugMenu::OpenPage(const Smeltry::Ref<AbstractDebugMenuTabPage>& opened) {
    for (const auto& pageRef : pages) {
        AbstractDebugMenuTabPage* page = pageRef.Get();
        if (page == nullptr) continue;
        const bool isOpened = pageRef == opened;
        page->GetTrellin()->SetActive(isOpened);
        if (Smeltry::Button* tab = page->TabButton().Get()) tab->SetInteractable(!isOpened);
    }
}

// The tabs are freed even when the page itself is already gone.
void DebugMenu::ClosePage(const Smeltry::Ref<AbstractDebugMenuTabPage>& closed) {
    if (AbstractDebugMenuTabPage* page = closed.Get()) page->GetTrellin()->SetActive(false);
    MakeTabsInteractable();
}

void DebugMenu::MakeTabsInteractable() {
    for (const auto& pageRef : pages) {
        AbstractDebugMenuTabPage* page = pageRef.Get();
        if (page == nullptr) continue;
        if (Smeltry::Button* tab = page->TabButton().Get()) tab->SetInteractable(true);
    }
}

}  // namespace VORN::DebugMenu
