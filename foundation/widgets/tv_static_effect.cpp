/*
 * Swaps the renderer's sprite for a randomly picked one whenever game time passes the next
 * deadline, which each swap moves on by the interval.
 */
#include "foundation/widgets/tv_static_effect.h"

#include "engine/math/random.h"
#include "engine/object/time.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace Grimhollow::Utils {

void TvStaticEffect::Describe(Smeltry::TypeBuilder<TvStaticEffect>& t) {
    t.Field("image", &TvStaticEffect::image);
    t.Field("staticImages", &TvStaticEffect::staticImages);
    t.Field("interval", &TvStaticEffect::interval);
}

void TvStaticEffect::Update() {
    const float now = Smeltry::Time::time();
    if (now <= nextActionTime) return;
    // Counted from now, not from the old deadline, so one long frame causes one change and no
    // catch-up burst.
    nextActionTime = now + interval;
    // Without frames there is nothing to pick from: show what is there.
    Smeltry::SpriteRenderer* renderer = image.Get();
    if (renderer == nullptr || staticImages.empty()) return;
    const int pick = Smeltry::Random::Range(0, static_cast<int>(staticImages.size()));
    renderer->SetSprite(staticImages[static_cast<std::size_t>(pick)].Get());
}

}  // namespace Grimhollow::Utils
