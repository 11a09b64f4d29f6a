#pragma once

#include "core/ui/menu_button_states.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/button.h"

namespace Grimhollow::Core::UI {

class GrimhollowMenuButtonVisualizer;

// The menus' clickable button: its visualizer shows each state instead of the engine's tint or
// sprite swap, and each state raises its event (OnNormal ... OnDisabled).
class GrimhollowMenuButton : public Smeltry::Button, public MenuButtonStateEvents {
    SMELTRY_TYPE(GrimhollowMenuButton, Smeltry::Button)

  public:
    static void Describe(Smeltry::TypeBuilder<GrimhollowMenuButton>& t);

    // The visualizer set in content, else the one on this object.
    GrimhollowMenuButtonVisualizer* Visualizer() { return FindMenuButtonVisualizer(visualizer, *this); }

    Smeltry::Ref<GrimhollowMenuButtonVisualizer> visualizer;

  protected:
    void Start() override;
    void DoStateTransition(Smeltry::SelectionState state, bool instant) override;
};

}  // namespace Grimhollow::Core::UI
