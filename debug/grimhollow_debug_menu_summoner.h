#pragma once

#include "debug/menu/debug_menu_summoner.h"
#include "engine/async/task.h"
#include "engine/input/mapping_player.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Trellin;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Core::Input {
class InputConsumer;
}
namespace Grimhollow::Core::VR::Rig {
class VrPlayerRig;
}

namespace Grimhollow::Debug {

// The headset's way to the debug menu: three quick presses of the summon action swap the player's
// rig for the debug rig at the same pose, which then takes all input, and open the menu. The host
// calls Initialize once and HandleDebugMenuHidden whenever the menu hides, which swaps back.
class GrimhollowDebugMenuSummoner : public Smeltry::Cogwork, public VORN::DebugMenu::IDebugMenuSummoner {
    SMELTRY_TYPE(GrimhollowDebugMenuSummoner, Smeltry::Cogwork)
  public:
    static void Describe(Smeltry::TypeBuilder<GrimhollowDebugMenuSummoner>& t);

    // Real seconds each press leaves for the next.
    static constexpr float kPressWindow = 0.5f;

    Smeltry::Event<>& OnSummonRequested() override { return onSummonRequested; }

    // Waits for the summoner's consumer to be ready, then listens to the summon action.
    Smeltry::Task<> Initialize();
    Smeltry::Task<> HandleDebugMenuHidden();

    bool IsDebugMenuOpen() const { return isDebugMenuOpen; }
    int ButtonPressCount() const { return buttonPressCount; }
    Core::VR::Rig::VrPlayerRig* PreviousRig() const { return previousRig.Get(); }

    Smeltry::Ref<Core::Input::InputConsumer> summonerInputConsumer;
    Smeltry::Ref<Core::Input::InputConsumer> debugMenuPlayerRigInputConsumer;
    Smeltry::Ref<Smeltry::Trellin> debugMenuPlayerRig;

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void HandlePress();
    void Summon();

    Smeltry::Event<> onSummonRequested;
    bool isDebugMenuOpen = false;
    float timeout = 0.0f;
    int buttonPressCount = 0;
    Smeltry::Ref<Core::VR::Rig::VrPlayerRig> previousRig;
    Smeltry::Input::InputActionDelegate pressDelegate;
    bool listening = false;
};

}  // namespace Grimhollow::Debug
