#pragma once

#include <glm/vec2.hpp>

#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace Smeltry {

// Draws a sprite tinted by its colour.
class SpriteRenderer : public Renderer {
    SMELTRY_TYPE(SpriteRenderer, Renderer)

  public:
    SpriteRenderer() = default;
    static void Describe(TypeBuilder<SpriteRenderer>& t) {
        t.Field("color", &SpriteRenderer::color_);
        t.Field("sprite", &SpriteRenderer::sprite_);
        t.Field("size", &SpriteRenderer::size_);
    }

    const Color& color() const { return color_; }
    void SetColor(const Color& value) { color_ = value; }
    // The sprite drawn; null draws nothing.
    Sprite* sprite() const { return sprite_.Get(); }
    void SetSprite(Sprite* value) { sprite_ = value; }
    // The width and height a sliced sprite is drawn at, in the object's local units (bars grow
    // by their width without stretching their ends).
    const glm::vec2& size() const { return size_; }
    void SetSize(const glm::vec2& value) { size_ = value; }

  private:
    Color color_ = Color::white();
    Ref<Sprite> sprite_;
    glm::vec2 size_{1.0f, 1.0f};
};

}  // namespace Smeltry
