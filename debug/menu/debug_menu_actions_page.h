#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "debug/menu/debug_menu_item_node.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace VORN::DebugMenu {

class ButtonList;
class DebugMenu;

// The debug menu's own content: a tree of folders and buttons addressed by slash paths, shown one
// folder at a time. The display is built only when a folder is opened: adding or removing a button
// leaves the rows on show as they are.
class DebugMenuActionsPage : public Smeltry::Cogwork {
    SMELTRY_TYPE(DebugMenuActionsPage, Smeltry::Cogwork)
  public:
    static void Describe(Smeltry::TypeBuilder<DebugMenuActionsPage>& t);

    // An empty root folder, on display.
    void Init();
    void AddButton(const std::string& path, std::function<void()> action, bool hideDebugMenuOnClick = true);
    void RemoveButton(const std::string& path);
    // A path of separators only names the root, which always exists.
    bool ButtonPathExists(const std::string& path) const;
    // Split at '/' and '\'; empty parts are dropped, the others kept as they are.
    static std::vector<std::string> GetParts(std::string_view path);
    void SetupPage(const std::shared_ptr<DebugMenuItemNode>& node);

    const std::shared_ptr<DebugMenuItemNode>& RootNode() const { return rootNode; }
    const std::shared_ptr<DebugMenuItemNode>& CurrentPageNode() const { return currentPageNode; }

    std::string backCharacter = "\u2190";
    std::string folderArrowCharacter = "\u25B6";
    Smeltry::Ref<DebugMenu> debugMenu;
    Smeltry::Ref<ButtonList> buttonList;

  protected:
    void OnEnable() override;

  private:
    void Click(const std::weak_ptr<DebugMenuItemNode>& row);

    std::shared_ptr<DebugMenuItemNode> rootNode;
    std::shared_ptr<DebugMenuItemNode> currentPageNode;
};

}  // namespace VORN::DebugMenu
