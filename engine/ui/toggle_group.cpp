/*
 * Keeps the list of toggles that exclude each other, held by references that can turn up empty. A
 * toggle registers on joining and again on turning on, so a known one is not added twice.
 * NotifyToggleOn calls back into the other toggles, which may in turn query AnyTogglesOnBesides.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace Smeltry {

void ToggleGroup::Describe(TypeBuilder<ToggleGroup>& t) {
    t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff_);
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (toggle == nullptr) return;
    for (const Ref<Toggle>& known : toggles_)
        if (known.Get() == toggle) return;
    toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Empty references are swept out along with the leaving toggle.
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& known) { return known.Get() == toggle || !known; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // A copy: an off notice may change the group.
    const std::vector<Ref<Toggle>> toggles = toggles_;
    for (const Ref<Toggle>& other : toggles) {
        Toggle* candidate = other.Get();
        if (candidate == nullptr || candidate == toggle) continue;
        if (sendCallback)
            candidate->SetIsOn(false);
        else
            candidate->SetIsOnWithoutNotify(false);
    }
}

// With null no live toggle is left out, so it tells whether one is on at all.
bool ToggleGroup::AnyTogglesOnBesides(const Toggle* toggle) const {
    return std::any_of(toggles_.begin(), toggles_.end(), [toggle](const Ref<Toggle>& t) {
        return t.Get() != nullptr && t.Get() != toggle && t->isOn();
    });
}

}  // namespace Smeltry
