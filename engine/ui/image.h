#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/object/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace Smeltry {

// How an image lays its sprite out; headlessly only the fill amount of a filled image matters.
enum class ImageType : std::int32_t { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };

// A UI picture.
class Image : public Graphic {
    SMELTRY_TYPE(Image, Graphic)

  public:
    Image() = default;
    static void Describe(TypeBuilder<Image>& t) {
        t.Field("sprite", &Image::sprite_);
        t.Field("type", &Image::type_);
        t.Field("fillAmount", &Image::fillAmount_);
    }

    Sprite* sprite() const { return sprite_.Get(); }
    void SetSprite(Sprite* value) { sprite_ = Ref<Sprite>(value); }
    // Shown instead of the sprite while set (a selectable's sprite swap sets it).
    Sprite* overrideSprite() const { return overrideSprite_.Get(); }
    void SetOverrideSprite(Sprite* value) { overrideSprite_ = Ref<Sprite>(value); }
    // The sprite drawn: the override when there is one.
    Sprite* activeSprite() const { return overrideSprite_ ? overrideSprite_.Get() : sprite_.Get(); }

    ImageType type() const { return type_; }
    void SetType(ImageType value) { type_ = value; }
    // How much of a filled image shows, 0 to 1 (values outside, also from files, are clamped).
    float fillAmount() const { return std::clamp(fillAmount_, 0.0f, 1.0f); }
    void SetFillAmount(float value) { fillAmount_ = std::clamp(value, 0.0f, 1.0f); }

  private:
    Ref<Sprite> sprite_;
    Ref<Sprite> overrideSprite_;
    ImageType type_ = ImageType::Simple;
    float fillAmount_ = 1.0f;
};

}  // namespace Smeltry
