#pragma once

#include <string>

#include "engine/scene/cogwork.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Core::Rendering {

// A development tool: captures the screen into the project's assets. Nothing in the game calls it.
class Screenshot : public Smeltry::Cogwork {
    SMELTRY_TYPE(Screenshot, Smeltry::Cogwork)
  public:
    static void Describe(Smeltry::TypeBuilder<Screenshot>&) {}

    // Writes "Assets/<name>.png" at `superSize` times the screen's resolution.
    void TakeScreenshot(const std::string& name, int superSize);
};

}  // namespace Grimhollow::Core::Rendering
