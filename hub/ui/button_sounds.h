#pragma once

#include "core/config/vellum_dropdowns.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/ui/event_interfaces.h"

namespace Smeltry {
class Button;
}

namespace Grimhollow::Hub::UI {

// The sound of a menu button under the pointer, on the button's own object.
class ButtonHighlightSound : public Smeltry::Cogwork, public Smeltry::IPointerEnterHandler {
    SMELTRY_TYPE(ButtonHighlightSound, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ButtonHighlightSound>& t) {
        t.Field("highlightAkEvent", &ButtonHighlightSound::highlightAkEvent);
    }

    void OnPointerEnter(Smeltry::PointerEventData& eventData) override;

    Utils::VellumDropdowns::WiseEvent highlightAkEvent;
};

// The reject sound of a locked button's press, heard while the component is enabled.
class ButtonLockedSound : public Smeltry::Cogwork {
    SMELTRY_TYPE(ButtonLockedSound, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ButtonLockedSound>& t);

    Smeltry::Ref<Smeltry::Button> button;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void HandleClick();
};

// A confirm or a back sound on a menu button's press, on the button sound's own object. A confirm
// first clears the weapon-sound switch there, so the confirm plays its plain variant.
class ButtonConfirmCancelSound : public Smeltry::Cogwork {
    SMELTRY_TYPE(ButtonConfirmCancelSound, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ButtonConfirmCancelSound>& t);

    Smeltry::Ref<Smeltry::Button> button;
    bool isConfirm = true;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void HandleClick();
};

}  // namespace Grimhollow::Hub::UI
