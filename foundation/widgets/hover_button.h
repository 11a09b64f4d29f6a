#pragma once

#include "engine/event/event.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/button.h"

namespace Grimhollow::Utils {

// A button that tells its panel when the pointer comes onto it and leaves it (to show details of
// the entry under the pointer).
class HoverButton : public Smeltry::Button {
    SMELTRY_TYPE(HoverButton, Smeltry::Button)

  public:
    static void Describe(Smeltry::TypeBuilder<HoverButton>&) {}

    void OnPointerEnter(Smeltry::PointerEventData& eventData) override {
        Button::OnPointerEnter(eventData);
        OnPointerEntered.Invoke();
    }
    void OnPointerExit(Smeltry::PointerEventData& eventData) override {
        Button::OnPointerExit(eventData);
        OnPointerExited.Invoke();
    }

    Smeltry::Event<> OnPointerEntered;
    Smeltry::Event<> OnPointerExited;
};

}  // namespace Grimhollow::Utils
