#pragma once

#include "core/config/vellum_dropdowns.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Gameplay {
class ILoadoutService;
}

namespace Grimhollow::Gameplay::Weapons {

// Picks the gun's sound variant once the session is known: the muffled one when RockSteady puts
// the muzzle attachment on a gun that has one, the plain one otherwise.
class GunSoundSwitch : public Smeltry::Cogwork, public Sockwell::IDependencyInjectionCompleteHandler {
    SMELTRY_TYPE(GunSoundSwitch, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<GunSoundSwitch>& t);

    void HandleDependencyInjectionComplete() override;

    Utils::VellumDropdowns::WiseSwitch normalGunSwitch;
    bool muzzleAttachmentExist = false;
    Utils::VellumDropdowns::WiseSwitch modifiedMuzzleGunSwitch;

  private:
    Smeltry::Ref<ILoadoutService> loadoutService;
};

}  // namespace Grimhollow::Gameplay::Weapons
