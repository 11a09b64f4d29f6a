#pragma once

#include <functional>
#include <string>
#include <vector>

#include "debug/menu/button_list.h"
#include "debug/menu/debug_menu.h"
#include "debug/menu/debug_menu_actions_page.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace VORN::DebugMenu::Testing {

// A page that only tests list.
class PlainTabPage : public AbstractDebugMenuTabPage {
    SMELTRY_TYPE(PlainTabPage, AbstractDebugMenuTabPage)
  public:
    static void Describe(Smeltry::TypeBuilder<PlainTabPage>&) {}
};

// A page of another kind, for GetPage.
class OtherTabPage : public AbstractDebugMenuTabPage {
    SMELTRY_TYPE(OtherTabPage, AbstractDebugMenuTabPage)
  public:
    static void Describe(Smeltry::TypeBuilder<OtherTabPage>&) {}
};

// A button with a text child, as the menu's templates are authored.
inline Smeltry::Button* MakeLabelledButton(const std::string& name, Smeltry::Transform* parent) {
    Smeltry::Trellin* object = Smeltry::Trellin::Create(name, parent);
    auto* button = object->AddComponent<Smeltry::Button>();
    Smeltry::Trellin::Create(name + "Text", object->GetTransform())->AddComponent<Smeltry::Text>();
    return button;
}

inline std::string LabelOf(const Smeltry::Trellin& object) {
    const auto* text = object.GetComponentInChildren<Smeltry::Text>(true);
    return text != nullptr ? text->text() : std::string();
}

// The debug menu as its scene data lays it out: the menu's object, its root with the actions page
// and its row list, a tab bar with the tab template and the given pages under the root.
struct DebugMenuRig {
    DebugMenu* menu = nullptr;
    DebugMenuActionsPage* actions = nullptr;
    Smeltry::Button* rowTemplate = nullptr;
    Smeltry::Button* tabTemplate = nullptr;

    // `pageTexts` makes one page per entry (an empty text: a page without a tab), in order;
    // `addPages` may add more before the menu is created.
    static DebugMenuRig Make(const std::vector<std::string>& pageTexts = {},
                             const std::function<void(DebugMenuRig&)>& addPages = {}) {
        DebugMenuRig rig;
        Smeltry::Trellin* object = Smeltry::Trellin::Create("DebugMenu");
        object->SetActive(false);
        Smeltry::Trellin* root = Smeltry::Trellin::Create("Root", object->GetTransform());
        Smeltry::Trellin* actionsObject = Smeltry::Trellin::Create("Actions", root->GetTransform());
        rig.actions = actionsObject->AddComponent<DebugMenuActionsPage>();
        auto* list = actionsObject->AddComponent<ButtonList>();
        Smeltry::Trellin* rows = Smeltry::Trellin::Create("Rows", actionsObject->GetTransform());
        rig.rowTemplate = MakeLabelledButton("RowTemplate", rows->GetTransform());
        rig.rowTemplate->GetTrellin()->SetActive(false);
        list->actionButtonTemplate = rig.rowTemplate;
        rig.actions->buttonList = list;
        Smeltry::Trellin* tabBar = Smeltry::Trellin::Create("TabBar", root->GetTransform());
        rig.tabTemplate = MakeLabelledButton("TabTemplate", tabBar->GetTransform());
        rig.menu = object->AddComponent<DebugMenu>();
        rig.menu->rootObject = root;
        rig.menu->tabPageButtonTemplate = rig.tabTemplate;
        rig.menu->actionsPage = rig.actions;
        rig.actions->debugMenu = rig.menu;
        for (std::size_t i = 0; i < pageTexts.size(); ++i) {
            Smeltry::Trellin* pageObject =
                Smeltry::Trellin::Create("Page" + std::to_string(i), root->GetTransform());
            pageObject->SetActive(false);
            AbstractDebugMenuTabPage* page =
                i % 2 == 0 ? static_cast<AbstractDebugMenuTabPage*>(pageObject->AddComponent<PlainTabPage>())
                           : pageObject->AddComponent<OtherTabPage>();
            page->buttonText = pageTexts[i];
            page->backButton = MakeLabelledButton("Back", pageObject->GetTransform());
            rig.menu->pages.emplace_back(page);
        }
        if (addPages) addPages(rig);
        object->SetActive(true);
        return rig;
    }

    Smeltry::Transform* RowContainer() const { return rowTemplate->GetTransform()->Parent(); }

    // The texts of the rows on display, top to bottom.
    std::vector<std::string> Rows() const {
        std::vector<std::string> texts;
        Smeltry::Transform* rows = RowContainer();
        for (int i = 0; i < rows->ChildCount(); ++i) {
            Smeltry::Trellin* row = rows->GetChild(i)->GetTrellin();
            if (row != rowTemplate->GetTrellin() && row->ActiveSelf()) texts.push_back(LabelOf(*row));
        }
        return texts;
    }

    // Clicks the row on display with that text; false when there is none.
    bool Click(const std::string& text) const {
        Smeltry::Transform* rows = RowContainer();
        for (int i = 0; i < rows->ChildCount(); ++i) {
            Smeltry::Trellin* row = rows->GetChild(i)->GetTrellin();
            if (row == rowTemplate->GetTrellin() || LabelOf(*row) != text) continue;
            row->GetComponent<Smeltry::Button>()->onClick.Invoke();
            return true;
        }
        return false;
    }

    // The tab buttons in the bar's order, template excluded.
    std::vector<Smeltry::Button*> Tabs() const {
        std::vector<Smeltry::Button*> tabs;
        Smeltry::Transform* bar = tabTemplate->GetTransform()->Parent();
        for (int i = 0; i < bar->ChildCount(); ++i) {
            Smeltry::Trellin* tab = bar->GetChild(i)->GetTrellin();
            if (tab != tabTemplate->GetTrellin()) tabs.push_back(tab->GetComponent<Smeltry::Button>());
        }
        return tabs;
    }
};

}  // namespace VORN::DebugMenu::Testing
