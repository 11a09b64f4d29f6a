/*
 * Turns a transform by a small step in each fixed update, from Start until destruction. The speed
 * is in degrees per second, so the turn does not depend on the step length.
 */
#include "story/tutorial/tutorial_css_spinner_thing.h"

#include <glm/gtc/quaternion.hpp>

#include "core/rendering/physics_simulator.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"

namespace Grimhollow::Tutorial {

void TutorialCssSpinnerThing::Describe(Smeltry::TypeBuilder<TutorialCssSpinnerThing>& t) {
    t.Field("spinnerRoot", &TutorialCssSpinnerThing::spinnerRoot);
    t.Field("angularSpeed", &TutorialCssSpinnerThing::angularSpeed);
}

void TutorialCssSpinnerThing::Start() {
    Core::Rendering::PhysicsSimulator::AddFixedUpdate(this, &TutorialCssSpinnerThing::Spin);
}

void TutorialCssSpinnerThing::OnDestroy() {
    // Must name the same object and method as the registration in Start.
    Core::Rendering::PhysicsSimulator::RemoveUpdate(this, &TutorialCssSpinnerThing::Spin);
}

// At 360 degrees a second, a step of 0.02 s turns the root by 7.2 degrees.
void TutorialCssSpinnerThing::Spin(float deltaTime) {
    Smeltry::Transform* root = spinnerRoot.Get();
    if (root == nullptr) return;
    // About its own forward axis.
    const glm::quat turn =
        glm::angleAxis(glm::radians(angularSpeed * deltaTime), glm::vec3(0.0f, 0.0f, 1.0f));
    // Multiplying on the right applies the turn in the root's own space, so a tilted root spins
    // about its tilted axis.
    root->SetLocalRotation(root->LocalRotation() * turn);
}

}  // namespace Grimhollow::Tutorial
