#pragma once

#include <glm/vec3.hpp>

#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Utils {

// Keeps its object looking along a world direction, whatever its parent does.
class RotateToDirection final : public Smeltry::Cogwork {
    SMELTRY_TYPE(RotateToDirection, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<RotateToDirection>& t) {
        t.Field("direction", &RotateToDirection::direction);
    }

    void SetDirection(const glm::vec3& value) { direction = value; }

  protected:
    void LateUpdate() override;

  private:
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

}  // namespace Grimhollow::Utils
