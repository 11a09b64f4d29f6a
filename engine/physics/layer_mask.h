#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Smeltry {

// A set of the 32 physics layers, one bit each. The layer names form a fixed table (see
// layer_mask.cpp): the engine's own layers sit at 0-5, the game's after them.
struct LayerMask {
    static constexpr int kLayerCount = 32;

    std::uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(std::uint32_t bits) : value(bits) {}    // NOLINT(google-explicit-constructor)
    constexpr operator std::uint32_t() const { return value; }  // NOLINT(google-explicit-constructor)

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && (value & (1u << layer)) != 0;
    }

    // The layer's index, or -1 for a name that is not in the table (or is empty).
    static int NameToLayer(std::string_view name);
    // The layer's name; empty for an unnamed or out-of-range layer.
    static const std::string& LayerToName(int layer);
    // The mask of the named layers. Unknown names are passed over.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static LayerMask GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }
};

// The fixed indices of the named layers.
namespace Layers {
inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Water = 4;
inline constexpr int UI = 5;
inline constexpr int Player = 6;
inline constexpr int Enemy = 7;
inline constexpr int AbstractSpace = 8;
inline constexpr int Hitbox = 9;
inline constexpr int Floor = 10;
inline constexpr int Wall = 11;
inline constexpr int IgnoreNavMesh = 12;
inline constexpr int PlayerZombieCollision = 13;
inline constexpr int Zombie = 14;
}  // namespace Layers

}  // namespace Smeltry
