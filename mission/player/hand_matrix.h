#pragma once

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

namespace Grimhollow::Gameplay::HandMatrix {

inline glm::mat4 Trs(const glm::vec3& position, const glm::quat& rotation) {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
}

// A scale of -1 in X, for poses authored on one hand and used on the other.
inline glm::mat4 Mirror(bool mirrored) {
    return glm::scale(glm::mat4(1.0f), glm::vec3(mirrored ? -1.0f : 1.0f, 1.0f, 1.0f));
}

}  // namespace Grimhollow::Gameplay::HandMatrix
