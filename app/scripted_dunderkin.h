#pragma once

#include <glm/vec3.hpp>

namespace Grimhollow::Gameplay {

// A Dunderkin come within reach of the gun at `from`: the little ones are left alone, as their
// price asks, until one walks up to swing, and then it is shot like any other. Its head, when a
// round from `from` would reach it first, goes to `mark`; the first choice of each Dunderkin is
// logged. False, touching nothing, without one.
bool ChooseScriptedDunderkinMark(const glm::vec3& from, glm::vec3& mark);

}  // namespace Grimhollow::Gameplay
