/*
 * Stores a node's children twice: a vector owns them in the order added, and a map finds them by
 * name through raw pointers. Add and RemoveChild change both together, so siblings have unique
 * names and each map entry has its owner in the vector. Parent pointers are raw because shared
 * ones would form cycles that are never freed.
 */
#include "debug/menu/debug_menu_item_node.h"

#include <algorithm>

#include "engine/object/exceptions.h"

namespace VORN::DebugMenu {

DebugMenuItemNode::DebugMenuItemNode(NodeType type, std::string name, DebugMenuItemNode* parent,
                                     Action action)
    : name(std::move(name)), type(type), parent(parent), action(std::move(action)) {}

bool DebugMenuItemNode::ContainsChild(const std::string& childName) const {
    return childrenByName.contains(childName);
}

// The map yields a bare pointer, so the vector is searched for the shared pointer that owns the
// same node. A missing name costs only the map lookup.
std::shared_ptr<DebugMenuItemNode> DebugMenuItemNode::GetChild(const std::string& childName) const {
    const auto it = childrenByName.find(childName);
    if (it == childrenByName.end()) return nullptr;
    for (const auto& child : children) {
        if (child.get() == it->second) return child;
    }
    return nullptr;
}

DebugMenuItemNode& DebugMenuItemNode::AddFolder(const std::string& childName) {
    return Add(std::make_shared<DebugMenuItemNode>(NodeType::Folder, childName, this));
}

DebugMenuItemNode& DebugMenuItemNode::AddButton(const std::string& childName, Action buttonAction,
                                                bool hideDebugMenuOnClick) {
    auto child =
        std::make_shared<DebugMenuItemNode>(NodeType::Button, childName, this, std::move(buttonAction));
    child->hideOnClick = hideDebugMenuOnClick;
    return Add(std::move(child));
}

DebugMenuItemNode& DebugMenuItemNode::Add(std::shared_ptr<DebugMenuItemNode> child) {
    // On a duplicate the new child is freed with the parameter, and neither container has changed.
    if (ContainsChild(child->name)) {
        throw Smeltry::InvalidOperationException("Cannot add with the name \"" + child->name +
                                                 "\", it already exists");
    }
    // Taken before the move below empties child. It stays valid when the vector grows, since the
    // node itself does not move.
    DebugMenuItemNode& added = *child;
    childrenByName.emplace(child->name, child.get());
    children.push_back(std::move(child));
    return added;
}

void DebugMenuItemNode::RemoveChild(const std::string& childName) {
    const auto it = childrenByName.find(childName);
    if (it == childrenByName.end()) {
        throw Smeltry::InvalidOperationException("Cannot remove child " + childName + ", it does not exist");
    }
    // Saved first because erasing the map entry invalidates the iterator.
    const DebugMenuItemNode* removed = it->second;
    childrenByName.erase(it);
    const auto at = std::find_if(children.begin(), children.end(),
                                 [removed](const auto& child) { return child.get() == removed; });
    // The removed node no longer reaches up into a tree that may outlive it.
    (*at)->parent = nullptr;
    // Drops the tree's share. If no one else holds the node, it is destroyed with its subtree, and
    // weak handles to it expire.
    children.erase(at);
}

}  // namespace VORN::DebugMenu
