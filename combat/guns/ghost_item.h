#pragma once

#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"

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
    void SetHighlighted(bool value) { isHighlighted = value; }
    bool IsHighlighted() const { return isHighlighted; }

  private:
    bool isHighlighted = false;
};

}  // namespace Grimhollow::Gameplay::Weapons
