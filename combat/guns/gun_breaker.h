#pragma once

#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay::Weapons {

// Breaks its gun apart on a story cue.
class GunBreaker : public Smeltry::Cogwork {
    SMELTRY_TYPE(GunBreaker, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<GunBreaker>&) {}

    void BreakTargetGun() { isBroken = true; }
    bool IsBroken() const { return isBroken; }

  private:
    bool isBroken = false;
};

}  // namespace Grimhollow::Gameplay::Weapons
