/*
 * Names the content fields that fill a button prompt: its type and one sprite for each hand.
 */
#include "core/config/button_prompt.h"

#include "engine/reflect/type_registry.h"

namespace Grimhollow::Config {

void ButtonPrompt::Describe(Smeltry::TypeBuilder<ButtonPrompt>& t) {
    t.Field("type", &ButtonPrompt::type);
    t.Field("leftHandSprite", &ButtonPrompt::leftHandSprite);
    t.Field("rightHandSprite", &ButtonPrompt::rightHandSprite);
}

}  // namespace Grimhollow::Config
