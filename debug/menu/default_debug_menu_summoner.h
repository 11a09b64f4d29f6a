#pragma once

#include "debug/menu/debug_menu_summoner.h"
#include "engine/input/key_state.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace VORN::DebugMenu {

// Summons the menu with F7 on a desktop, or with six fingers on a touch screen: held fingers
// summon on every frame.
class DefaultDebugMenuSummoner : public Smeltry::Cogwork, public IDebugMenuSummoner {
    SMELTRY_TYPE(DefaultDebugMenuSummoner, Smeltry::Cogwork)
  public:
    static void Describe(Smeltry::TypeBuilder<DefaultDebugMenuSummoner>&) {}

    static constexpr int TOUCH_AMOUNT = 6;
    static constexpr int ACTIVATE_KEY = Smeltry::KeyCode::F7;

    Smeltry::Event<>& OnSummonRequested() override { return onSummonRequested; }

  protected:
    void Update() override;

  private:
    Smeltry::Event<> onSummonRequested;
};

}  // namespace VORN::DebugMenu
