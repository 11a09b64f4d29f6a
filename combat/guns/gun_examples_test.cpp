/*
 * Loads example guns from the content and drives them through Init and UpdateTrigger until each
 * has fired twice; a separate test reads the rifle's fore-grip.
 */
#include <gtest/gtest.h>

#include <string>

#include "combat/guns/gun.h"
#include "combat/guns/gun_stabilizer.h"
#include "combat/guns/gun_test_support.h"
#include "engine/data/resources.h"
#include "engine/object/time.h"
#include "engine/scene/instantiate.h"

namespace Grimhollow::Gameplay::Weapons {
namespace {

// The example guns of the content, one per kind the B250 and the DoubleMad do not show: each
// loads, takes its magazine from the belt and fires by its own mechanism.
using GunExamplesTest = Testing::GunFixture;

TEST_F(GunExamplesTest, EachExampleGunLoadsAndFiresByItsMechanism) {
    struct Case {
        const char* templateName;
        const char* magazineName;
        bool held;  // else pulled and let go as a finger does
    };
    int gunId = 20;
    for (const Case c : {Case{"Guns/ExampleRifle", "Guns/B250_Magazine", true},
                         Case{"Guns/ExampleUzi", "Guns/B250_Magazine", true},
                         Case{"Guns/ExampleRevolver", "Guns/B250_Magazine", false},
                         Case{"Guns/ExampleTubeShotgun", "Guns/DoubleMad_Shells", false}}) {
        SCOPED_TRACE(c.templateName);
        auto* original = Smeltry::Resources::Load<Smeltry::Trellin>(c.templateName);
        auto* magazine = Smeltry::Resources::Load<Smeltry::Trellin>(c.magazineName);
        ASSERT_NE(original, nullptr);
        ASSERT_NE(magazine, nullptr);
        Gun* gun = Smeltry::Instantiate(original->GetComponent<Gun>(), nullptr);
        ASSERT_NE(gun, nullptr);
        gun->GetTransform()->SetPosition({0.0f, 30.0f, 0.0f});
        // The id is raised before use, so the guns get 21 to 24 and no two ask the belt for a
        // reloader under the same id.
        gun->Init(Belt(), GunConfig(++gunId, magazine, 3));
        int shots = 0;
        Keep(gun->OnFired.Add([&shots] { ++shots; }));
        ASSERT_GT(gun->RemainingAmmo(), 0);
        ASSERT_TRUE(RunUntil(
            [&] {
                // A held gun sees the trigger down on each call. The others see it down for six
                // frames and up for six, since they need a new pull for each shot: frame 3 gives
                // 1, frame 9 gives 0 and frame 12 gives 1 again.
                gun->UpdateTrigger(c.held ? 1.0f : (Smeltry::Time::frameCount() % 12 < 6 ? 1.0f : 0.0f));
                // One shot would only prove the first load; a second needs the mechanism to come
                // back and make the gun ready again.
                return shots >= 2;
            },
            240));
        gun->UpdateTrigger(0.0f);
        RunFrames(30);
    }
}

TEST_F(GunExamplesTest, TheExampleRifleHasAForeGrip) {
    auto* original = Smeltry::Resources::Load<Smeltry::Trellin>("Guns/ExampleRifle");
    ASSERT_NE(original, nullptr);
    // Read from the loaded template itself, with no copy made, since only authored values are
    // checked.
    const Gun* gun = original->GetComponent<Gun>();
    ASSERT_NE(gun, nullptr);
    ASSERT_NE(gun->Stabilizer(), nullptr);
    EXPECT_FLOAT_EQ(gun->Stabilizer()->releaseDistance, 0.25f);
    EXPECT_NE(gun->Stabilizer()->trigger.Get(), nullptr);
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Weapons
