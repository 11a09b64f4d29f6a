/*
 * Describes a prompt collection to the type registry and finds its prompts by type.
 * OnAfterDeserialize maps each type to its index in buttonPrompts, and the lookup reads only that
 * map.
 */
#include "core/config/button_prompt_collection.h"

#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Config {

void ButtonPromptCollection::Describe(Smeltry::TypeBuilder<ButtonPromptCollection>& t) {
    t.Field("controllerTypes", &ButtonPromptCollection::controllerTypes);
    t.Field("buttonPrompts", &ButtonPromptCollection::buttonPrompts);
}

void ButtonPromptCollection::OnAfterDeserialize() {
    lookup.clear();
    for (std::size_t i = 0; i < buttonPrompts.size(); ++i) {
        if (!lookup.emplace(buttonPrompts[i].type, i).second) {
            // Dropped before the throw, so no partly filled map remains.
            lookup.clear();
            throw Smeltry::ArgumentException(
                "An item with the same key has already been added. Key: " +
                Smeltry::TypeRegistry::Instance().EnumName(buttonPrompts[i].type));
        }
    }
}

bool ButtonPromptCollection::TryGetButtonPrompt(ButtonPromptType type, const ButtonPrompt*& prompt) const {
    auto it = lookup.find(type);
    // Points into buttonPrompts, so it is valid only while that vector stays unchanged.
    prompt = it == lookup.end() ? nullptr : &buttonPrompts[it->second];
    return prompt != nullptr;
}

}  // namespace Grimhollow::Config
