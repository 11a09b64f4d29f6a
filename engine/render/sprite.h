#pragma once

#include "engine/data/asset.h"

namespace Smeltry {

// A picture for menus and icons, referenced by path or GUID from configuration. The headless
// engine draws nothing, so a sprite carries no pixels: its identity is its asset path.
class Sprite final : public Asset {
    SMELTRY_TYPE(Sprite, Asset)

  public:
    Sprite() = default;
};

}  // namespace Smeltry
