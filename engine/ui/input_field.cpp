/*
 * Keeps a field's text on one line and tells listeners only when that line really changes.
 */
#include "engine/ui/input_field.h"

#include <algorithm>

namespace Smeltry {

void InputField::SetText(const std::string& value) {
    std::string line = value;
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::replace(line.begin(), line.end(), '\r', ' ');
    if (line == text_) return;
    text_ = std::move(line);
    onValueChanged.Invoke(text_);
}

}  // namespace Smeltry
