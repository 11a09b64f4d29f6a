/*
 * Switches an outline object on when the pointer enters and off when it leaves. Both handlers go
 * through SetOutline, which does nothing while no outline is set. Nothing here sets a starting
 * state, so the outline keeps the one it was given until the first pointer event.
 */
#pragma once

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"
#include "engine/ui/event_interfaces.h"

namespace Grimhollow::Gameplay::UI {

// Shows a button's outline while the pointer is over it.
class ButtonOutlineActivator : public Smeltry::Cogwork,
                               public Smeltry::IPointerEnterHandler,
                               public Smeltry::IPointerExitHandler {
    SMELTRY_TYPE(ButtonOutlineActivator, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ButtonOutlineActivator>& t) {
        t.Field("outline", &ButtonOutlineActivator::outline);
    }

    void OnPointerEnter(Smeltry::PointerEventData&) override { SetOutline(true); }
    void OnPointerExit(Smeltry::PointerEventData&) override { SetOutline(false); }

    Smeltry::Ref<Smeltry::Trellin> outline;

  private:
    void SetOutline(bool shown) {
        if (Smeltry::Trellin* object = outline.Get()) object->SetActive(shown);
    }
};

}  // namespace Grimhollow::Gameplay::UI
