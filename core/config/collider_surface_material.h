#pragma once

#include <cstdint>

namespace Grimhollow::Gameplay {

// The surface a collider is made of, for bullet impact sounds, decals and particles.
enum class ColliderSurfaceMaterial : std::int32_t {
    Default = 0,
    Book = 1,
    Brick = 2,
    Carpet = 3,
    Clay = 4,
    Concrete = 5,
    ConcreteLoose = 6,
    Dirt = 7,
    ElectricDevice = 8,
    Fabric = 9,
    Glass = 10,
    GlassBreak = 11,
    MetalHeavy = 12,
    MetalHollow = 13,
    MetalLight = 14,
    Plant = 15,
    PlasticHeavy = 16,
    PlasticLight = 17,
    Rubber = 18,
    Wood = 19,
    Plaster = 20,
};

}  // namespace Grimhollow::Gameplay
