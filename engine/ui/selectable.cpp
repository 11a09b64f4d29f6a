/*
 * Turns pointer, selection and interactability changes into one visual state, shown on the target
 * graphic as a tint or an override sprite. The event handlers only set flags for pointer inside,
 * pointer down and selected; EvaluateAndTransitionToSelectionState then works the state out afresh
 * from them and passes it to DoStateTransition. The setters here end in the same call, so a change
 * shows without waiting for the next event. Enabling and disabling skip the fade.
 */
#include "engine/ui/selectable.h"

#include "engine/scene/trellin.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"

namespace Smeltry {

void ColorBlock::Describe(TypeBuilder<ColorBlock>& t) {
    t.Field("normalColor", &ColorBlock::normalColor).Public();
    t.Field("highlightedColor", &ColorBlock::highlightedColor).Public();
    t.Field("pressedColor", &ColorBlock::pressedColor).Public();
    t.Field("selectedColor", &ColorBlock::selectedColor).Public();
    t.Field("disabledColor", &ColorBlock::disabledColor).Public();
    t.Field("colorMultiplier", &ColorBlock::colorMultiplier).Public();
    t.Field("fadeDuration", &ColorBlock::fadeDuration).Public();
}

void SpriteState::Describe(TypeBuilder<SpriteState>& t) {
    t.Field("highlightedSprite", &SpriteState::highlightedSprite).Public();
    t.Field("pressedSprite", &SpriteState::pressedSprite).Public();
    t.Field("selectedSprite", &SpriteState::selectedSprite).Public();
    t.Field("disabledSprite", &SpriteState::disabledSprite).Public();
}

void Selectable::Describe(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable_);
    t.Field("transition", &Selectable::transition_);
    t.Field("colors", &Selectable::colors_);
    t.Field("spriteState", &Selectable::spriteState_);
    t.Field("targetGraphic", &Selectable::targetGraphic_);
}

void Selectable::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    if (!value) {
        EventSystem* system = EventSystem::current();
        // Gives up the selection only when this object holds it; a selection elsewhere is left
        // alone.
        if (system != nullptr && system->currentSelectedGameObject() == GetTrellin()) {
            system->SetSelectedGameObject(nullptr);
        }
    }
    EvaluateAndTransitionToSelectionState();
}

// Walks from this object up to the root. One enabled group that is not interactable, at any level,
// is enough to block, and a group nearer the object cannot lift that. Disabled groups are ignored.
bool Selectable::ParentGroupAllowsInteraction() const {
    for (const Trellin* t = GetTrellin(); t != nullptr; t = t->ParentTrellin()) {
        for (const auto& component : t->Components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (group != nullptr && group->Enabled() && !group->interactable()) return false;
        }
    }
    return true;
}

bool Selectable::IsInteractable() const {
    return interactable_ && ParentGroupAllowsInteraction();
}

void Selectable::SetColors(const ColorBlock& value) {
    colors_ = value;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::SetSpriteState(const SpriteState& value) {
    spriteState_ = value;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::SetTargetGraphic(Graphic* value) {
    targetGraphic_ = Ref<Graphic>(value);
    EvaluateAndTransitionToSelectionState();
}

// Null when there is no target or it is another kind of graphic, such as a RawImage; a sprite swap
// then does nothing.
Image* Selectable::image() const {
    return dynamic_cast<Image*>(targetGraphic_.Get());
}

// The order of the tests is the priority. A selected control that is held down shows Pressed, and
// one with the pointer over it shows Selected, not Highlighted.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    EventSystem* system = EventSystem::current();
    if (system == nullptr || system->alreadySelecting()) return;
    system->SetSelectedGameObject(GetTrellin());
}

void Selectable::Awake() {
    // Fills in a missing target only, so one that is already set is kept.
    if (!targetGraphic_) targetGraphic_ = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    EventSystem* system = EventSystem::current();
    // Read again from the event system, because disabling cleared the flag and the selection may
    // have changed since.
    hasSelection_ = system != nullptr && system->currentSelectedGameObject() == GetTrellin();
    DoStateTransition(currentSelectionState(), true);
}

void Selectable::OnDisable() {
    InstantClearState();
}

// Drops the flags so that the control does not come back pressed or highlighted when enabled
// again. Normal is passed directly, since EvaluateAndTransitionToSelectionState returns early on a
// disabled control and would leave the old look in place.
void Selectable::InstantClearState() {
    isPointerInside_ = false;
    isPointerDown_ = false;
    hasSelection_ = false;
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::EvaluateAndTransitionToSelectionState() {
    if (!IsActiveAndEnabled()) return;
    DoStateTransition(currentSelectionState(), false);
}

// A group can change what IsInteractable returns without touching a flag here, so the state has to
// be worked out again.
void Selectable::OnCanvasGroupChanged() {
    EvaluateAndTransitionToSelectionState();
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    // While the object is inactive the look is left alone; OnEnable applies the current state when
    // it comes back.
    if (!GetTrellin()->ActiveInHierarchy()) return;
    Color tint;
    Sprite* sprite = nullptr;
    switch (state) {
        case SelectionState::Normal:
            // The sprite stays null here, which removes the override so that the image shows its
            // own sprite again. A state with no sprite assigned does the same.
            tint = colors_.normalColor;
            break;
        case SelectionState::Highlighted:
            tint = colors_.highlightedColor;
            sprite = spriteState_.highlightedSprite.Get();
            break;
        case SelectionState::Pressed:
            tint = colors_.pressedColor;
            sprite = spriteState_.pressedSprite.Get();
            break;
        case SelectionState::Selected:
            tint = colors_.selectedColor;
            sprite = spriteState_.selectedSprite.Get();
            break;
        case SelectionState::Disabled:
            tint = colors_.disabledColor;
            sprite = spriteState_.disabledSprite.Get();
            break;
        default:
            return;
    }
    switch (transition_) {
        case Transition::ColorTint:
            if (Graphic* graphic = targetGraphic()) {
                const float m = colors_.colorMultiplier;
                // The multiplier scales alpha too: a tint of (0.4, 0.4, 0.4, 0.5) times 2 asks for
                // (0.8, 0.8, 0.8, 1).
                graphic->CrossFadeColor(Color(tint.r * m, tint.g * m, tint.b * m, tint.a * m),
                                        instant ? 0.0f : colors_.fadeDuration, true, true);
            }
            break;
        case Transition::SpriteSwap:
            if (Image* target = image()) target->SetOverrideSprite(sprite);
            break;
        case Transition::None:
            break;
    }
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/) {
    isPointerInside_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData& /*eventData*/) {
    isPointerInside_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    if (IsInteractable()) {
        if (EventSystem* system = eventData.eventSystem()) {
            if (!system->alreadySelecting()) system->SetSelectedGameObject(GetTrellin(), eventData);
        }
    }
    // Set even when the control is not interactable, so one that becomes interactable while still
    // held shows Pressed.
    isPointerDown_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    // With the press gone, a control that still holds the selection falls back to Selected,
    // otherwise to Highlighted or Normal depending on where the pointer is.
    isPointerDown_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData& /*eventData*/) {
    hasSelection_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData& /*eventData*/) {
    hasSelection_ = false;
    EvaluateAndTransitionToSelectionState();
}

}  // namespace Smeltry
