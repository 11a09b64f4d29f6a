/*
 * Switches a list of graphics between their normal and hover colours. Enabling, pointer enter and
 * pointer exit all go through SetColors, which writes the colours straight into the graphics and
 * keeps no hover state.
 */
#include "core/ui/color_change_hover_behaviour.h"

#include "engine/ui/graphic.h"

namespace Grimhollow::Core::UI {

void ColorChangeHoverBehaviour::Element::Describe(Smeltry::TypeBuilder<Element>& t) {
    t.Field("graphic", &Element::graphic);
    t.Field("normalColor", &Element::normalColor);
    t.Field("hoverColor", &Element::hoverColor);
}

void ColorChangeHoverBehaviour::Describe(Smeltry::TypeBuilder<ColorChangeHoverBehaviour>& t) {
    t.Field("elements", &ColorChangeHoverBehaviour::elements);
}

// Disabling does not restore the colours, so a component disabled under the pointer would
// otherwise come back still showing its hover look.
void ColorChangeHoverBehaviour::OnEnable() {
    SetColors(false);
}

void ColorChangeHoverBehaviour::OnPointerEnter(Smeltry::PointerEventData& /*eventData*/) {
    SetColors(true);
}

void ColorChangeHoverBehaviour::OnPointerExit(Smeltry::PointerEventData& /*eventData*/) {
    SetColors(false);
}

// An element whose graphic is gone (or was never set) is passed over; the others still change.
void ColorChangeHoverBehaviour::SetColors(bool hovered) const {
    for (const Element& element : elements) {
        if (Smeltry::Graphic* graphic = element.graphic.Get()) {
            graphic->SetColor(hovered ? element.hoverColor : element.normalColor);
        }
    }
}

}  // namespace Grimhollow::Core::UI
