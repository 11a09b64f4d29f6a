#pragma once

#include <vector>

#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Animator;
class Collider;
class ParticleSystem;
class Trellin;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Gameplay::Weapons {

class Gun;

// Blows the player's gun apart on a story cue: the model takes its broken pose, the belt never
// offers it a magazine again, and its loose pieces fly off spinning from the breaker.
class GunBreaker : public Smeltry::Cogwork {
    SMELTRY_TYPE(GunBreaker, Smeltry::Cogwork)

  public:
    static constexpr const char* BROKEN_IDLE = "BROKEN_IDLE";
    static constexpr float kPieceMass = 0.5f;
    // Radians per second, as authored for the pieces' tumble.
    static constexpr float kPieceSpin = 720.0f;
    static constexpr float kExplosionForce = 20.0f;
    static constexpr float kExplosionRadius = 0.35f;

    static void Describe(Smeltry::TypeBuilder<GunBreaker>& t);

    // Starts the break and returns at once.
    void BreakTargetGun();
    bool IsBroken() const { return isBroken; }

    Smeltry::Ref<Smeltry::Animator> animator;
    Smeltry::Ref<Gun> gun;
    std::vector<Smeltry::Ref<Smeltry::Collider>> brokenParts;
    std::vector<Smeltry::Ref<Smeltry::Trellin>> hidingObjects;
    Smeltry::Ref<Smeltry::ParticleSystem> explosionEffect;

  private:
    Smeltry::Task<> BreakFlow();

    bool isBroken = false;
};

}  // namespace Grimhollow::Gameplay::Weapons
