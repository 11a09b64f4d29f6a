/*
 * Keeps a graphic's tint apart from its authored colour, combines the two on request, and looks up
 * its canvas and rectangle anew on each call.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/trellin.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Smeltry {

void Graphic::CrossFadeColor(const Color& target, float /*duration*/, bool /*ignoreTimeScale*/,
                             bool useAlpha) {
    // Without useAlpha the current tint alpha stays, so an earlier CrossFadeAlpha survives a
    // colour change.
    tintColor_ = Color(target.r, target.g, target.b, useAlpha ? target.a : tintColor_.a);
}

void Graphic::CrossFadeAlpha(float alpha, float /*duration*/, bool /*ignoreTimeScale*/) {
    tintColor_.a = alpha;
}

Color Graphic::ShownColor() const {
    // Alpha multiplies too: 0.5 under a tint of 0.5 gives 0.25.
    return Color(color_.r * tintColor_.r, color_.g * tintColor_.g, color_.b * tintColor_.b,
                 color_.a * tintColor_.a);
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>();
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

}  // namespace Smeltry
