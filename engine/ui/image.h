#pragma once

#include "engine/ui/graphic.h"

namespace Smeltry {

// A UI picture.
class Image : public Graphic {
    SMELTRY_TYPE(Image, Graphic)

  public:
    Image() = default;
};

}  // namespace Smeltry
