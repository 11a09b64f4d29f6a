/*
 * Switches a value on or off and shows or hides a check mark graphic to match. Clicks and both
 * public setters end in Set, which returns at once if the value is unchanged. Otherwise it checks
 * the group's switch-off rule, stores the value, has the group turn the others off, and updates
 * the graphic before raising the event.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/toggle_group.h"

namespace Smeltry {

void Toggle::Describe(TypeBuilder<Toggle>& t) {
    t.Field("isOn", &Toggle::isOn_);
    t.Field("graphic", &Toggle::graphic_);
    t.Field("group", &Toggle::group_);
}

void Toggle::SetGroup(ToggleGroup* value) {
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
    group_ = Ref<ToggleGroup>(value);
    if (value != nullptr) value->RegisterToggle(this);
}

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::SetGraphic(Graphic* value) {
    graphic_ = Ref<Graphic>(value);
    ShowGraphic();
}

void Toggle::Set(bool value, bool sendCallback) {
    if (isOn_ == value) return;
    ToggleGroup* g = group();
    // The last toggle on in a group that allows no switch-off stays on.
    if (!value && g != nullptr && !g->allowSwitchOff()) {
        if (!g->AnyTogglesOnBesides(this)) return;
    }
    // Stored before the group is told: the others go off through Set too, and without switch-off
    // they may do so only because this one already counts as on.
    isOn_ = value;
    if (value && g != nullptr) {
        g->RegisterToggle(this);
        g->NotifyToggleOn(this, sendCallback);
    }
    ShowGraphic();
    if (sendCallback) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, 0.0f, true);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace Smeltry
