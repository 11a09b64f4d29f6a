#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Gameplay::Weapons {

// Something that leaves its holder and must later go back to exactly where it sat: the rounds of a
// magazine, the bullets of a round.
class ResetableObject : public Smeltry::Cogwork {
    SMELTRY_TYPE(ResetableObject, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ResetableObject>&) {}

    // Remembers the local pose the object has now.
    virtual void Init();
    // Back under `parent` at the remembered local pose.
    virtual void ResetTransform(Smeltry::Transform* parent);

  protected:
    glm::vec3 initPosition{0.0f};
    glm::quat initRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Grimhollow::Gameplay::Weapons
