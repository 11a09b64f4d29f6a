#pragma once

#include "engine/data/asset.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/graphic.h"

namespace Smeltry {

// A texture a camera renders into, for menus that show a live view. Headlessly it holds no pixels:
// what matters is which images show it.
class RenderTexture final : public Asset {
    SMELTRY_TYPE(RenderTexture, Asset)

  public:
    RenderTexture() = default;
    static void Describe(TypeBuilder<RenderTexture>& t) {
        t.Field("width", &RenderTexture::width);
        t.Field("height", &RenderTexture::height);
    }

    int width = 256;
    int height = 256;
};

// A UI picture of a texture rather than a sprite, such as a render texture.
class RawImage : public Graphic {
    SMELTRY_TYPE(RawImage, Graphic)

  public:
    RawImage() = default;
    static void Describe(TypeBuilder<RawImage>& t) { t.Field("texture", &RawImage::texture_); }

    RenderTexture* texture() const { return texture_.Get(); }
    void SetTexture(RenderTexture* value) { texture_ = Ref<RenderTexture>(value); }

  private:
    Ref<RenderTexture> texture_;
};

}  // namespace Smeltry
