#pragma once

#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Core::VR::Rig {

// Lifts the tracked space by the saved sitting height boost when the player plays seated.
class HeightOffsetBehaviour : public Smeltry::Cogwork {
    SMELTRY_TYPE(HeightOffsetBehaviour, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<HeightOffsetBehaviour>&) {}

  protected:
    void OnEnable() override;
};

}  // namespace Grimhollow::Core::VR::Rig
