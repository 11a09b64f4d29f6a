/*
 * Declares a component that switches its graphics together on enable, pointer enter and pointer
 * exit, each graphic having its own pair of colours.
 */
#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/ui/event_interfaces.h"

namespace Smeltry {
class Graphic;
}

namespace Grimhollow::Core::UI {

// Recolours a UI element's graphics while the pointer is over it.
class ColorChangeHoverBehaviour : public Smeltry::Cogwork,
                                  public Smeltry::IPointerEnterHandler,
                                  public Smeltry::IPointerExitHandler {
    SMELTRY_TYPE(ColorChangeHoverBehaviour, Smeltry::Cogwork)

  public:
    // Both colours default to white, so an element with only its graphic set turns that graphic
    // white as soon as the component is enabled.
    struct Element {
        SMELTRY_TYPE(Element, void)

      public:
        static void Describe(Smeltry::TypeBuilder<Element>& t);

        Smeltry::Ref<Smeltry::Graphic> graphic;
        Smeltry::Color normalColor = Smeltry::Color::white();
        Smeltry::Color hoverColor = Smeltry::Color::white();
    };

    static void Describe(Smeltry::TypeBuilder<ColorChangeHoverBehaviour>& t);

    void OnPointerEnter(Smeltry::PointerEventData& eventData) override;
    void OnPointerExit(Smeltry::PointerEventData& eventData) override;

    // A change to the list or its colours shows only at the next enable, enter or exit.
    std::vector<Element> elements;

  protected:
    void OnEnable() override;

  private:
    void SetColors(bool hovered) const;
};

}  // namespace Grimhollow::Core::UI
