/*
 * Declares a key that turns a button click into an event with its text, and a pad that joins such
 * texts into one code. The pad knows its keys only through their events, and both classes keep
 * their subscriptions so they can drop them on destruction.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Button;
class Text;
}  // namespace Smeltry

namespace Grimhollow::Gameplay::UI::PauseMenu::Options {

// One key of the event-code pad.
class PinPadButton : public Smeltry::Cogwork {
    SMELTRY_TYPE(PinPadButton, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<PinPadButton>& t);

    // The text this key adds to the code; it is a string, so it is not limited to digits.
    std::string elementValue;
    Smeltry::Ref<Smeltry::Button> button;
    Smeltry::Event<const std::string&> OnPinPressed;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    Smeltry::Subscription clicked;
};

// The pad on which the player types an event code: keys append, Clear empties, Confirm hands it on.
class PinPadEntry : public Smeltry::Cogwork {
    SMELTRY_TYPE(PinPadEntry, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<PinPadEntry>& t);

    const std::string& CurrentPin() const { return currentPin; }
    // Replaces the whole code and its shown text without raising OnConfirmPressed.
    void SetCurrentPin(const std::string& pin);
    void ClearCurrentPin();
    void Confirm();

    std::vector<Smeltry::Ref<PinPadButton>> pinPadEntryElements;
    Smeltry::Ref<Smeltry::Text> textField;
    Smeltry::Ref<Smeltry::Button> clearButton;
    Smeltry::Ref<Smeltry::Button> confirmButton;
    // Handlers get a const reference, so one that keeps the code for later must copy it.
    Smeltry::Event<const std::string&> OnConfirmPressed;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void Append(const std::string& value);

    // The code itself; the text field only mirrors it and is never read back.
    std::string currentPin;
    Smeltry::Subscriptions subscriptions;
};

}  // namespace Grimhollow::Gameplay::UI::PauseMenu::Options
