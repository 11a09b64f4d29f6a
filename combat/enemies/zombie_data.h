#pragma once

#include <cstdint>
#include <functional>

#include "engine/object/ref.h"
#include "engine/scene/transform.h"

namespace Grimhollow::Gameplay::Enemies {

enum class ArmType : std::int32_t { None = 0, Left = 1, Right = 2 };

// The state one zombie's parts share, owned by its rig: its target, its health, what it is going
// through, and this frame's delta time on its own clock.
class ZombieData {
  public:
    // Listeners of the flying state.
    std::function<void(bool)> OnFlyingChanged;

    // Null until the activation rule gives the zombie the player as its target.
    Smeltry::Transform* PlayerTarget() const { return playerTarget.Get(); }
    void SetPlayerTarget(Smeltry::Transform* target) { playerTarget = target; }
    // Metres to the target, refreshed every frame while there is one; 0 before.
    float DistanceToTarget() const { return distanceToTarget; }
    void SetDistanceToTarget(float value) { distanceToTarget = value; }

    float CurrentHealth() const { return currentHealth; }
    void SetCurrentHealth(float value) { currentHealth = value; }
    bool IsDead() const { return currentHealth <= 0.0f; }
    bool IsDowned() const { return IsCrawling || IsKnockedDown; }

    bool IsFlying() const { return isFlying; }
    // Stores the value and tells the listener, also when it is unchanged.
    void SetIsFlying(bool value) {
        isFlying = value;
        if (OnFlyingChanged) OnFlyingChanged(value);
    }

    float ZombieDeltaTime() const { return zombieDeltaTime; }
    void SetZombieDeltaTime(float value) { zombieDeltaTime = value; }

    bool IsStunned = false;
    bool IsKnockedDown = false;
    bool IsCrawling = false;
    bool IsPushedBack = false;
    bool IsDodging = false;
    bool CannotGenerateCss = false;
    ArmType MissingArm = ArmType::None;

  private:
    Smeltry::Ref<Smeltry::Transform> playerTarget;
    float distanceToTarget = 0.0f;
    float currentHealth = 100.0f;
    bool isFlying = false;
    float zombieDeltaTime = 0.0f;
};

}  // namespace Grimhollow::Gameplay::Enemies
