#pragma once

#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Core::VR::Rig {
class VrPlayerRig;
}
namespace Grimhollow::Hub {
class HubPlayerBackInvoker;
}
namespace Grimhollow::Gameplay::UI::PauseMenu {
class PauseMenuInvoker;
}

namespace Grimhollow::Gameplay {

// The player's body in the hub and in cutscenes: the tracked rig with the back button and the
// pause-menu invoker. No guns, belt or gameplay hands.
class HubPlayerRig : public Smeltry::Cogwork {
    SMELTRY_TYPE(HubPlayerRig, Smeltry::Cogwork)

  public:
    static constexpr const char* PLAYER_RIG_PREFAB_PATH = "HubPlayerRig";

    static void Describe(Smeltry::TypeBuilder<HubPlayerRig>& t);
    static Smeltry::Task<HubPlayerRig*> LoadAsync();

    Core::VR::Rig::VrPlayerRig* MainRig() const { return mainRig.Get(); }
    Hub::HubPlayerBackInvoker* BackInvoker() const { return backInvoker.Get(); }
    UI::PauseMenu::PauseMenuInvoker* PauseMenuInvoker() const { return pauseMenuInvoker.Get(); }

    Smeltry::Ref<Core::VR::Rig::VrPlayerRig> mainRig;
    Smeltry::Ref<Hub::HubPlayerBackInvoker> backInvoker;
    Smeltry::Ref<UI::PauseMenu::PauseMenuInvoker> pauseMenuInvoker;
};

}  // namespace Grimhollow::Gameplay
