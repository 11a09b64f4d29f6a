/*
 * Turns the navigator's direction into the two parameters of the locomotion mixer: x for the
 * lateral turn, y for the speed. Awake finds the rig and picks the starting gait, and Start plays
 * it, which yields the mixer state that Update steers. Each Update grounds the zombie, picks a
 * target speed, eases y towards it, turns the body and writes both parameters back. An active
 * action layer can take over the speed, the facing or the turning.
 */
#include "combat/enemies/zombie_motor.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "combat/animation/animation_system.h"
#include "combat/enemies/grounded_sensor.h"
#include "combat/enemies/nav_mesh_navigator.h"
#include "combat/enemies/zombie_rig.h"
#include "core/config/identifiers.h"
#include "engine/async/async.h"
#include "engine/audio/audio_engine.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Enemies {

namespace Ids = Config::Identifiers;
using Smeltry::Mathf;
using Smeltry::Vector3;

namespace {

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace

void MovementType::Describe(Smeltry::TypeBuilder<MovementType>& t) {
    t.Field("name", &MovementType::name);
    t.Field("threshold", &MovementType::threshold);
    t.Field("acceleration", &MovementType::acceleration);
    t.Field("deceleration", &MovementType::deceleration);
    t.Field("rotationSpeed", &MovementType::rotationSpeed);
    t.Field("akSwitch", &MovementType::akSwitch);
}

void ZombieMotor::Describe(Smeltry::TypeBuilder<ZombieMotor>& t) {
    t.Field("navMeshNavigator", &ZombieMotor::navMeshNavigator);
    t.Field("groundedSensor", &ZombieMotor::groundedSensor);
    t.Field("movementTypes", &ZombieMotor::movementTypes);
    t.Field("movementTypeIndex", &ZombieMotor::movementTypeIndex);
    t.Field("speedMultiplier", &ZombieMotor::speedMultiplier);
    t.Field("startingMovementBlendParameter", &ZombieMotor::startingMovementBlendParameter);
    t.Field("attachToGroundDamping", &ZombieMotor::attachToGroundDamping);
    t.Field("dotMovementRange", &ZombieMotor::dotMovementRange);
    t.Field("gravityVector", &ZombieMotor::gravityVector);
}

void ZombieMotor::Awake() {
    zombieRig = GetComponentInParent<ZombieRig>(true);
    // An index outside the list leaves the default gait in place, with a threshold of 1 and a turn
    // of 180 degrees per second.
    if (movementTypeIndex >= 0 && static_cast<std::size_t>(movementTypeIndex) < movementTypes.size())
        currentMovementType = movementTypes[static_cast<std::size_t>(movementTypeIndex)];
}

void ZombieMotor::Start() {
    ZombieRig* rig = zombieRig.Get();
    if (rig == nullptr) return;
    animationSystem = rig->AnimationSystem();
    // Throws when the zombie has no action layer: the motor cannot tell when an action drives it.
    if (Animation::AnimationSystem* system = animationSystem.Get())
        (void)system->LayerLookup(Ids::ZombieAnimationLayers::ACTION_LAYER);
    SetMovement(currentMovementType);
}

void ZombieMotor::SetMovement(int movementIndex) {
    // An index past the end throws, and so does a negative one, since the cast turns it into a
    // huge number.
    SetMovement(movementTypes.at(static_cast<std::size_t>(movementIndex)));
}

void ZombieMotor::SetMovement(const MovementType& type) {
    SetMovementAsync(type).Forget(this);
}

// The gait is taken by value because the coroutine can outlive the caller's reference, and because
// Start passes currentMovementType itself, which is overwritten below.
Smeltry::Task<> ZombieMotor::SetMovementAsync(MovementType type) {
    ZombieRig* rig = zombieRig.Get();
    if (rig == nullptr) co_return;
    auto* state = dynamic_cast<Smeltry::DirectionalMixerState*>(
        rig->PlayAnimation(Ids::ZombieAnimationLayers::BASE_LAYER, Ids::ZombieAnimations::MOVEMENT));
    // If the rig plays nothing, or a state that is not a directional mixer, the former gait and
    // state stay in force.
    if (state == nullptr) co_return;
    state->SetSpeed(speedMultiplier);
    // The starting speed is a share of the gait in use before this one.
    const float previousTop = std::max(0.0f, currentMovementType.threshold);
    // The value is capped rather than scaled: 2.0 with a previous threshold of 1.5 starts at 1.5.
    // This has to happen before currentMovementType is replaced.
    state->SetParameter({0.0f, std::clamp(startingMovementBlendParameter, 0.0f, previousTop)});
    movementState = state;
    currentMovementType = type;
    while (!Smeltry::AudioEngine::IsInitialized()) co_await Smeltry::NextFrame(DestroyCancellationToken());
    // The rig is fetched again since it may have gone during the wait. The switch comes from the
    // current gait, so if another was set meanwhile, the newer one sounds.
    if (ZombieRig* owner = zombieRig.Get()) currentMovementType.akSwitch.SetValue(owner->GetTrellin());
}

int ZombieMotor::AddSpeedModifier(int index, float speedModifier, float decayDuration) {
    // Keys count up from 0 and are not reused. A key whose modifier has already been erased gets a
    // new one, so callers should keep the returned key; passing -1 simply asks for a new entry.
    auto live = zombieSpeedModifiers.find(index);
    if (live != zombieSpeedModifiers.end()) {
        live->second->Clear();
        live->second = std::make_unique<ZombieSpeedModifier>(speedModifier, decayDuration, nullptr);
        return index;
    }
    const int key = zombieSpeedModifiersTotal++;
    zombieSpeedModifiers.emplace(
        key, std::make_unique<ZombieSpeedModifier>(speedModifier, decayDuration, nullptr));
    return key;
}

float ZombieMotor::GetZombieSpeedModifierResult() const {
    float result = 1.0f;
    for (const auto& [key, modifier] : zombieSpeedModifiers) {
        // Finished modifiers stay in the map until the next Update, so they are skipped here. Live
        // values of 0.5 and 0.8 give 0.4.
        if (!modifier->IsComplete()) result *= modifier->Value();
    }
    return result;
}

std::vector<std::pair<std::string, int>> ZombieMotor::GetMovementTypes() const {
    std::vector<std::pair<std::string, int>> names;
    for (std::size_t i = 0; i < movementTypes.size(); ++i)
        names.emplace_back(movementTypes[i].name, static_cast<int>(i));
    return names;
}

// Needs a rig, which Update has checked. On the floor, the height closes part of its gap to the
// hit point: a damping of 10 and a dt of 0.02 cover a fifth of it. The clamp stops a long frame
// from overshooting.
void ZombieMotor::Ground(float dt) {
    Smeltry::Transform* t = zombieRig->GetTransform();
    const GroundedSensor* sensor = groundedSensor.Get();
    if (sensor == nullptr) return;
    if (sensor->IsGrounded()) {
        if (sensor->Hit().collider() == nullptr) return;
        glm::vec3 position = t->Position();
        position.y =
            Mathf::Lerp(position.y, sensor->Hit().point.y, Mathf::Clamp01(dt * attachToGroundDamping));
        t->SetPosition(position);
        return;
    }
    t->SetPosition(t->Position() + gravityVector * dt);
}

void ZombieMotor::Update() {
    // A modifier whose decay has ended goes here, not from its own completion, which runs inside
    // the modifier's tween.
    std::erase_if(zombieSpeedModifiers, [](const auto& entry) { return entry.second->IsComplete(); });

    ZombieRig* rig = zombieRig.Get();
    if (rig == nullptr) return;
    const float dt = rig->Data().ZombieDeltaTime();
    Ground(dt);

    const GroundedSensor* sensor = groundedSensor.Get();
    Smeltry::DirectionalMixerState* state = movementState.Get();
    // Grounding has already run, so a zombie without a locomotion state still falls. In the air
    // the mixer keeps its last parameters; a zombie without a sensor counts as standing on the
    // floor.
    if ((sensor != nullptr && !sensor->IsGrounded()) || state == nullptr) return;

    Smeltry::Transform* t = rig->GetTransform();
    const NavMeshNavigator* navigator = navMeshNavigator.Get();
    const bool navigating = navigator != nullptr && navigator->IsNavigating();
    glm::vec3 dir = navigator != nullptr ? navigator->Direction() : glm::vec3(0.0f);
    dir.y = 0.0f;
    dir = Vector3::Normalize(dir);
    glm::vec2 parameter = state->Parameter();

    const glm::vec3 forward = t->Forward();
    // Slows the zombie while it faces away from its path. With the default range of 0.5 to 1, a
    // dot product of 0.75, about 41 degrees off, gives 0.5.
    const float facing = dotMovementRange.InverseLerp(Vector3::Dot(forward, dir));

    Animation::AnimationSystem* system = animationSystem.Get();
    const Animation::AnimationLayer* actionLayer =
        system != nullptr ? system->FindLayer(Ids::ZombieAnimationLayers::ACTION_LAYER) : nullptr;
    const bool acting = actionLayer != nullptr && actionLayer->IsActive();
    const Animation::AnimationData* action = acting ? actionLayer->CurrentAnimationData() : nullptr;

    // A gait of 1.5 at a facing of 0.5 and a modifier of 0.8 aims for 0.6. During an action the
    // target is 0, unless the action retains velocity and the rig has a body to read it from.
    if (!acting) {
        targetSpeed =
            navigating ? facing * currentMovementType.threshold * GetZombieSpeedModifierResult() : 0.0f;
    } else if (action != nullptr && action->retainVelocity && rig->Rigidbody() != nullptr) {
        targetSpeed = Vector3::Magnitude(rig->Rigidbody()->velocity());
    } else {
        targetSpeed = 0.0f;
    }

    const float top = std::max(0.0f, currentMovementType.threshold);
    // The rates are seconds per unit, hence the division: an acceleration of 2 and a dt of 0.02
    // add 0.01. The clamp holds the gait's limit even when a retained velocity is higher.
    if (parameter.y < targetSpeed) {
        parameter.y = std::clamp(parameter.y + dt / currentMovementType.acceleration, 0.0f, top);
    } else if (parameter.y > targetSpeed) {
        parameter.y = std::clamp(parameter.y - dt / currentMovementType.deceleration, 0.0f, top);
    }

    const Smeltry::Transform* target = rig->Data().PlayerTarget();
    if (action != nullptr && action->rotateTowardsPlayer && target != nullptr) {
        dir = target->Position() - t->Position();
        dir.y = 0.0f;
        dir = Vector3::Normalize(dir);
    } else if (!navigating) {
        // With nowhere to go the zombie faces where it already does, which also lets the lateral
        // parameter settle to 0.
        dir = forward;
    }

    // An active action without data counts as turning the body itself, so the motor leaves the
    // rotation alone.
    const bool rootTurns = acting && (action == nullptr || action->rootControlledRotation);
    // A zero direction has no orientation to turn to: the zombie keeps its own.
    if (!rootTurns && dir != Vector3::zero()) {
        const glm::quat look = Smeltry::Quaternion::LookRotation(dir, Vector3::up());
        t->SetRotation(
            Smeltry::Quaternion::RotateTowards(t->Rotation(), look, dt * currentMovementType.rotationSpeed));
    }

    // In the zombie's own frame x is 0 straight ahead and 1 or -1 directly to a side. It is
    // measured after the turn, so it reflects what is left to turn, and it moves by at most 1 per
    // second.
    const glm::vec3 local = glm::inverse(t->Rotation()) * dir;
    parameter.x = MoveTowards(parameter.x, local.x, dt);
    state->SetParameter(parameter);
}

}  // namespace Grimhollow::Gameplay::Enemies
