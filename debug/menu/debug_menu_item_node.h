#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace VORN::DebugMenu {

enum class NodeType { Button = 0, Folder = 1 };

// One node of the actions page's tree: a folder of children, listed in the order they were added,
// or a button with its action. Nodes are shared so that a row on display can tell that its node
// was removed meanwhile.
class DebugMenuItemNode : public std::enable_shared_from_this<DebugMenuItemNode> {
  public:
    using Action = std::function<void()>;

    explicit DebugMenuItemNode(NodeType type = NodeType::Folder, std::string name = {},
                               DebugMenuItemNode* parent = nullptr, Action action = {});

    const std::string& Name() const { return name; }
    NodeType Type() const { return type; }
    DebugMenuItemNode* Parent() const { return parent; }
    const Action& GetAction() const { return action; }
    bool HideOnClick() const { return hideOnClick; }
    bool IsFolder() const { return type == NodeType::Folder; }
    bool IsButton() const { return type == NodeType::Button; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    // In the order they were added.
    const std::vector<std::shared_ptr<DebugMenuItemNode>>& Children() const { return children; }

    bool ContainsChild(const std::string& childName) const;
    // Null when there is no such child.
    std::shared_ptr<DebugMenuItemNode> GetChild(const std::string& childName) const;
    // Each fails with InvalidOperationException when a child of that name exists.
    DebugMenuItemNode& AddFolder(const std::string& childName);
    DebugMenuItemNode& AddButton(const std::string& childName, Action buttonAction,
                                 bool hideDebugMenuOnClick = true);
    // Fails with InvalidOperationException when there is no such child.
    void RemoveChild(const std::string& childName);

  private:
    DebugMenuItemNode& Add(std::shared_ptr<DebugMenuItemNode> child);

    std::string name;
    NodeType type;
    DebugMenuItemNode* parent;
    Action action;
    bool hideOnClick = false;
    std::vector<std::shared_ptr<DebugMenuItemNode>> children;
    std::unordered_map<std::string, DebugMenuItemNode*> childrenByName;
};

}  // namespace VORN::DebugMenu
