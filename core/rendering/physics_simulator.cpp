#include "core/rendering/physics_simulator.h"

#include <algorithm>

#include "engine/object/time.h"
#include "engine/physics/physics.h"

namespace Grimhollow::Core::Rendering {

Smeltry::Event<float>& PhysicsSimulator::FixedUpdateList() {
    static Smeltry::Event<float> list;
    return list;
}

Smeltry::Event<float>& PhysicsSimulator::LateFixedUpdateList() {
    static Smeltry::Event<float> list;
    return list;
}

void PhysicsSimulator::Awake() {
    Smeltry::Object::DontDestroyOnLoad(this);
}

void PhysicsSimulator::Update() {
    Smeltry::Physics::SyncTransforms();
    // Paused: poses follow what was moved, but nothing is simulated.
    if (Smeltry::Time::timeScale() <= 0.0f) return;
    const float step = std::min(Smeltry::Time::deltaTime(), Smeltry::Time::maximumDeltaTime());
    // Raising takes the list as it stands, so a callback that changes it changes the next frame's.
    FixedUpdateList().Invoke(step);
    Smeltry::Physics::Simulate(step);
    LateFixedUpdateList().Invoke(step);
}

}  // namespace Grimhollow::Core::Rendering
