#pragma once

#include "engine/event/event.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/selectable.h"

namespace Smeltry {

// A selectable that raises onClick when clicked with the left button while interactable.
class Button : public Selectable, public IPointerClickHandler {
    SMELTRY_TYPE(Button, Selectable)

  public:
    Button() = default;
    static void Describe(TypeBuilder<Button>&) {}

    void OnPointerClick(PointerEventData& eventData) override;

    Event<> onClick;

  private:
    void Press();
};

}  // namespace Smeltry
