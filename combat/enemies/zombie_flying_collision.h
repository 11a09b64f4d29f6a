#pragma once

#include <array>
#include <cstdint>

#include "combat/enemies/zombie_part.h"
#include "engine/object/ref.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay::Animation {
class AnimationGroup;
}

namespace Grimhollow::Gameplay::Enemies {

class ZombieRig;

// Notices when a zombie thrown by a blast comes down, so its blast death moves on to the landing.
// Runs only while the zombie flies.
class ZombieFlyingCollision final : public Smeltry::Cogwork, public ZombiePart {
    SMELTRY_TYPE(ZombieFlyingCollision, Smeltry::Cogwork)

  public:
    static constexpr int HIT_BUFFER_SIZE = 12;

    static void Describe(Smeltry::TypeBuilder<ZombieFlyingCollision>& t);

    float sensorRadius = 0.2f;
    float sensorDistance = 0.5f;
    std::uint32_t collideableLayerMask = Smeltry::Physics::AllLayers;

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void HandleFlyingChanged(bool flying);

    std::array<Smeltry::RaycastHit, HIT_BUFFER_SIZE> collisionHits;
    Smeltry::Ref<ZombieRig> zombieRig;
    Smeltry::Ref<Animation::AnimationGroup> explosionAnimationGroup;
};

}  // namespace Grimhollow::Gameplay::Enemies
