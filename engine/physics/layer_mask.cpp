/*
 * Turns layer names into indices and bit masks and back, all from one 32-slot table that is built
 * on first use. GetMask finds its bits through NameToLayer, so a name means the same layer in a
 * mask as in a single lookup.
 */
#include "engine/physics/layer_mask.h"

#include <array>

namespace Smeltry {

namespace {

// The layer settings. Content files and the game's masks name layers, so an index here must never
// change once content uses it. Unnamed slots are free for later layers.
const std::array<std::string, LayerMask::kLayerCount>& LayerNames() {
    static const std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n;
        n[Layers::Default] = "Default";
        n[Layers::TransparentFX] = "TransparentFX";
        n[Layers::IgnoreRaycast] = "Ignore Raycast";
        n[Layers::Water] = "Water";
        n[Layers::UI] = "UI";
        n[Layers::Player] = "Player";
        n[Layers::Enemy] = "Enemy";
        n[Layers::AbstractSpace] = "AbstractSpace";
        n[Layers::Hitbox] = "Hitbox";
        n[Layers::Floor] = "Floor";
        n[Layers::Wall] = "Wall";
        n[Layers::IgnoreNavMesh] = "IgnoreNavMesh";
        n[Layers::PlayerZombieCollision] = "PlayerZombieCollision";
        n[Layers::Zombie] = "Zombie";
        return n;
    }();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this test an empty name would match slot 3, the
    // first unnamed one.
    if (name.empty()) return -1;
    const auto& names = LayerNames();
    for (int i = 0; i < kLayerCount; ++i) {
        if (names[i] == name) return i;
    }
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    // Static because a reference to it is returned and must outlive the call.
    static const std::string none;
    if (layer < 0 || layer >= kLayerCount) return none;
    return LayerNames()[layer];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t bits = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        // An unknown name came back as -1, and a shift by a negative count is undefined.
        if (layer >= 0) bits |= 1u << layer;
    }
    return LayerMask(bits);
}

}  // namespace Smeltry
