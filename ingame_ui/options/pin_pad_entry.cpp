/*
 * Collects a code from on-screen keys and hands it to listeners on confirmation. A click on a key
 * makes the key raise its own event with its value; the pad appends that value, and every change
 * of the code passes through SetCurrentPin, which keeps the text field in step.
 */
#include "ingame_ui/options/pin_pad_entry.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Grimhollow::Gameplay::UI::PauseMenu::Options {

void PinPadButton::Describe(Smeltry::TypeBuilder<PinPadButton>& t) {
    t.Field("elementValue", &PinPadButton::elementValue);
    t.Field("button", &PinPadButton::button);
}

void PinPadButton::Awake() {
    if (Smeltry::Button* key = button.Get())
        clicked = key->onClick.Add(this, [this] { OnPinPressed.Invoke(elementValue); });
}

void PinPadButton::OnDestroy() {
    // Assigning an empty subscription lets go of the old one, whose handler captured this.
    clicked = {};
}

void PinPadEntry::Describe(Smeltry::TypeBuilder<PinPadEntry>& t) {
    t.Field("pinPadEntryElements", &PinPadEntry::pinPadEntryElements);
    t.Field("textField", &PinPadEntry::textField);
    t.Field("clearButton", &PinPadEntry::clearButton);
    t.Field("confirmButton", &PinPadEntry::confirmButton);
}

// Empty refs are skipped, so a pad without a clear or confirm button still works with the rest.
void PinPadEntry::Start() {
    for (const Smeltry::Ref<PinPadButton>& key : pinPadEntryElements) {
        if (PinPadButton* element = key.Get()) {
            subscriptions.Add(element->OnPinPressed.Add(this, [this](const std::string& v) { Append(v); }));
        }
    }
    if (Smeltry::Button* confirm = confirmButton.Get()) {
        subscriptions.Add(confirm->onClick.Add(this, [this] { Confirm(); }));
    }
    if (Smeltry::Button* clear = clearButton.Get()) {
        subscriptions.Add(clear->onClick.Add(this, [this] { ClearCurrentPin(); }));
    }
}

void PinPadEntry::OnDestroy() {
    subscriptions.Clear();
}

void PinPadEntry::SetCurrentPin(const std::string& pin) {
    // Stored before the text is set, so the code is right even with no text field.
    currentPin = pin;
    if (Smeltry::Text* field = textField.Get()) field->SetText(currentPin);
}

void PinPadEntry::ClearCurrentPin() {
    SetCurrentPin("");
}

void PinPadEntry::Append(const std::string& value) {
    // With "12" entered, a key whose value is "3" gives "123"; a value may be longer than one
    // character.
    SetCurrentPin(currentPin + value);
}

void PinPadEntry::Confirm() {
    // The code stays in place afterwards, so a listener that wants an empty pad must clear it.
    OnConfirmPressed.Invoke(currentPin);
}

}  // namespace Grimhollow::Gameplay::UI::PauseMenu::Options
