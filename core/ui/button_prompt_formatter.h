#pragma once

#include <string>
#include <vector>

#include "core/config/button_prompt.h"
#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Text;
}

namespace Grimhollow::Core::UI {

// Writes a prompt text such as "Press {0} to start" into its text component, with the glyph of
// the player's controller button in place of each placeholder: {i} is the glyph of the i-th prompt
// type. The glyphs follow the controller model and the dominant hand, so the text waits for the
// platform layer before it is first written.
class ButtonPromptFormatter : public Smeltry::Cogwork {
    SMELTRY_TYPE(ButtonPromptFormatter, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ButtonPromptFormatter>& t);

    // A template that cannot be formatted (a placeholder without a prompt type, an unmatched
    // brace) is logged as an error and shown as it is.
    void Refresh();
    // Meant for the language-change notification: only a localised template changes with the
    // language, and nothing is written before the platform layer is up.
    void RefreshTranslation();

    Smeltry::Ref<Smeltry::Text> tmpText;
    std::string templateString = "Press {0} to start";
    std::vector<Config::ButtonPromptType> buttonPromptTypes;
    bool localizeTemplateString = true;

  protected:
    void Start() override;

  private:
    static Smeltry::Task<> RefreshWhenPlatformIsReady(Smeltry::Ref<ButtonPromptFormatter> self);
    void TakeTextComponent();
};

}  // namespace Grimhollow::Core::UI
