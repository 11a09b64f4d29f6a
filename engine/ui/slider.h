#pragma once

#include "engine/event/event.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/selectable.h"

namespace Smeltry {

// A value between minValue and maxValue, set by pressing or dragging along the slider's width
// (left is minValue): the pointer's world hit point is projected onto the slider's rectangle. It
// takes the begin-drag event too, so a module that drags only what accepted the drag's start can
// drag it.
class Slider : public Selectable, public IBeginDragHandler, public IDragHandler {
    SMELTRY_TYPE(Slider, Selectable)

  public:
    Slider() = default;
    static void Describe(TypeBuilder<Slider>& t) {
        t.Field("minValue", &Slider::minValue_);
        t.Field("maxValue", &Slider::maxValue_);
        t.Field("wholeNumbers", &Slider::wholeNumbers_);
        t.Field("value", &Slider::value_);
    }

    float minValue() const { return minValue_; }
    void SetMinValue(float value);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool value);

    // Always within the range (rounded when wholeNumbers), also when a file says otherwise.
    float value() const { return ClampValue(value_); }
    // Raises onValueChanged when the clamped value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as 0 to 1 along the range.
    float normalizedValue() const;
    void SetNormalizedValue(float value);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& /*eventData*/) override {}
    void OnDrag(PointerEventData& eventData) override;

    Event<float> onValueChanged;

  private:
    float ClampValue(float input) const;
    void Set(float input, bool sendCallback);
    void UpdateDrag(const PointerEventData& eventData);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

}  // namespace Smeltry
