#include <gtest/gtest.h>

#include "combat/animation/animation_layer.h"
#include "combat/enemies/special/zombie_screamer_behaviour.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/enemies/zombie_test_support.h"
#include "combat/weapons/bullet_target.h"
#include "combat/weapons/bullet_test_support.h"
#include "core/config/identifiers.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "mission/encounters/combat_encounter.h"

namespace Grimhollow::Gameplay::Enemies {
namespace {

namespace Anims = Config::Identifiers::ZombieAnimations;
namespace Layers = Config::Identifiers::ZombieAnimationLayers;

// The example scenes of the special zombies, played through their own content: loaded, parked,
// injected as a mission injects them, and brought on by their encounter.
class ZombieSpecialScenesTest : public Testing::ZombieFixture {
  protected:
    void TearDown() override {
        bullets.Release();
        ZombieFixture::TearDown();
    }

    NavNodes::Actions::CombatEncounter* Load(const char* scene) {
        const Smeltry::Scene loaded =
            Smeltry::SceneManager::LoadScene(scene, Smeltry::LoadSceneMode::Additive);
        EXPECT_TRUE(loaded.IsValid()) << ::testing::PrintToString(log.Errors());
        RunFrames(2);
        Inject();
        auto* encounter = Smeltry::FindObjectOfType<NavNodes::Actions::CombatEncounter>(true);
        EXPECT_NE(encounter, nullptr);
        return encounter;
    }

    // Parked zombies are hidden: looked for among the inactive too.
    static ZombieRig* Rig(const char* name) {
        for (ZombieRig* rig : Smeltry::FindObjectsOfType<ZombieRig>(true)) {
            if (rig->GetTrellin()->Name() == name) return rig;
        }
        return nullptr;
    }

    // A bullet into the target of `part`, as its flight delivers it.
    void Shoot(ZombieRig& rig, const char* part) {
        Smeltry::Trellin* object = nullptr;
        for (Weapons::BulletTarget* target : rig.GetComponentsInChildren<Weapons::BulletTarget>(true)) {
            if (target->GetTrellin()->Name() == part) object = target->GetTrellin();
        }
        ASSERT_NE(object, nullptr) << part;
        object->GetComponent<Weapons::BulletTarget>()->NotifyBulletHit(
            bullets.Fire(Config::GunStats(1.0f, 0.0f, 0.0f)), Smeltry::RaycastHit{});
    }

    Weapons::Testing::TestBullets bullets;
};

TEST_F(ZombieSpecialScenesTest, TheScreamerCutOffByAHeadShotCallsNoOneAndScreamsAgainThenCallsItsMinion) {
    NavNodes::Actions::CombatEncounter* encounter = Load("Game/Scenes/Examples/Screamer");
    ASSERT_NE(encounter, nullptr);
    ZombieRig* screamer = Rig("Screamer_01");
    ZombieRig* minion = Rig("Minion_01");
    ASSERT_NE(screamer, nullptr);
    ASSERT_NE(minion, nullptr);
    ASSERT_FALSE(minion->GetTrellin()->ActiveSelf()) << "parked until called";
    auto* behaviour = screamer->GetComponentInChildren<ZombieScreamerBehaviour>(true);
    ASSERT_NE(behaviour, nullptr);
    int started = 0;
    std::vector<bool> stops;
    const Smeltry::Subscription onStart =
        behaviour->OnScreamStart.Add([&started](Smeltry::PlaybackState*, ScreamType) { ++started; });
    const Smeltry::Subscription onStop =
        behaviour->OnScreamStop.Add([&stops](bool c) { stops.push_back(c); });

    encounter->ForceSpawn(encounter->MainZombieSpawnGroups().front());
    ASSERT_TRUE(RunUntil([&started] { return started == 1; }, 400)) << "its scream reaches its callback";
    Shoot(*screamer, "Head");
    EXPECT_EQ(stops, std::vector<bool>{false});
    Animation::AnimationLayer* action = screamer->AnimationSystem()->FindLayer(Layers::ACTION_LAYER);
    EXPECT_EQ(action->CurrentAnimationGroup(), screamer->GetAnimationGroup(Anims::PUSHBACK));
    RunFrames(144);  // the rest of the scream's length
    EXPECT_FALSE(minion->GetTrellin()->ActiveSelf()) << "a cut-off scream calls no one";

    ASSERT_TRUE(RunUntil([&started] { return started == 2; }, 400)) << "after its delay, again";
    ASSERT_TRUE(RunUntil([&stops] { return stops.size() == 2; }, 400));
    EXPECT_TRUE(stops.back());
    EXPECT_TRUE(minion->GetTrellin()->ActiveSelf()) << "the completed scream calls its minion";
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Enemies
