/*
 * Turns a controller model, a prompt type and a hand into a sprite or inline text. Each path goes
 * through TryGetButtonPrompt, whose return value, not the error text, tells whether there is a
 * prompt to use.
 */
#include "core/config/button_prompts.h"

#include <fmt/format.h>

#include "core/config/icon_library.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Config {

namespace {

constexpr auto kUnknownController = static_cast<Platform::ControllerType>(0);
constexpr auto kOculusTouch = static_cast<Platform::ControllerType>(1);
constexpr auto kRightHand = static_cast<Platform::HandType>(1);

}  // namespace

bool ButtonPrompts::TryGetButtonPrompt(const IconLibrary& library, Platform::ControllerType controllerType,
                                       ButtonPromptType type, const ButtonPrompt*& prompt,
                                       std::string& error) {
    // Cleared so that text from an earlier call is not taken for this one's.
    error.clear();
    if (controllerType == kUnknownController) {
        error = "UNKNOWN_CONTROLLER_TYPE";
        // The lookup goes on as Touch. If that fails too, the error below replaces this one and
        // names the Touch model.
        controllerType = kOculusTouch;
    }
    if (!library.TryGetButtonPrompt(controllerType, type, prompt)) {
        error = fmt::format("MISSING_BTN_PROMPT_FOR_CONTROLLER_{0}",
                            Smeltry::TypeRegistry::Instance().EnumName(controllerType));
        return false;
    }
    return true;
}

SpriteReference ButtonPrompts::GetSpriteForHand(const IconLibrary& library,
                                                Platform::ControllerType controllerType,
                                                ButtonPromptType type, Platform::HandType hand) {
    const ButtonPrompt* prompt = nullptr;
    std::string error;
    // Tests the result only: an unknown controller sets an error yet still gets its Touch sprite.
    if (!TryGetButtonPrompt(library, controllerType, type, prompt, error)) return {};
    // Any hand value other than the right one gets the left sprite.
    return hand == kRightHand ? prompt->RightHandSprite() : prompt->LeftHandSprite();
}

SpriteReference ButtonPrompts::GetDominantHandSprite(const IconLibrary& library,
                                                     Platform::ControllerType controllerType,
                                                     Platform::HandType dominantHand, ButtonPromptType type) {
    return GetSpriteForHand(library, controllerType, type, dominantHand);
}

std::string ButtonPrompts::GetMarkup(const IconLibrary& library, Platform::ControllerType controllerType,
                                     Platform::HandType dominantHand, ButtonPromptType type) {
    const ButtonPrompt* prompt = nullptr;
    std::string error;
    // The error is shown in place of the glyph, for example as [UNKNOWN_CONTROLLER_TYPE] only if
    // the lookup left that text; a missing prompt shows the missing-prompt text with the model's
    // name.
    if (!TryGetButtonPrompt(library, controllerType, type, prompt, error)) return "[" + error + "]";
    const std::string& name =
        dominantHand == kRightHand ? prompt->RightHandSpriteName() : prompt->LeftHandSpriteName();
    // A prompt can exist without a sprite for this hand; its empty name leads to the error below,
    // which names the hand.
    if (!name.empty()) return "<sprite name=\"" + name + "\"/>";
    return fmt::format("[MISSING_BTN_PROMPT_SPRITE_{0}]",
                       Smeltry::TypeRegistry::Instance().EnumName(dominantHand));
}

}  // namespace Grimhollow::Config
