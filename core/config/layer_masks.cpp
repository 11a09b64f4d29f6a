/*
 * Looks up each layer mask by name once, on the first call to its method, and returns a copy from
 * then on.
 */
#include "core/config/layer_masks.h"

namespace Grimhollow::Config {

Smeltry::LayerMask LayerMasks::BulletLayer() {
    // The static is initialized on first use, and C++ makes that initialization thread-safe. These
    // names must match the engine's layer names.
    static const Smeltry::LayerMask mask =
        Smeltry::LayerMask::GetMask("Default", "Enemy", "Hitbox", "Floor", "Wall", "IgnoreNavMesh");
    return mask;
}

Smeltry::LayerMask LayerMasks::MagazineLayer() {
    static const Smeltry::LayerMask mask = Smeltry::LayerMask::GetMask("Player");
    return mask;
}

Smeltry::LayerMask LayerMasks::NavMeshLayer() {
    static const Smeltry::LayerMask mask = Smeltry::LayerMask::GetMask("Default", "Floor", "Wall");
    return mask;
}

Smeltry::LayerMask LayerMasks::AbstractSpaceCullingMask() {
    static const Smeltry::LayerMask mask = Smeltry::LayerMask::GetMask("AbstractSpace", "Player");
    return mask;
}

}  // namespace Grimhollow::Config
