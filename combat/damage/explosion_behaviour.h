#pragma once

#include <array>
#include <cstdint>

#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/physics/physics.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/particle_system.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Collider;
}

namespace Grimhollow::Gameplay::CoolShots {
class CoolShotService;
}

namespace Grimhollow::Gameplay::Damage {

// One blast: its effect, a copy of the blast for every collider in reach that has an explosion
// target, the cool shot when it touched something, and then it is gone.
class ExplosionBehaviour final : public Smeltry::Cogwork {
    SMELTRY_TYPE(ExplosionBehaviour, Smeltry::Cogwork)

  public:
    static constexpr int MAX_COLLIDERS = 32;
    static constexpr const char* ZOMBIE_LAYER = "Zombie";

    static void Describe(Smeltry::TypeBuilder<ExplosionBehaviour>& t);

    void Explode();

    // The colliders caught on the zombie layer.
    Smeltry::Event<int> OnExplode;

    Smeltry::Ref<Smeltry::ParticleSystem> vfx;
    float innerRadius = 2.0f;
    float outerRadius = 5.0f;
    float minDamage = 50.0f;
    float maxDamage = 100.0f;
    float force = 12.0f;
    float upwardsModifier = 3.0f;
    std::uint32_t layerMask = Smeltry::Physics::AllLayers;

  private:
    Smeltry::Ref<CoolShots::CoolShotService> coolShotService;
    std::array<Smeltry::Collider*, MAX_COLLIDERS> results{};
};

}  // namespace Grimhollow::Gameplay::Damage
