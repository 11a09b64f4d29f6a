#pragma once

#include "engine/reflect/type_registry.h"
#include "engine/runtime/cogwork.h"
#include "engine/runtime/trellin.h"

namespace Grimhollow::Gameplay::Weapons {

// The hologram of a gun that waits in the holster: shown where the gun would be, lit up while a
// hand can take it.
class GhostItem : public Smeltry::Cogwork {
    SMELTRY_TYPE(GhostItem, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<GhostItem>&) {}

    void Show() { GetTrellin()->SetActive(true); }
    void Hide() { GetTrellin()->SetActive(false); }
    bool IsShown() const { return GetTrellin()->ActiveSelf(); }
    // Switches between the normal and the highlighted look.
    void SetState(bool highlighted) { isHighlighted = highlighted; }
    void SetHighlighted(bool value) { SetState(value); }
    bool IsHighlighted() const { return isHighlighted; }

  private:
    bool isHighlighted = false;
};

}  // namespace Grimhollow::Gameplay::Weapons
