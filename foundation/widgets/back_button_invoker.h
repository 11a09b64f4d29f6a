#pragma once

#include "core/vr/vr_player_rig.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/ui/button.h"

namespace Grimhollow::Utils {

// Clicks a menu's back button when the pointing hand presses its cancel button, while the menu
// has switched it on (IsActive).
class BackButtonInvoker : public Smeltry::Cogwork {
    SMELTRY_TYPE(BackButtonInvoker, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<BackButtonInvoker>& t) {
        t.Field("button", &BackButtonInvoker::button);
        t.Field("playerRig", &BackButtonInvoker::playerRig);
    }

    bool IsActive() const { return isActive; }
    void SetIsActive(bool value) { isActive = value; }

    Smeltry::Ref<Smeltry::Button> button;
    Smeltry::Ref<Core::VR::Rig::VrPlayerRig> playerRig;

  protected:
    void Update() override;

  private:
    bool isActive = false;
};

}  // namespace Grimhollow::Utils
