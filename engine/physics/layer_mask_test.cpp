/*
 * Checks the layer table in both directions, lookups that must fail, and the masks built from
 * names.
 */
#include "engine/physics/layer_mask.h"

#include <gtest/gtest.h>

namespace Smeltry {
namespace {

TEST(LayerMaskTest, NamesAndIndicesRoundTrip) {
    struct Case {
        const char* name;
        int layer;
    };
    // The indices are written as plain numbers instead of the Layers constants, so renumbering a
    // constant fails here. Index 3 is left out because that slot has no name.
    const Case cases[] = {
        {"Default", 0}, {"TransparentFX", 1},  {"Ignore Raycast", 2},         {"Water", 4},   {"UI", 5},
        {"Player", 6},  {"Enemy", 7},          {"AbstractSpace", 8},          {"Hitbox", 9},  {"Floor", 10},
        {"Wall", 11},   {"IgnoreNavMesh", 12}, {"PlayerZombieCollision", 13}, {"Zombie", 14},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
        EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
    }
}

TEST(LayerMaskTest, UnknownNamesAndLayers) {
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1) << "unnamed slots are not found by the empty name";
    EXPECT_EQ(LayerMask::NameToLayer("default"), -1) << "names are exact";
    // Slot 3 is in range but unnamed, while -1 and 32 lie just past the two ends of the table.
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
}

TEST(LayerMaskTest, GetMaskSetsTheNamedBits) {
    EXPECT_EQ(LayerMask::GetMask("Default", "Enemy", "Hitbox", "Floor", "Wall", "IgnoreNavMesh").value,
              (1u << 0) | (1u << 7) | (1u << 9) | (1u << 10) | (1u << 11) | (1u << 12));
    EXPECT_EQ(LayerMask::GetMask("Player", "Unknown").value, 1u << 6);
    EXPECT_EQ(LayerMask::GetMask().value, 0u);
    const LayerMask m = LayerMask::GetMask("Zombie");
    EXPECT_TRUE(m.Contains(14));
    EXPECT_FALSE(m.Contains(13));
    // Contains must refuse 40 before it shifts, as shifting a 32-bit value by 32 or more is
    // undefined.
    EXPECT_FALSE(m.Contains(40));
}

}  // namespace
}  // namespace Smeltry
