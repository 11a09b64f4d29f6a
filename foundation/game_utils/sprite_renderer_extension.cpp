/*
 * Changes a sprite's opacity by reading its whole colour, replacing one channel and writing it
 * back; alpha is passed on without clamping.
 */
#include "foundation/game_utils/sprite_renderer_extension.h"

#include "engine/object/exceptions.h"
#include "engine/render/sprite_renderer.h"

namespace Grimhollow::Utils {

void SpriteRendererExtension::SetAlpha(Smeltry::SpriteRenderer* renderer, float alpha) {
    if (renderer == nullptr) throw Smeltry::ArgumentNullException("renderer");
    Smeltry::Color color = renderer->color();
    color.a = alpha;
    renderer->SetColor(color);
}

}  // namespace Grimhollow::Utils
