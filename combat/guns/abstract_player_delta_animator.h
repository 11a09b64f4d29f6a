#pragma once

#include "engine/animation/animator.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Gameplay::Weapons {

// Steps an authored state machine by the player's own clock, so a gun's mechanism keeps the
// player's speed while the world runs in slow motion. The animator it steps never advances itself.
class AbstractPlayerDeltaAnimator : public Smeltry::Cogwork {
    SMELTRY_TYPE(AbstractPlayerDeltaAnimator, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<AbstractPlayerDeltaAnimator>& t);

    Smeltry::Animator* Animator() const { return animator.Get(); }

    Smeltry::Ref<Smeltry::Animator> animator;

  protected:
    void Awake() override;
    void Update() override;
};

}  // namespace Grimhollow::Gameplay::Weapons
