#pragma once

#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Gameplay {

class ILoadoutService;
class IPlayerGunBehaviourAccessService;

// The ExtraMag perk: once per session, both guns' belts carry the configured extra magazines. Guns
// made later in the session keep their plain reserve.
class ExtraMagPerkService final : public Smeltry::Object,
                                  public Sockwell::IDependencyInjectionCompleteHandler {
    SMELTRY_TYPE(ExtraMagPerkService, Smeltry::Object)

  public:
    static void Describe(Smeltry::TypeBuilder<ExtraMagPerkService>& t);
    void HandleDependencyInjectionComplete() override;

  private:
    Smeltry::Ref<ILoadoutService> loadoutService;
    Smeltry::Ref<IPlayerGunBehaviourAccessService> playerGunBehaviourAccessService;
};

}  // namespace Grimhollow::Gameplay
