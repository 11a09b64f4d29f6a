#include "engine/event/event.h"

namespace Smeltry::detail {

void EventCore::Replace(ListenerList* next) noexcept {
    ListenerList* old = std::exchange(list_, next);
    if (old != nullptr) Release(old);
}

void EventCore::Append(ListenerNode* node) {
    // As with a drop, a list no raise holds takes the newcomer in place while it has room: a
    // listener that comes back (a zombie woken again) costs only its own node.
    if (list_ != nullptr && list_->refs == 1 && list_->nodes.size() < list_->nodes.capacity()) {
        list_->nodes.push_back(node);
        node->core = this;
        return;
    }
    auto next = std::make_unique<ListenerList>();
    const std::size_t count = list_ ? list_->nodes.size() : 0;
    // Room to grow, so that a list gaining listeners one by one is not copied on every one.
    next->nodes.reserve(count < 2 ? count + 1 : count * 2);
    if (list_) next->nodes.assign(list_->nodes.begin(), list_->nodes.end());
    next->nodes.push_back(node);
    for (std::size_t i = 0; i < count; ++i) Retain(next->nodes[i]);
    node->core = this;
    Replace(next.release());
}

void EventCore::Drop(ListenerNode* node) {
    if (list_ == nullptr) return;
    auto& nodes = list_->nodes;
    std::size_t at = nodes.size();
    for (std::size_t i = nodes.size(); i-- > 0;) {
        if (nodes[i] == node) {
            at = i;
            break;
        }
    }
    if (at == nodes.size()) return;
    // A list no raise holds is the event's alone: taking the listener out in place spares the
    // copy, so a listener leaving (a zombie's death, a gun put down) allocates nothing, and the
    // room it leaves takes the next one in.
    if (list_->refs == 1) {
        nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(at));
        node->core = nullptr;
        Release(node);
        return;
    }
    if (nodes.size() == 1) {
        node->core = nullptr;
        Replace(nullptr);
        return;
    }
    auto next = std::make_unique<ListenerList>();
    next->nodes.reserve(nodes.size() - 1);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (i == at) continue;
        next->nodes.push_back(nodes[i]);
        Retain(nodes[i]);
    }
    node->core = nullptr;
    Replace(next.release());
}

void EventCore::DropLatest(const ListenerIdentity& identity) {
    if (list_ == nullptr) return;
    const auto& nodes = list_->nodes;
    for (std::size_t i = nodes.size(); i-- > 0;) {
        if (nodes[i]->identity.target != nullptr && nodes[i]->identity == identity) {
            Drop(nodes[i]);
            return;
        }
    }
}

void EventCore::Clear() noexcept {
    if (list_ == nullptr) return;
    for (ListenerNode* node : list_->nodes) node->core = nullptr;
    Replace(nullptr);
}

}  // namespace Smeltry::detail
