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

namespace Grimhollow::Arcade {

class KeyboardTextField;

// One character key of the name-entry keyboard. Its character is one 16-bit character, written in
// content as the character itself ("A").
class KeyboardCharacterInput : public Smeltry::Cogwork {
    SMELTRY_TYPE(KeyboardCharacterInput, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<KeyboardCharacterInput>& t);

    // The key's character; 0 when the content's text is empty or not one 16-bit character.
    char16_t CharacterValue() const;
    // Shows the key's character on its label, unless the label is authored by hand.
    void UpdateCharacterVisual();

    Smeltry::Event<char16_t> OnInputReceived;

    Smeltry::Ref<Smeltry::Button> button;
    Smeltry::Ref<Smeltry::Text> characterText;
    std::string characterValue;
    bool overrideCharacterVisual = false;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void HandleClicked();
};

// The keyboard's backspace.
class KeyboardSpecialBehaviourInput : public Smeltry::Cogwork {
    SMELTRY_TYPE(KeyboardSpecialBehaviourInput, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<KeyboardSpecialBehaviourInput>& t);

    Smeltry::Event<> OnInputReceived;

    Smeltry::Ref<Smeltry::Button> button;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void HandleClicked();
};

// Types what its keys give into its field: a character key appends its character, backspace takes
// the last one off.
class KeyboardBehaviour : public Smeltry::Cogwork {
    SMELTRY_TYPE(KeyboardBehaviour, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<KeyboardBehaviour>& t);

    std::vector<Smeltry::Ref<KeyboardCharacterInput>> characterKeys;
    Smeltry::Ref<KeyboardSpecialBehaviourInput> backspaceKey;
    Smeltry::Ref<KeyboardTextField> keyboardTextField;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void HandleCharacter(char16_t character);
    void HandleBackspace();

    Smeltry::Subscriptions keySubscriptions;
};

}  // namespace Grimhollow::Arcade
