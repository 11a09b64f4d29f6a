#pragma once

#include <string>

#include "engine/event/event.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/selectable.h"

namespace Smeltry {

// A single line of text the user may edit. Headlessly it keeps the state only: the text, without
// line breaks, and who hears it change.
class InputField : public Selectable {
    SMELTRY_TYPE(InputField, Selectable)

  public:
    InputField() = default;
    static void Describe(TypeBuilder<InputField>& t) { t.Field("text", &InputField::text_); }

    const std::string& text() const { return text_; }
    // Line breaks become blanks, as a single-line field takes them; raises onValueChanged when the
    // text changes.
    void SetText(const std::string& value);

    Event<const std::string&> onValueChanged;

  private:
    std::string text_;
};

}  // namespace Smeltry
