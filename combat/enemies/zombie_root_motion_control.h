#pragma once

#include "engine/animation/animation_player.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay::Enemies {

// Moves the zombie by its animation's root motion, dropping a frame whose jump is too long to be
// walking (a hitch, a clip starting far off).
class ZombieRootMotionControl final : public Smeltry::Cogwork {
    SMELTRY_TYPE(ZombieRootMotionControl, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ZombieRootMotionControl>& t);

    Smeltry::Ref<Smeltry::AnimationPlayer> animator;
    // Squared metres: 2 lets a frame move about 1.41 m.
    float maximumRootSqrMagnitude = 2.0f;

  protected:
    void Awake() override;

  private:
    void HandleRootMotion();

    // The configured player's root motion, heard until the control goes.
    Smeltry::Subscriptions playerSubscriptions;
};

}  // namespace Grimhollow::Gameplay::Enemies
