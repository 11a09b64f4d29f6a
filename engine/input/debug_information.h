#pragma once

#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Smeltry::Input {

// The input-mapping facility's on-screen overlay of players, maps and actions. Headless it draws
// nothing: it is shown exactly while its object is active, which is all the game switches.
class DebugInformation : public Cogwork {
    SMELTRY_TYPE(DebugInformation, Cogwork)
  public:
    static void Describe(TypeBuilder<DebugInformation>&) {}
    bool IsShown() const { return IsActiveAndEnabled(); }
};

}  // namespace Smeltry::Input
