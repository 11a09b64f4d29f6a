#pragma once

#include <string>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Text;
class Trellin;
}  // namespace Smeltry

namespace Grimhollow::Arcade {

// The name-entry keyboard's field: characters appended at the caret, which always stands at the
// end, up to `maxCharacterCount` characters. Keys give 16-bit characters, so a character is counted
// as one however many bytes its UTF-8 text takes. The caret shows while there is room for more.
class KeyboardTextField : public Smeltry::Cogwork {
    SMELTRY_TYPE(KeyboardTextField, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<KeyboardTextField>& t);

    void TryAppendCharacter(char16_t character);
    void TryRemoveLastCharacter();
    // The text typed, as UTF-8.
    std::string CurrentTextValue() const;
    int CurrentCaretIndex() const { return static_cast<int>(characters.size()); }

    Smeltry::Ref<Smeltry::Text> textField;
    int maxCharacterCount = 3;
    Smeltry::Ref<Smeltry::Trellin> caretVisual;

  protected:
    void Awake() override { Refresh(); }

  private:
    void Refresh();
    std::u16string characters;
};

}  // namespace Grimhollow::Arcade
