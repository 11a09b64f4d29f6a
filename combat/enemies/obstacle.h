#pragma once

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"

namespace Grimhollow::Gameplay::Enemies {

class DynamicAvoidanceService;

// A sphere that walking zombies steer around; every zombie carries one, so they keep clear of each
// other. Known to the mission's avoidance service while enabled.
class Obstacle final : public Smeltry::Cogwork, public Sockwell::IDependencyInjectionCompleteHandler {
    SMELTRY_TYPE(Obstacle, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<Obstacle>& t);

    float RepulsionStrength() const { return repulsionStrength; }
    // Metres.
    float Radius() const { return radius; }

    void HandleDependencyInjectionComplete() override;

    float repulsionStrength = 1.0f;
    float radius = 1.0f;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    Smeltry::Ref<DynamicAvoidanceService> dynamicAvoidanceService;
};

}  // namespace Grimhollow::Gameplay::Enemies
