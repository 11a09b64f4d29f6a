#pragma once

#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "foundation/di/i_dependency_destruction_handler.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"
#include "foundation/pooling/prefab_pool.h"

namespace Smeltry {
class Trellin;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Gameplay {
class IPlayerGunBehaviourAccessService;
}

namespace Grimhollow::Gameplay::Weapons {

// The blood-hit effects of the player's guns, made when the session is injected and handed out
// from a pool, so hits never make objects.
class ImpactFeedbackService final : public Smeltry::Object,
                                    public Sockwell::IDependencyInjectionCompleteHandler,
                                    public Sockwell::IDependencyDestructionHandler {
    SMELTRY_TYPE(ImpactFeedbackService, Smeltry::Object)

  public:
    static constexpr int kInstancesPerEffect = 10;

    ImpactFeedbackService();
    ~ImpactFeedbackService() override;
    static void Describe(Smeltry::TypeBuilder<ImpactFeedbackService>& t);

    void HandleDependencyInjectionComplete() override;
    void HandleDependenciesDestroyed() override;
    // A pooled, active instance of the effect; the caller places and plays it.
    Smeltry::Trellin* RequestImpact(Smeltry::Trellin* effectTemplate);

  private:
    void Register(Smeltry::Trellin* effectTemplate);

    Smeltry::Ref<IPlayerGunBehaviourAccessService> gunBehaviourAccessService;
    std::unique_ptr<Tarsk::Utils::Pooling::PrefabPool> impactPool;
};

}  // namespace Grimhollow::Gameplay::Weapons
