#pragma once

namespace Smeltry {
class Rigidbody;
class Transform;
}  // namespace Smeltry

namespace Grimhollow::Utils {

// Picking physics bodies up and letting them go (a held magazine, a pickup in the hand).
struct RigidbodyExtension {
    // Parents the body's object under `parent` (world pose kept), makes it kinematic without
    // collisions, and stops it.
    static void Attach(Smeltry::Rigidbody* body, Smeltry::Transform* parent);
    // Unparents it (world pose kept) and hands it back to the simulation with collisions on; it
    // stays still until physics moves it.
    static void Detach(Smeltry::Rigidbody* body);
};

}  // namespace Grimhollow::Utils
