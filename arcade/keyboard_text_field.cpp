/*
 * Keeps the typed name as 16-bit characters and turns it into UTF-8 whenever it is read or shown.
 * Appending and removing change the stored characters and then call Refresh, which rewrites the
 * label and sets the caret; a call that changes nothing returns before that.
 */
#include "arcade/keyboard_text_field.h"

#include "engine/scene/trellin.h"
#include "engine/ui/text.h"

namespace Grimhollow::Arcade {

namespace {

// One 16-bit key character as UTF-8; a lone surrogate cannot stand for a character and is dropped.
void AppendUtf8(std::string& out, char16_t c) {
    const auto code = static_cast<unsigned>(c);
    if (code >= 0xD800u && code <= 0xDFFFu) return;
    if (code < 0x80u) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800u) {
        // U+00E9 gives C3 A9: the top bits 3 go into the lead byte, the low six bits 29 (hex) into
        // the second.
        out.push_back(static_cast<char>(0xC0u | (code >> 6)));
        out.push_back(static_cast<char>(0x80u | (code & 0x3Fu)));
    } else {
        // U+30AB gives E3 82 AB, its bits split four, six and six.
        out.push_back(static_cast<char>(0xE0u | (code >> 12)));
        out.push_back(static_cast<char>(0x80u | ((code >> 6) & 0x3Fu)));
        out.push_back(static_cast<char>(0x80u | (code & 0x3Fu)));
    }
}

}  // namespace

void KeyboardTextField::Describe(Smeltry::TypeBuilder<KeyboardTextField>& t) {
    t.Field("textField", &KeyboardTextField::textField);
    t.Field("maxCharacterCount", &KeyboardTextField::maxCharacterCount);
    t.Field("caretVisual", &KeyboardTextField::caretVisual);
}

void KeyboardTextField::TryAppendCharacter(char16_t character) {
    // A limit of zero or less refuses every character.
    if (CurrentCaretIndex() >= maxCharacterCount) return;
    characters.push_back(character);
    Refresh();
}

void KeyboardTextField::TryRemoveLastCharacter() {
    if (characters.empty()) return;
    characters.pop_back();
    Refresh();
}

std::string KeyboardTextField::CurrentTextValue() const {
    std::string text;
    for (char16_t c : characters) AppendUtf8(text, c);
    return text;
}

void KeyboardTextField::Refresh() {
    if (Smeltry::Text* text = textField.Get()) text->SetText(CurrentTextValue());
    if (Smeltry::Trellin* caret = caretVisual.Get())
        caret->SetActive(CurrentCaretIndex() < maxCharacterCount);
}

}  // namespace Grimhollow::Arcade
