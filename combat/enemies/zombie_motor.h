#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "combat/enemies/zombie_part.h"
#include "combat/enemies/zombie_speed_modifier.h"
#include "core/config/vellum_dropdowns.h"
#include "engine/animation/mixer_state.h"
#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/utils/ranged_value.h"

namespace Grimhollow::Gameplay::Animation {
class AnimationSystem;
}

namespace Grimhollow::Gameplay::Enemies {

class GroundedSensor;
class NavMeshNavigator;
class ZombieRig;

// One of a zombie's gaits: how fast it may walk (the top of the locomotion mixer's speed), how
// quickly it speeds up and slows down, how fast it turns, and how its steps sound.
struct MovementType {
    SMELTRY_TYPE(MovementType, void)

  public:
    static void Describe(Smeltry::TypeBuilder<MovementType>& t);

    std::string name;
    float threshold = 1.0f;
    // Seconds of zombie time to raise the speed parameter by 1.
    float acceleration = 1.0f;
    // Seconds of zombie time to lower it by 1.
    float deceleration = 1.0f;
    // Degrees per second.
    float rotationSpeed = 180.0f;
    Utils::VellumDropdowns::WiseSwitch akSwitch;
};

// Walks a zombie the way its navigator points: it never moves the zombie itself but sets the
// lateral turn and the speed of its directional locomotion mixer, whose root motion carries it;
// it turns the zombie towards where it should face, keeps it on the floor or lets it fall, and
// slows it by the live speed modifiers. Everything runs on the zombie's own clock.
class ZombieMotor final : public Smeltry::Cogwork, public ZombiePart {
    SMELTRY_TYPE(ZombieMotor, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ZombieMotor>& t);

    // Plays the gait's locomotion on the base layer; callers need not wait for its sound switch.
    void SetMovement(const MovementType& type);
    void SetMovement(int movementIndex);
    // Files a slow-down under `index` when that key is live (replacing the old one), else under a
    // new key; returns the key. A decay of 0 or less never wears off.
    int AddSpeedModifier(int index, float speedModifier, float decayDuration);
    // The product of the live modifiers; 1 with none.
    float GetZombieSpeedModifierResult() const;
    // The gaits' names and indices, for choosing the starting gait.
    std::vector<std::pair<std::string, int>> GetMovementTypes() const;

    float TargetSpeed() const { return targetSpeed; }
    const MovementType& CurrentMovementType() const { return currentMovementType; }
    Smeltry::DirectionalMixerState* MovementState() const { return movementState.Get(); }

    Smeltry::Ref<NavMeshNavigator> navMeshNavigator;
    Smeltry::Ref<GroundedSensor> groundedSensor;
    std::vector<MovementType> movementTypes;
    int movementTypeIndex = 0;
    float speedMultiplier = 1.0f;
    float startingMovementBlendParameter = 0.0f;
    float attachToGroundDamping = 1.0f;
    Tarsk::Utils::RangedValue dotMovementRange{0.5f, 1.0f};
    // Metres per second, a steady fall rather than an acceleration.
    glm::vec3 gravityVector{0.0f, -2.0f, 0.0f};

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    Smeltry::Task<> SetMovementAsync(MovementType type);
    void Ground(float dt);

    float targetSpeed = 0.0f;
    MovementType currentMovementType;
    Smeltry::Ref<ZombieRig> zombieRig;
    Smeltry::Ref<Smeltry::DirectionalMixerState> movementState;
    Smeltry::Ref<Animation::AnimationSystem> animationSystem;
    int zombieSpeedModifiersTotal = 0;
    std::map<int, std::unique_ptr<ZombieSpeedModifier>> zombieSpeedModifiers;
};

}  // namespace Grimhollow::Gameplay::Enemies
