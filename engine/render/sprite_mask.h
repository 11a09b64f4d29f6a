#pragma once

#include <algorithm>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace Smeltry {

// Shows the sprites it masks only where its own sprite's alpha is above the cut-off (state only:
// nothing is drawn). A cut-off of 0 shows the whole sprite, 1 none of it.
class SpriteMask : public Renderer {
    SMELTRY_TYPE(SpriteMask, Renderer)

  public:
    SpriteMask() = default;
    static void Describe(TypeBuilder<SpriteMask>& t) {
        t.Field("sprite", &SpriteMask::sprite_);
        t.Field("alphaCutoff", &SpriteMask::alphaCutoff_);
    }

    Sprite* sprite() const { return sprite_.Get(); }
    void SetSprite(Sprite* value) { sprite_ = value; }
    float alphaCutoff() const { return alphaCutoff_; }
    void SetAlphaCutoff(float value) { alphaCutoff_ = std::clamp(value, 0.0f, 1.0f); }

  private:
    Ref<Sprite> sprite_;
    float alphaCutoff_ = 0.5f;
};

}  // namespace Smeltry
