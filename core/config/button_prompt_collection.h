#pragma once

#include <map>
#include <vector>

#include "core/config/button_prompt.h"
#include "core/config/external_types.h"
#include "engine/data/asset.h"
#include "engine/object/type_macro.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Config {

// The button prompts of the controller models it serves.
class ButtonPromptCollection : public Smeltry::Asset {
    SMELTRY_TYPE(ButtonPromptCollection, Smeltry::Asset)
  public:
    static void Describe(Smeltry::TypeBuilder<ButtonPromptCollection>& t);

    const std::vector<Platform::ControllerType>& ControllerTypes() const { return controllerTypes; }

    // The prompt of the type; false and null when the collection has none.
    bool TryGetButtonPrompt(ButtonPromptType type, const ButtonPrompt*& prompt) const;

    // Files the prompts by type; a type listed twice fails.
    void OnAfterDeserialize();

    std::vector<Platform::ControllerType> controllerTypes;
    std::vector<ButtonPrompt> buttonPrompts;

  private:
    std::map<ButtonPromptType, std::size_t> lookup;  // indices into buttonPrompts
};

}  // namespace Grimhollow::Config
