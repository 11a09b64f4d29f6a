#pragma once

namespace Smeltry {
class SpriteRenderer;
}

namespace Grimhollow::Utils {

struct SpriteRendererExtension {
    // Replaces the alpha of the renderer's colour; red, green and blue are kept.
    static void SetAlpha(Smeltry::SpriteRenderer* renderer, float alpha);
};

}  // namespace Grimhollow::Utils
