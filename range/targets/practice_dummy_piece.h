#pragma once

#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::ShootingRange {

// Sits on each hit collider of a practice dummy: what a hit there is worth.
class PracticeDummyPiece : public Smeltry::Cogwork {
    SMELTRY_TYPE(PracticeDummyPiece, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<PracticeDummyPiece>& t);

    float DamageMultiplier() const { return damageMultiplier; }
    bool IsCritical() const { return isCritical; }

    float damageMultiplier = 1.0f;
    bool isCritical = false;
};

}  // namespace Grimhollow::ShootingRange
