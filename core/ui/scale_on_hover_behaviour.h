#pragma once

#include <memory>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/ui/event_interfaces.h"

namespace Smeltry {
class RectTransform;
}

namespace VORN::Tween {
template <class T>
class DelegateAnimation;
class ScaleAnimation;
}  // namespace VORN::Tween

namespace Grimhollow::Core::UI {

// Grows a UI element while the pointer is over it and shrinks it back when the pointer leaves, on
// real time so menus react the same while the game is paused or slowed.
class ScaleOnHoverBehaviour : public Smeltry::Cogwork,
                              public Smeltry::IPointerEnterHandler,
                              public Smeltry::IPointerExitHandler {
    SMELTRY_TYPE(ScaleOnHoverBehaviour, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ScaleOnHoverBehaviour>& t);

    void OnPointerEnter(Smeltry::PointerEventData& eventData) override;
    void OnPointerExit(Smeltry::PointerEventData& eventData) override;

    float scaleUpValue = 1.2f;
    float animationDuration = 0.15f;
    Smeltry::Ref<Smeltry::RectTransform> targetRectTransform;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    using ScaleTween = VORN::Tween::DelegateAnimation<VORN::Tween::ScaleAnimation>;
    // Each starts from the scale the element has when it plays, so a grow cut short shrinks back
    // from where it stopped.
    std::shared_ptr<ScaleTween> scaleUpAnimation;
    std::shared_ptr<ScaleTween> scaleDownAnimation;
};

}  // namespace Grimhollow::Core::UI
