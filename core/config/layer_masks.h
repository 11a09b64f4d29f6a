#pragma once

#include "engine/physics/layer_mask.h"

namespace Grimhollow::Config {

// The physics layer masks the game casts and configures with, built once from layer names.
struct LayerMasks {
    // What bullets and the collision laser hit.
    static Smeltry::LayerMask BulletLayer();
    static Smeltry::LayerMask MagazineLayer();
    static Smeltry::LayerMask NavMeshLayer();
    static Smeltry::LayerMask AbstractSpaceCullingMask();
};

}  // namespace Grimhollow::Config
