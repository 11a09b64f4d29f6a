/*
 * Checks the key hash against fixed numbers, then equality and lookup on maps built by hand, and
 * last the bundled asset against the generated-style action constants. Game code asks by the hash
 * constants while the asset stores text keys, so the two meet only if the hash function keeps
 * giving exactly these values.
 */
#include "core/input/hand_action_map.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/input/hand_actions.h"
#include "core/input/input_test_support.h"
#include "engine/data/asset_database.h"
#include "engine/object/exceptions.h"

namespace Grimhollow::Core::Input {
namespace {

TEST(HandActionMapTest, KeyHashGivesTheWorkedValues) {
    struct Case {
        const char* key;
        std::int32_t hash;
    };
    for (const Case c :
         {Case{"SHOOT", HandActions::SHOOT}, Case{"EJECT_MAG", HandActions::EJECT_MAG},
          Case{"GRAB", HandActions::GRAB}, Case{"UI_SELECT", HandActions::UI_SELECT},
          Case{"UI_CANCEL", HandActions::UI_CANCEL}, Case{"UI_VERTICAL", HandActions::UI_VERTICAL},
          Case{"UI_HORIZONTAL", HandActions::UI_HORIZONTAL}}) {
        EXPECT_EQ(HandActionKeyHash(c.key), c.hash) << c.key;
    }
    EXPECT_EQ(HandActions::SHOOT, 89986519);
    EXPECT_EQ(HandActions::EJECT_MAG, -1951487947);
    EXPECT_EQ(HandActions::UI_HORIZONTAL, -54078131);
    // Lower-case letters are folded to upper case before they are mixed in, so spelling variants
    // share one hash.
    EXPECT_EQ(HandActionKeyHash("shoot"), HandActionKeyHash("SHOOT"));
    EXPECT_EQ(HandActionKeyHash("Ui_Cancel"), HandActions::UI_CANCEL);
    // With no characters the loop never runs and both lanes keep their seed of 5381, which wraps
    // to 371857150.
    EXPECT_EQ(HandActionKeyHash(""), static_cast<std::int32_t>(5381u + 5381u * 1566083941u));
}

// Equality looks at the key hash alone: a and b differ in both actions yet are equal, while c
// shares a's actions and is not.
TEST(HandActionMapTest, MappingsAreEqualByKeyHash) {
    const HandActionMapping a{"grab", 1, 2};
    const HandActionMapping b{"GRAB", 3, 4};
    const HandActionMapping c{"SHOOT", 1, 2};
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a == c);
}

TEST(HandActionMapTest, InitBuildsTheLookupAndRefusesKeysThatHashAlike) {
    HandActionMap map;
    map.mappings = {{"SHOOT", 120, 121}, {"Grab", 124, 125}};
    HandActionMapping found;
    // Filling the list is not enough; the lookup is still empty before the first Init.
    EXPECT_FALSE(map.TryGetMapping(HandActions::SHOOT, found));
    map.Init();
    map.Init();  // every hand rebuilds it; the result is the same
    ASSERT_TRUE(map.TryGetMapping(HandActions::GRAB, found));
    EXPECT_EQ(found.leftAction, 124);
    EXPECT_EQ(found.rightAction, 125);
    EXPECT_FALSE(map.TryGetMapping(HandActions::UI_CANCEL, found));

    // "shoot" hashes like the "SHOOT" already in the list, so the second insertion is refused and
    // Init throws.
    map.mappings.push_back({"shoot", 1, 2});
    EXPECT_THROW(map.Init(), Smeltry::ArgumentException);
}

class HandActionMapContentTest : public Testing::InputFixture {};

// The bundled map gives each hand the action of its own controller for every hand action.
TEST_F(HandActionMapContentTest, TheBundledMapCoversEveryHandAction) {
    // The cast gives null for an asset of another type, and the assertion then ends the test
    // before the pointer is used.
    auto* map =
        dynamic_cast<HandActionMap*>(Smeltry::AssetDatabase::LoadAtPath("Input/HandActionMap.asset.json"));
    ASSERT_NE(map, nullptr);
    map->Init();
    using A = MapwrightConsts::Actions;
    struct Case {
        std::int32_t hash;
        int left, right;
    };
    for (const Case c :
         {Case{HandActions::SHOOT, A::Gameplay::LEFT_SHOOT, A::Gameplay::RIGHT_SHOOT},
          Case{HandActions::EJECT_MAG, A::Gameplay::LEFT_EJECT_MAG, A::Gameplay::RIGHT_EJECT_MAG},
          Case{HandActions::GRAB, A::Gameplay::LEFT_GRAB, A::Gameplay::RIGHT_GRAB},
          Case{HandActions::UI_SELECT, A::UI::LEFT_UI_SELECT, A::UI::RIGHT_UI_SELECT},
          Case{HandActions::UI_CANCEL, A::UI::LEFT_UI_CANCEL, A::UI::RIGHT_UI_CANCEL},
          Case{HandActions::UI_VERTICAL, A::UI::LEFT_UI_VERTICAL, A::UI::RIGHT_UI_VERTICAL},
          Case{HandActions::UI_HORIZONTAL, A::UI::LEFT_UI_HORIZONTAL, A::UI::RIGHT_UI_HORIZONTAL}}) {
        HandActionMapping m;
        ASSERT_TRUE(map->TryGetMapping(c.hash, m)) << c.hash;
        EXPECT_EQ(m.leftAction, c.left) << m.key;
        EXPECT_EQ(m.rightAction, c.right) << m.key;
    }
}

}  // namespace
}  // namespace Grimhollow::Core::Input
