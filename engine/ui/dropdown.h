#pragma once

#include <string>
#include <vector>

#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Smeltry {

// One entry of a dropdown's list.
struct DropdownOptionData {
    SMELTRY_TYPE(DropdownOptionData, void)
  public:
    std::string text;

    static void Describe(TypeBuilder<DropdownOptionData>& t) { t.Field("text", &DropdownOptionData::text); }
};

// A choice of one option out of a list. Headlessly it keeps the state only: the options, the chosen
// index and the caption showing the chosen option's text; no list opens.
class Dropdown : public Selectable {
    SMELTRY_TYPE(Dropdown, Selectable)

  public:
    Dropdown() = default;
    static void Describe(TypeBuilder<Dropdown>& t) {
        t.Field("captionText", &Dropdown::captionText);
        t.Field("options", &Dropdown::options_);
        t.Field("value", &Dropdown::value_);
    }

    const std::vector<DropdownOptionData>& options() const { return options_; }
    // Appends options in order; the caption follows the chosen one.
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();

    // The chosen index, always within the options (0 when there are none).
    int value() const;
    // Raises onValueChanged when the index changes.
    void SetValue(int index);
    // The chosen option's text; empty when there are no options.
    std::string SelectedText() const;

    Ref<Text> captionText;
    Event<int> onValueChanged;

  private:
    void RefreshCaption();

    std::vector<DropdownOptionData> options_;
    int value_ = 0;
};

}  // namespace Smeltry
