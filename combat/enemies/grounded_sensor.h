#pragma once

#include <cstdint>

#include "engine/event/event.h"
#include "engine/math/ray.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/update/distributive_update_list.h"

namespace Grimhollow::Gameplay::Enemies {

// Feels for the floor under a zombie with a short sphere cast, every fifth frame while enabled,
// and says when the zombie loses or finds it.
class GroundedSensor final : public Smeltry::Cogwork,
                             public Tarsk::Utils::DistributiveUpdate::IDistributedUpdateReceiver {
    SMELTRY_TYPE(GroundedSensor, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<GroundedSensor>& t);

    bool IsGrounded() const { return isGrounded; }
    // The last cast's record, hit or not.
    const Smeltry::RaycastHit& Hit() const { return hit; }

    void DistributedUpdate() override;

    // Raised with the new state.
    Smeltry::Event<bool> OnGroundedStateChanged;

    float sphereRadius = 0.17f;
    float castDistance = 0.2f;
    std::uint32_t floorLayerMask = Smeltry::Physics::AllLayers;
    float stayOnFloorTimer = 0.0f;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    Smeltry::Ray ray;
    int distributiveUpdateSystemIndex = -1;
    bool isGrounded = true;
    Smeltry::RaycastHit hit;
};

}  // namespace Grimhollow::Gameplay::Enemies
