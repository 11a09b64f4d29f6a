/*
 * Holds the sprites of one button prompt, keyed by its type, with a separate sprite for each hand.
 */
#pragma once

#include <cstdint>
#include <string>

#include "core/config/sprite_reference.h"

namespace Grimhollow::Config {

// The values are written out, so a name added in between does not shift the others.
enum class ButtonPromptType : std::int32_t {
    Confirm = 0,
    Cancel = 1,
    ReloadFrame1 = 2,
    ReloadFrame2 = 3,
};

// The glyphs of one button prompt for either hand.
struct ButtonPrompt {
    // Two prompts left at this default share a key, which ButtonPromptCollection rejects.
    ButtonPromptType type = ButtonPromptType::Confirm;
    SpriteReference leftHandSprite;
    SpriteReference rightHandSprite;

    ButtonPromptType Type() const { return type; }
    const SpriteReference& LeftHandSprite() const { return leftHandSprite; }
    const SpriteReference& RightHandSprite() const { return rightHandSprite; }
    const std::string& LeftHandSpriteName() const { return leftHandSprite.Name(); }
    const std::string& RightHandSpriteName() const { return rightHandSprite.Name(); }

    static void Describe(Smeltry::TypeBuilder<ButtonPrompt>& t);
};

}  // namespace Grimhollow::Config
