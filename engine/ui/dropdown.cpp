/*
 * Keeps the chosen index and the caption in step with the option list. The stored index can lie
 * outside the list, so it is read through value(), which clamps it, and each change here ends in
 * RefreshCaption().
 */
#include "engine/ui/dropdown.h"

#include <algorithm>
#include <utility>

namespace Smeltry {

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& text : texts) {
        DropdownOptionData option;
        option.text = text;
        options_.push_back(std::move(option));
    }
    RefreshCaption();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshCaption();
}

int Dropdown::value() const {
    // Needed before the clamp: with no options the upper bound would be -1, below the lower one,
    // which std::clamp does not allow.
    if (options_.empty()) return 0;
    return std::clamp(value_, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::SetValue(int index) {
    const int before = value();
    value_ = index;
    const int after = value();
    value_ = after;
    RefreshCaption();
    if (after != before) onValueChanged.Invoke(after);
}

std::string Dropdown::SelectedText() const {
    if (options_.empty()) return {};
    return options_[static_cast<std::size_t>(value())].text;
}

void Dropdown::RefreshCaption() {
    if (Text* caption = captionText.Get()) caption->SetText(SelectedText());
}

}  // namespace Smeltry
