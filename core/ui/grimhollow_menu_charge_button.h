#pragma once

#include "core/ui/menu_button_states.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "foundation/widgets/hold_charge_button.h"

namespace Grimhollow::Core::UI {

class GrimhollowMenuButtonVisualizer;

// The menus' hold-to-confirm button: looks like the menu button, but a press changes nothing
// visible (the filling bar shows it). A button that refuses to fill is not highlighted.
class GrimhollowMenuChargeButton : public Utils::HoldChargeButton, public MenuButtonStateEvents {
    SMELTRY_TYPE(GrimhollowMenuChargeButton, Utils::HoldChargeButton)

  public:
    static void Describe(Smeltry::TypeBuilder<GrimhollowMenuChargeButton>& t);

    // The visualizer set in content, else the one on this object.
    GrimhollowMenuButtonVisualizer* Visualizer() { return FindMenuButtonVisualizer(visualizer, *this); }

    Smeltry::Ref<GrimhollowMenuButtonVisualizer> visualizer;

  protected:
    void Start() override;
    void DoStateTransition(Smeltry::SelectionState state, bool instant) override;
};

}  // namespace Grimhollow::Core::UI
