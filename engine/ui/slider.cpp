/*
 * Turns presses and drags into a number between two limits. A pointer event runs through
 * UpdateDrag to a 0 to 1 fraction, SetNormalizedValue maps that onto the range, and each setter
 * ends in Set, which clamps, stores and then notifies.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"

namespace Smeltry {

float Slider::ClampValue(float input) const {
    // Sorting the limits lets minValue exceed maxValue; std::clamp needs low no greater than high.
    const float low = std::min(minValue_, maxValue_);
    const float high = std::max(minValue_, maxValue_);
    float v = std::clamp(input, low, high);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::SetMinValue(float value) {
    minValue_ = value;
    // The old value is fitted to the new limit, so this can raise onValueChanged: 0 becomes 10
    // when the minimum rises to 10.
    Set(value_, true);
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    Set(value_, true);
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::Set(float input, bool sendCallback) {
    const float next = ClampValue(input);
    const float previous = value_;
    // Stored before the callback, so a listener reading value() sees the new one.
    value_ = next;
    if (previous == next) return;
    if (sendCallback) onValueChanged.Invoke(next);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero below.
    if (minValue_ == maxValue_) return 0.0f;
    return std::clamp((value() - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    Selectable::OnPointerDown(eventData);
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // A pointer that hits nothing this frame leaves the value where it was.
    if (!eventData.pointerCurrentRaycast.gameObject) return;
    const RectTransform* rect = GetComponent<RectTransform>();
    if (rect == nullptr) return;
    const RectTransform::LocalRect r = rect->rect();
    if (!(r.width > 0.0f)) return;
    const glm::vec2 local = rect->WorldToLocalPoint(eventData.pointerCurrentRaycast.worldPosition);
    // With a width of 2 and xMin at -1, a local x of -0.5 gives 0.25.
    SetNormalizedValue((local.x - r.xMin()) / r.width);
}

}  // namespace Smeltry
