#pragma once

#include "engine/reflect/type_registry.h"
#include "engine/runtime/cogwork.h"

namespace Grimhollow::Gameplay::UI::PauseMenu {

// The player rigs' component that opens the pause menu. Stands in for the pause menu room's: it
// holds whether pausing is allowed now (moves between nodes forbid it) and opens nothing yet.
class PauseMenuInvoker : public Smeltry::Cogwork {
    SMELTRY_TYPE(PauseMenuInvoker, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<PauseMenuInvoker>&) {}

    bool AllowPause() const { return allowPause; }
    void SetAllowPause(bool value) { allowPause = value; }
    // A pause asked for (the pause button, the headset taken off, focus lost) and not yet answered.
    bool IsPauseInvoked() const { return pauseInvoked; }
    void SetPauseInvoked(bool value) { pauseInvoked = value; }

  private:
    bool allowPause = true;
    bool pauseInvoked = false;
};

}  // namespace Grimhollow::Gameplay::UI::PauseMenu
