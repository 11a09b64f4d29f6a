#pragma once

#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay::UI::PauseMenu {

// The player rigs' component that opens the pause menu. Stands in for the pause menu room's: it
// holds whether pausing is allowed now (moves between nodes forbid it) and opens nothing yet.
class PauseMenuInvoker : public Smeltry::Cogwork {
    SMELTRY_TYPE(PauseMenuInvoker, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<PauseMenuInvoker>&) {}

    bool AllowPause() const { return allowPause; }
    void SetAllowPause(bool value) { allowPause = value; }

  private:
    bool allowPause = true;
};

}  // namespace Grimhollow::Gameplay::UI::PauseMenu
