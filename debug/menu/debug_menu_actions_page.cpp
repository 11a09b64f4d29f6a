/*
 * Keeps a tree of named folders and buttons and fills a button list with one folder of it at a
 * time. AddButton and RemoveButton walk the tree along a slash path and change nothing but the
 * tree. SetupPage builds the rows from a node, and a clicked row comes back through Click, which
 * opens a folder with SetupPage or runs a button's action. Rows hold weak handles, so they keep no
 * removed node alive.
 */
#include "debug/menu/debug_menu_actions_page.h"

#include "debug/menu/button_list.h"
#include "debug/menu/debug_menu.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"

namespace VORN::DebugMenu {

void DebugMenuActionsPage::Describe(Smeltry::TypeBuilder<DebugMenuActionsPage>& t) {
    t.Field("backCharacter", &DebugMenuActionsPage::backCharacter);
    t.Field("folderArrowCharacter", &DebugMenuActionsPage::folderArrowCharacter);
    t.Field("debugMenu", &DebugMenuActionsPage::debugMenu);
    t.Field("buttonList", &DebugMenuActionsPage::buttonList);
}

// Both pointers move to the new root together, or the current page would keep the old tree alive.
// The rows on display are not rebuilt.
void DebugMenuActionsPage::Init() {
    rootNode = std::make_shared<DebugMenuItemNode>();
    currentPageNode = rootNode;
}

void DebugMenuActionsPage::OnEnable() {
    // Every show of the menu starts at the root.
    if (rootNode) SetupPage(rootNode);
}

std::vector<std::string> DebugMenuActionsPage::GetParts(std::string_view path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        // The loop runs one step past the end so that a last part without a trailing slash is
        // stored too; the size test comes first because path[i] is not readable there. For
        // "A//B/", i = 1 stores "A", i = 2 finds nothing between the slashes, i = 4 stores "B",
        // and i = 5 has nothing left.
        if (i == path.size() || path[i] == '/' || path[i] == '\\') {
            if (i > start) parts.emplace_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

bool DebugMenuActionsPage::ButtonPathExists(const std::string& path) const {
    const DebugMenuItemNode* node = rootNode.get();
    if (node == nullptr) return false;
    for (const std::string& part : GetParts(path)) {
        const auto child = node->GetChild(part);
        if (!child) return false;
        // The raw pointer outlives the local child because the parent node still owns it.
        node = child.get();
    }
    return true;
}

void DebugMenuActionsPage::AddButton(const std::string& path, std::function<void()> action,
                                     bool hideDebugMenuOnClick) {
    if (path.empty()) throw Smeltry::ArgumentNullException("path");
    if (!action) throw Smeltry::ArgumentNullException("action");
    if (!rootNode) Init();
    // Also refuses a path of separators only, which names the root, so the loop below has at least
    // one part. Every check comes before the first new folder, so a refused call leaves no
    // half-built path.
    if (ButtonPathExists(path)) {
        throw Smeltry::InvalidOperationException("Cannot add button at " + path +
                                                 ". A button/folder already exists!");
    }
    const std::vector<std::string> parts = GetParts(path);
    DebugMenuItemNode* node = rootNode.get();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (const auto child = node->GetChild(parts[i])) {
            // With A already present, "A/D" steps into A at i = 0 and adds the button D at i = 1.
            // The action is moved only at the last part, so it is moved once.
            node = child.get();
        } else if (i + 1 == parts.size()) {
            node = &node->AddButton(parts[i], std::move(action), hideDebugMenuOnClick);
        } else {
            node = &node->AddFolder(parts[i]);
        }
    }
}

void DebugMenuActionsPage::RemoveButton(const std::string& path) {
    if (path.empty()) throw Smeltry::ArgumentNullException("path");
    // This is also false when there is no tree yet, so rootNode is set from here on.
    if (!ButtonPathExists(path)) {
        throw Smeltry::InvalidOperationException("Cannot remove the button " + path + ". It does not exist.");
    }
    // The chain shares ownership of each node on the path, which keeps a node and its name alive
    // while it is being unlinked.
    std::vector<std::shared_ptr<DebugMenuItemNode>> chain{rootNode};
    for (const std::string& part : GetParts(path)) chain.push_back(chain.back()->GetChild(part));
    // From the leaf up: each node left without children goes; the first that still has some keeps
    // itself and everything above it.
    for (std::size_t i = chain.size() - 1; i >= 1; --i) {
        // For X/Y/Z with X/W beside it, Z goes, Y is then empty and goes, and X stops the loop
        // because it still holds W. A path naming the root gives a chain of one, and the loop does
        // not run.
        if (chain[i]->ChildCount() != 0) break;
        chain[i - 1]->RemoveChild(chain[i]->Name());
    }
}

void DebugMenuActionsPage::SetupPage(const std::shared_ptr<DebugMenuItemNode>& node) {
    // A Back row whose target folder has been destroyed passes null here, and the display stays as
    // it is.
    if (!node) return;
    currentPageNode = node;
    ButtonList* list = buttonList.Get();
    if (list == nullptr) return;
    list->Clear();
    const Smeltry::Ref<DebugMenuActionsPage> self(this);
    if (DebugMenuItemNode* parent = node->Parent()) {
        std::weak_ptr<DebugMenuItemNode> back = parent->weak_from_this();
        list->AddButton(backCharacter + " Back", [self, back] {
            if (auto* page = self.Get()) page->SetupPage(back.lock());
        });
    }
    for (const auto& child : node->Children()) {
        const std::string text =
            child->IsFolder() ? child->Name() + " " + folderArrowCharacter : child->Name();
        std::weak_ptr<DebugMenuItemNode> row = child;
        list->AddButton(text, [self, row] {
            if (auto* page = self.Get()) page->Click(row);
        });
    }
}

void DebugMenuActionsPage::Click(const std::weak_ptr<DebugMenuItemNode>& row) {
    // A row whose node was removed since the folder was displayed does nothing.
    const std::shared_ptr<DebugMenuItemNode> node = row.lock();
    if (!node) return;
    if (node->IsFolder()) {
        SetupPage(node);
        return;
    }
    // The local shared pointer keeps the node alive even if the action removes its own button. The
    // action runs before the menu hides, so it still sees the menu open, and if it throws the menu
    // is not hidden.
    if (node->GetAction()) node->GetAction()();
    if (node->HideOnClick()) {
        if (DebugMenu* menu = debugMenu.Get()) menu->Hide();
    }
}

}  // namespace VORN::DebugMenu
