#pragma once

#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/transform.h"

namespace Grimhollow::Gameplay {

// Keeps the player's collider upright and unturned, whatever the rig's rotation.
class PlayerCollision : public Smeltry::Cogwork {
    SMELTRY_TYPE(PlayerCollision, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<PlayerCollision>&) {}

  protected:
    void Update() override { GetTransform()->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); }
};

}  // namespace Grimhollow::Gameplay
