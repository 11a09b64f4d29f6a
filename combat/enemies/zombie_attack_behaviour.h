#pragma once

#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay::Enemies {

// A zombie's melee attack. Stands in for the melee room's behaviour: it takes the AI's calls and
// remembers whether an attack is under way, without swinging at anyone yet.
class ZombieAttackBehaviour final : public Smeltry::Cogwork {
    SMELTRY_TYPE(ZombieAttackBehaviour, Smeltry::Cogwork)

  public:
    void StartAttackAnimation() { attacking = true; }
    void CancelAttackAnimation() { attacking = false; }
    bool IsAttacking() const { return attacking; }

  private:
    bool attacking = false;
};

}  // namespace Grimhollow::Gameplay::Enemies
