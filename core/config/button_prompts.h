#pragma once

#include <string>

#include "core/config/button_prompt.h"
#include "core/config/external_types.h"
#include "core/config/sprite_reference.h"

namespace Grimhollow::Config {

class IconLibrary;

// Picks the button glyph for the controller model in the player's dominant hand. The caller hands
// in the icon library, that hand's controller model and the dominant hand.
struct ButtonPrompts {
    // The prompt for the controller model. An unknown model is looked up as a Touch controller,
    // with the error "UNKNOWN_CONTROLLER_TYPE" even when the prompt is found; a model without the
    // prompt gives "MISSING_BTN_PROMPT_FOR_CONTROLLER_<model>" and false.
    static bool TryGetButtonPrompt(const IconLibrary& library, Platform::ControllerType controllerType,
                                   ButtonPromptType type, const ButtonPrompt*& prompt, std::string& error);
    // The prompt's glyph for the hand; no sprite when there is no prompt.
    static SpriteReference GetSpriteForHand(const IconLibrary& library,
                                            Platform::ControllerType controllerType, ButtonPromptType type,
                                            Platform::HandType hand);
    static SpriteReference GetDominantHandSprite(const IconLibrary& library,
                                                 Platform::ControllerType controllerType,
                                                 Platform::HandType dominantHand, ButtonPromptType type);
    // The inline sprite tag of the dominant hand's glyph, or the bracketed error shown instead.
    static std::string GetMarkup(const IconLibrary& library, Platform::ControllerType controllerType,
                                 Platform::HandType dominantHand, ButtonPromptType type);
};

}  // namespace Grimhollow::Config
