#pragma once

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "foundation/tween/abstract_float_animation.h"

namespace VORN::Tween {

// Fades a canvas group's alpha, or a UI graphic's alpha with its colour kept.
class UIFadeAnimation : public AbstractFloatAnimation {
  public:
    UIFadeAnimation(Smeltry::Graphic* graphic, float from, float to, float duration = 1.0f,
                    Easings::EasingFunction easing = {});
    UIFadeAnimation(Smeltry::CanvasGroup* canvasGroup, float from, float to, float duration = 1.0f,
                    Easings::EasingFunction easing = {});

  protected:
    void SetValue(float value) override;

  private:
    Smeltry::Ref<Smeltry::CanvasGroup> canvasGroup;
    Smeltry::Ref<Smeltry::Graphic> graphic;
};

}  // namespace VORN::Tween
