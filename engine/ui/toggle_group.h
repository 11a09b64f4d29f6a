#pragma once

#include <vector>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {

class Toggle;

// Makes its toggles mutually exclusive: one turning on turns the others off. While switch-off is
// not allowed the toggle that is on stays on when asked to turn off.
class ToggleGroup : public Cogwork {
    SMELTRY_TYPE(ToggleGroup, Cogwork)

  public:
    static void Describe(TypeBuilder<ToggleGroup>& t);

    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const { return AnyTogglesOnBesides(nullptr); }
    bool AnyTogglesOnBesides(const Toggle* toggle) const;

  private:
    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace Smeltry
