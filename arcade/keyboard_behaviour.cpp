/*
 * Turns clicks on keyboard keys into edits of a text field. A character key decodes its configured
 * text to one 16-bit character and raises it as an event; the special key raises an event without
 * a value. KeyboardBehaviour subscribes to the keys in Awake and passes what it hears to the
 * field. A result of 0 from the decoder means that the key has no usable character.
 */
#include "arcade/keyboard_behaviour.h"

#include "arcade/keyboard_text_field.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Grimhollow::Arcade {

namespace {

// The one character a key's text holds, when it is a single character of the 16-bit range.
char16_t SingleKeyCharacter(const std::string& text) {
    if (text.empty()) return 0;
    // Plain char may be signed, and a byte such as 0xC3 would then turn negative and spoil the
    // comparisons and masks below.
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(0);
    if (lead < 0x80u) return text.size() == 1 ? static_cast<char16_t>(lead) : char16_t{0};
    std::size_t length = 0;
    unsigned code = 0;
    // Two-byte UTF-8 form. For é, the bytes C3 A9, the lead gives 3 and the next byte 0x29, so the
    // loop makes (3 << 6) | 0x29 = 0xE9.
    if ((lead & 0xE0u) == 0xC0u) {
        length = 2;
        code = lead & 0x1Fu;
    } else if ((lead & 0xF0u) == 0xE0u) {
        length = 3;
        code = lead & 0x0Fu;
    } else {
        // Neither a stray continuation byte nor the lead of a four-byte form gets through; the
        // latter encodes values beyond 0xFFFF, which do not fit one char16_t.
        return 0;
    }
    // An exact length turns away cut-off text and text with more characters after the first, and
    // keeps the loop's reads within the string.
    if (text.size() != length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0u) != 0x80u) return 0;
        code = (code << 6) | (byte(i) & 0x3Fu);
    }
    // Rejects values written in more bytes than they need, such as C1 81 for 0x41, and the
    // surrogate range, which holds no characters of its own.
    if (code < (length == 2 ? 0x80u : 0x800u) || (code >= 0xD800u && code <= 0xDFFFu)) return 0;
    return static_cast<char16_t>(code);
}

}  // namespace

void KeyboardCharacterInput::Describe(Smeltry::TypeBuilder<KeyboardCharacterInput>& t) {
    t.Field("button", &KeyboardCharacterInput::button);
    t.Field("characterText", &KeyboardCharacterInput::characterText);
    t.Field("characterValue", &KeyboardCharacterInput::characterValue);
    t.Field("overrideCharacterVisual", &KeyboardCharacterInput::overrideCharacterVisual);
}

char16_t KeyboardCharacterInput::CharacterValue() const {
    return SingleKeyCharacter(characterValue);
}

void KeyboardCharacterInput::UpdateCharacterVisual() {
    // With the override set, the label keeps whatever it already shows, while the key still sends
    // characterValue.
    if (overrideCharacterVisual) return;
    if (Smeltry::Text* label = characterText.Get()) label->SetText(characterValue);
}

void KeyboardCharacterInput::Awake() {
    UpdateCharacterVisual();
    if (Smeltry::Button* b = button.Get()) b->onClick.Add(this, &KeyboardCharacterInput::HandleClicked);
}

void KeyboardCharacterInput::OnDestroy() {
    if (Smeltry::Button* b = button.Get()) b->onClick.Remove(this, &KeyboardCharacterInput::HandleClicked);
}

void KeyboardCharacterInput::HandleClicked() {
    const char16_t character = CharacterValue();
    // A key whose text is empty or longer than one character does nothing when clicked.
    if (character != 0) OnInputReceived.Invoke(character);
}

void KeyboardSpecialBehaviourInput::Describe(Smeltry::TypeBuilder<KeyboardSpecialBehaviourInput>& t) {
    t.Field("button", &KeyboardSpecialBehaviourInput::button);
}

void KeyboardSpecialBehaviourInput::Awake() {
    if (Smeltry::Button* b = button.Get())
        b->onClick.Add(this, &KeyboardSpecialBehaviourInput::HandleClicked);
}

void KeyboardSpecialBehaviourInput::OnDestroy() {
    if (Smeltry::Button* b = button.Get())
        b->onClick.Remove(this, &KeyboardSpecialBehaviourInput::HandleClicked);
}

void KeyboardSpecialBehaviourInput::HandleClicked() {
    OnInputReceived.Invoke();
}

void KeyboardBehaviour::Describe(Smeltry::TypeBuilder<KeyboardBehaviour>& t) {
    t.Field("characterKeys", &KeyboardBehaviour::characterKeys);
    t.Field("backspaceKey", &KeyboardBehaviour::backspaceKey);
    t.Field("keyboardTextField", &KeyboardBehaviour::keyboardTextField);
}

void KeyboardBehaviour::Awake() {
    for (const auto& key : characterKeys) {
        // The subscriptions are gathered in one place so that OnDestroy can drop them together,
        // without going through the keys again.
        if (KeyboardCharacterInput* input = key.Get())
            keySubscriptions.Add(input->OnInputReceived.Subscribe(this, &KeyboardBehaviour::HandleCharacter));
    }
    if (KeyboardSpecialBehaviourInput* backspace = backspaceKey.Get())
        keySubscriptions.Add(backspace->OnInputReceived.Subscribe(this, &KeyboardBehaviour::HandleBackspace));
}

void KeyboardBehaviour::OnDestroy() {
    keySubscriptions.Clear();
}

void KeyboardBehaviour::HandleCharacter(char16_t character) {
    // Whether the character is taken is left to the field; the keyboard does not look at the
    // outcome.
    if (KeyboardTextField* field = keyboardTextField.Get()) field->TryAppendCharacter(character);
}

void KeyboardBehaviour::HandleBackspace() {
    if (KeyboardTextField* field = keyboardTextField.Get()) field->TryRemoveLastCharacter();
}

}  // namespace Grimhollow::Arcade
