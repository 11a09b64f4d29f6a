#pragma once

#include "engine/math/color.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/runtime/ref.h"

namespace Smeltry {

// Draws a sprite tinted by its colour.
class SpriteRenderer : public Renderer {
    SMELTRY_TYPE(SpriteRenderer, Renderer)

  public:
    SpriteRenderer() = default;
    static void Describe(TypeBuilder<SpriteRenderer>& t) {
        t.Field("color", &SpriteRenderer::color_);
        t.Field("sprite", &SpriteRenderer::sprite_);
    }

    const Color& color() const { return color_; }
    void SetColor(const Color& value) { color_ = value; }
    // The sprite drawn; null draws nothing.
    Sprite* sprite() const { return sprite_.Get(); }
    void SetSprite(Sprite* value) { sprite_ = value; }

  private:
    Color color_ = Color::white();
    Ref<Sprite> sprite_;
};

}  // namespace Smeltry
