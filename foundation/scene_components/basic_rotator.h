#pragma once

#include <glm/vec3.hpp>

#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Utils {

// Spins its object about its local axes on game time, so it stands still while the game is paused.
class BasicRotator final : public Smeltry::Cogwork {
    SMELTRY_TYPE(BasicRotator, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<BasicRotator>& t) {
        t.Field("axisSpeed", &BasicRotator::axisSpeed);
    }

    void SetAxisSpeed(const glm::vec3& degreesPerSecond) { axisSpeed = degreesPerSecond; }

  protected:
    void Update() override;

  private:
    glm::vec3 axisSpeed{0.0f, 0.0f, 0.0f};
};

}  // namespace Grimhollow::Utils
