#pragma once

#include "engine/event/event.h"
#include "engine/reflect/type_registry.h"
#include "engine/runtime/cogwork.h"
#include "engine/runtime/ref.h"
#include "scoring/tutorial/hint_arrow_animator.h"

namespace Grimhollow::Gameplay::Targets {

// A breakable target: its arrow shows while it stands, its collider can be switched, and it tells
// when it breaks.
class BasicShootingTarget : public Smeltry::Cogwork {
    SMELTRY_TYPE(BasicShootingTarget, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<BasicShootingTarget>& t) {
        t.Field("hintArrow", &BasicShootingTarget::hintArrow);
    }
    void ShowHintArrow() {
        if (!isDestroyed && hintArrow.Get() != nullptr) hintArrow->Play();
    }
    void SetCollision(bool enabled) { collisionEnabled = enabled; }
    bool IsCollisionEnabled() const { return collisionEnabled; }
    bool IsDestroyed() const { return isDestroyed; }
    // A hit that breaks the target; nothing while its collider is off or once broken.
    void Break() {
        if (!collisionEnabled || isDestroyed) return;
        isDestroyed = true;
        if (hintArrow.Get() != nullptr) hintArrow->Stop();
        OnDestroyed.Invoke();
    }

    Smeltry::Event<> OnDestroyed;
    Smeltry::Ref<Tutorial::HintArrowAnimator> hintArrow;

  private:
    bool collisionEnabled = true;
    bool isDestroyed = false;
};

}  // namespace Grimhollow::Gameplay::Targets
