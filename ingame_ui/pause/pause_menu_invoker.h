#pragma once

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Core::VR::Rig {
class VrPlayerRig;
}
namespace Grimhollow::Gameplay {
class EndSessionService;
}

namespace Grimhollow::Gameplay::UI::PauseMenu {

// Sits on the game's player rigs and opens the pause menu: on the pause button, when the headset
// is taken off, or when the game loses input focus. While pausing is not allowed (the player is
// being moved between nodes) a request waits and opens the menu on the first frame it is allowed
// again. Once the session has ended nothing is requested.
class PauseMenuInvoker : public Smeltry::Cogwork {
    SMELTRY_TYPE(PauseMenuInvoker, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<PauseMenuInvoker>& t);

    bool AllowPause() const { return allowPause; }
    void SetAllowPause(bool value) { allowPause = value; }
    bool IsPauseRequestPending() const { return isPauseRequestPending; }
    // A pause asked for and not yet opened, as the cutscenes read it; tests and cutscenes may set it.
    bool IsPauseInvoked() const { return isPauseRequestPending; }
    void SetPauseInvoked(bool value) { isPauseRequestPending = value; }

    // The rig the menu swaps out; when the rig's data names none, the first one under the same root.
    Smeltry::Ref<Core::VR::Rig::VrPlayerRig> playerRig;

  protected:
    void Awake() override;
    void Update() override;

  private:
    bool IsPauseRequested(bool userPresent, bool inputFocus) const;

    bool allowPause = true;
    Smeltry::Ref<EndSessionService> endSessionService;
    bool isPauseRequestPending = false;
    bool wasUserPresent = false;
    bool hadInputFocus = false;
};

}  // namespace Grimhollow::Gameplay::UI::PauseMenu
