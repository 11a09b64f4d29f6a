#include "engine/ui/canvas_group.h"

#include "engine/object/ref.h"
#include "engine/scene/trellin.h"
#include "engine/ui/selectable.h"

namespace Smeltry {

void CanvasGroup::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    NotifySelectables();
}

void CanvasGroup::NotifySelectables() const {
    // Listed first: a selectable's transition may change the hierarchy under the group.
    std::vector<Ref<Selectable>> selectables;
    for (Selectable* s : GetComponentsInChildren<Selectable>()) selectables.emplace_back(s);
    for (const auto& s : selectables) {
        if (Selectable* selectable = s.Get()) selectable->OnCanvasGroupChanged();
    }
}

}  // namespace Smeltry
