/*
 * Declares the colour fade for UI graphics; the base class takes the end values and timing, and
 * this class supplies the write to the graphic.
 */
#pragma once

#include "engine/ui/graphic.h"
#include "foundation/tween/abstract_color_fade_animation.h"

namespace VORN::Tween {

// Fades a UI graphic's colour, alpha included.
class UIColorFadeAnimation : public AbstractColorFadeAnimation {
  public:
    UIColorFadeAnimation(Smeltry::Graphic* graphic, const Smeltry::Color& from, const Smeltry::Color& to,
                         float duration = 1.0f, Easings::EasingFunction easing = {});

  protected:
    void SetColor(const Smeltry::Color& color) override;

  private:
    // Looked up again at each write, not kept as a raw pointer.
    Smeltry::Ref<Smeltry::Graphic> graphic;
};

}  // namespace VORN::Tween
