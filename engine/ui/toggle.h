#pragma once

#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/selectable.h"

namespace Smeltry {

class Graphic;
class ToggleGroup;

// An on/off switch: a click while interactable flips it. Its check mark graphic shows while on. In a
// group, turning on turns the group's others off.
class Toggle : public Selectable, public IPointerClickHandler {
    SMELTRY_TYPE(Toggle, Selectable)

  public:
    Toggle() = default;
    static void Describe(TypeBuilder<Toggle>& t);

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    Graphic* graphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* value);
    ToggleGroup* group() const { return group_.Get(); }
    // Joins `value` (none leaves the group it was in).
    void SetGroup(ToggleGroup* value);

    void OnPointerClick(PointerEventData& eventData) override;

    Event<bool> onValueChanged;

  protected:
    void OnEnable() override;

  private:
    void Set(bool value, bool sendCallback);
    void ShowGraphic();

    bool isOn_ = false;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
};

}  // namespace Smeltry
