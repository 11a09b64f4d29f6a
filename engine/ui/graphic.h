#pragma once

#include "engine/math/color.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {

class Canvas;
class RectTransform;

// Base of the UI elements that draw something (images, texts), tinted by their colour.
class Graphic : public Cogwork {
    SMELTRY_TYPE(Graphic, Cogwork)

  public:
    static void Describe(TypeBuilder<Graphic>& t) {
        t.Field("color", &Graphic::color_);
        t.Field("raycastTarget", &Graphic::raycastTarget_);
    }

    const Color& color() const { return color_; }
    void SetColor(const Color& value) { color_ = value; }
    // Whether pointer rays stop at this graphic; when false they pass through to what is behind.
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    // The tint a selectable's transition lays over the colour (the renderer's colour, apart from
    // the authored one so that colour tweens and transitions do not overwrite each other).
    // Nothing fades headlessly: the target is taken at once, whatever the duration.
    const Color& tintColor() const { return tintColor_; }
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    // The colour it would be drawn with: the colour times the tint.
    Color ShownColor() const;

    // The nearest active canvas at or above it, or null.
    Canvas* canvas() const;
    // Its layout rectangle, or null when the object has none (such a graphic cannot be hit).
    RectTransform* rectTransform() const;

  protected:
    Graphic() = default;

  private:
    Color color_ = Color::white();
    Color tintColor_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace Smeltry
