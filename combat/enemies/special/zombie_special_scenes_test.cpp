#include <gtest/gtest.h>

#include "combat/animation/animation_group.h"
#include "combat/animation/animation_layer.h"
#include "combat/animation/animation_system.h"
#include "combat/enemies/special/zombie_boss_behaviour.h"
#include "combat/enemies/special/zombie_pumpkin_head.h"
#include "combat/enemies/special/zombie_screamer_behaviour.h"
#include "combat/enemies/special/zombie_throwing_behaviour.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/enemies/zombie_test_support.h"
#include "combat/weapons/bullet_target.h"
#include "combat/weapons/bullet_test_support.h"
#include "core/config/identifiers.h"
#include "core/loading/scene_lifecycle.h"
#include "engine/animation/playback_layer.h"
#include "engine/audio/audio_engine.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "foundation/scenes/scene_broadcaster.h"
#include "foundation/utils/headset_camera_locator.h"
#include "mission/encounters/combat_encounter.h"
#include "mission/flow/player_stun_service.h"
#include "mission/navigation/player_movement_service.h"
#include "scoring/coolshots/cool_shot_info.h"

namespace Grimhollow::Gameplay::Enemies {
namespace {

namespace Anims = Config::Identifiers::ZombieAnimations;
namespace Layers = Config::Identifiers::ZombieAnimationLayers;

// The example scenes of the special zombies, played through their own content: loaded, parked,
// injected as a mission injects them, and brought on by their encounter.
// The player's headset stands 6 m in front of them.
class ZombieSpecialScenesTest : public Testing::ZombieFixture {
  protected:
    void SetUp() override {
        ZombieFixture::SetUp();
        stun = std::make_unique<PlayerStunService>();
        movement = std::make_unique<PlayerMovementService>();
        container->Add(stun.get());
        container->Add(movement.get());
        container->InjectTo(stun.get());
        headset = Smeltry::Trellin::Create("Headset")->GetTransform();
        headset->SetPosition({0.0f, 1.6f, 0.0f});
        Utils::HeadsetCameraLocator::SetSource([this] { return headset.Get(); });
    }

    void TearDown() override {
        Utils::HeadsetCameraLocator::SetSource(nullptr);
        bullets.Release();
        container.reset();
        movement.reset();
        stun.reset();
        ZombieFixture::TearDown();
    }

    NavNodes::Actions::CombatEncounter* Load(const char* scene) {
        const Smeltry::Scene loaded =
            Smeltry::SceneManager::LoadScene(scene, Smeltry::LoadSceneMode::Additive);
        EXPECT_TRUE(loaded.IsValid()) << ::testing::PrintToString(log.Errors());
        RunFrames(2);
        Inject();
        Tarsk::Utils::SceneBroadcaster::BroadcastEvent<Core::Loading::ISceneInitializedHandler>(
            [](Core::Loading::ISceneInitializedHandler& handler) { handler.HandleSceneInitialized(); });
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

    // A bullet of `damage` into the target named `part` of `zombie`, or anywhere (a thrown projectile is no
    // longer under its zombie), as its flight delivers it.
    void Shoot(const char* part, ZombieRig* zombie = nullptr, float damage = 1.0f) {
        Smeltry::Trellin* object = nullptr;
        for (Weapons::BulletTarget* target : Smeltry::FindObjectsOfType<Weapons::BulletTarget>(true)) {
            if (zombie != nullptr && target->GetComponentInParent<ZombieRig>(true) != zombie) continue;
            if (target->GetTrellin()->Name() == part) object = target->GetTrellin();
        }
        ASSERT_NE(object, nullptr) << part;
        object->GetComponent<Weapons::BulletTarget>()->NotifyBulletHit(
            bullets.Fire(Config::GunStats(damage, 0.0f, 0.0f)), Smeltry::RaycastHit{});
    }

    // The example scene's boss, spawned and chasing the player, dodging.
    void SpawnBoss(ZombieRig*& rig, ZombieBossBehaviour*& boss) {
        NavNodes::Actions::CombatEncounter* encounter = Load("Game/Scenes/Examples/Boss");
        ASSERT_NE(encounter, nullptr);
        rig = Rig("Boss_01");
        ASSERT_NE(rig, nullptr);
        boss = rig->GetComponentInChildren<ZombieBossBehaviour>(true);
        ASSERT_NE(boss, nullptr);
        encounter->ForceSpawn(encounter->MainZombieSpawnGroups().front());
        ASSERT_TRUE(RunUntil([rig] { return rig->Data().IsDodging; }, 10)) << "it chases the player, dodging";
    }

    // Each armour opened by a dodge in a gun cool shot (a shot at the hips, dodged) and broken by the
    // first of `headShots` head shots of `headDamage`, the rest landing in the same slow motion; the
    // boss staggers through each break.
    void BreakBossArmours(ZombieRig* rig, const ZombieBossBehaviour& boss, int headShots = 1,
                          float headDamage = 1.0f) {
        for (int i = 0; i < ZombieBossBehaviour::REQUIRED_ARMOR_BREAKS; ++i) {
            CoolShots::CoolShotInfo gun;
            gun.CssType = Config::CoolShotType::Gun;
            coolShots->OnCssTriggered.Invoke(gun);
            Shoot("Hips", rig);
            for (int shot = 0; shot < headShots; ++shot) Shoot("Head", rig, headDamage);
            ASSERT_EQ(boss.TimesArmorBroken(), i + 1);
            ASSERT_FALSE(rig->Data().IsDead()) << "killed in his first form at opening " << i + 1;
            coolShots->OnCssFinish.Invoke(false);
            if (i + 1 < ZombieBossBehaviour::REQUIRED_ARMOR_BREAKS) RunFrames(80);
        }
    }

    static bool IsOpen(ZombieRig* rig, const char* part) {
        for (Weapons::BulletTarget* target : Smeltry::FindObjectsOfType<Weapons::BulletTarget>(true)) {
            if (target->GetComponentInParent<ZombieRig>(true) == rig && target->GetTrellin()->Name() == part)
                return target->GetTrellin()->ActiveInHierarchy();
        }
        return false;
    }

    std::unique_ptr<PlayerStunService> stun;
    std::unique_ptr<PlayerMovementService> movement;
    Smeltry::Ref<Smeltry::Transform> headset;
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
    Shoot("Head", screamer);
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

TEST_F(ZombieSpecialScenesTest, TheThrowersProjectilesBurstInTheHandAreInterceptedInFlightOrStunThePlayer) {
    using Result = ZombieProjectile::ProjectileResult;
    NavNodes::Actions::CombatEncounter* encounter = Load("Game/Scenes/Examples/Thrower");
    ASSERT_NE(encounter, nullptr);
    ZombieRig* rig = Rig("Thrower_01");
    ASSERT_NE(rig, nullptr);
    auto* thrower = rig->GetComponentInChildren<ZombieThrowingBehaviour>(true);
    ASSERT_NE(thrower, nullptr);
    std::vector<Result> results;
    const Smeltry::Subscription heard =
        thrower->OnAnyThrowingCompleted.Add([&results](Result r) { results.push_back(r); });
    encounter->ForceSpawn(encounter->MainZombieSpawnGroups().front());
    RunFrames(1);

    ASSERT_NE(thrower->CurrentProjectile(), nullptr);
    Shoot("Projectile_1");
    EXPECT_EQ(results, std::vector<Result>{Result::DestroyedBeforeLaunch});
    // The stagger plays where the throws do, so the next throw waits for it instead of losing its
    // release under it.
    Animation::AnimationLayer* upper = rig->AnimationSystem()->FindLayer(Layers::UPPER_BODY_ACTION_LAYER);
    EXPECT_EQ(upper->CurrentAnimationGroup(), rig->GetAnimationGroup(Anims::PUSHBACK)) << "it staggers back";

    ZombieProjectile* second = thrower->CurrentProjectile();
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(RunUntil([second] { return second->IsFlying(); }, 400))
        << "thrown at its animation's release";
    RunFrames(10);
    Shoot("Projectile_2");
    EXPECT_EQ(results.back(), Result::FlightIntercepted);
    EXPECT_EQ(coolShotRecorder->Count("projectileInterceptConfig"), 1);

    ASSERT_TRUE(RunUntil([&results] { return results.size() == 3; }, 600)) << "the third is left alone";
    EXPECT_EQ(results.back(), Result::HitTarget);
    EXPECT_EQ(coolShotRecorder->Count("playerStunConfig"), 1) << "the player is stunned";
    EXPECT_FALSE(thrower->Enabled()) << "out of projectiles";
}

TEST_F(ZombieSpecialScenesTest, APumpkinBurstsOnceACrawlerBleedsOutAndAWeakSpotStunsForTwoSeconds) {
    NavNodes::Actions::CombatEncounter* encounter = Load("Game/Scenes/Examples/SpecialBodies");
    ASSERT_NE(encounter, nullptr);
    ZombieRig* pumpkinHead = Rig("Pumpkin_01");
    ZombieRig* crawler = Rig("Crawler_01");
    ZombieRig* weakSpot = pumpkinHead;  // the spot glows on the pumpkin head's chest
    ASSERT_TRUE(pumpkinHead && crawler);
    encounter->ForceSpawn(encounter->MainZombieSpawnGroups().front());
    RunFrames(1);
    auto* pumpkin = pumpkinHead->GetComponentInChildren<ZombiePumpkinHead>(true);
    ASSERT_NE(pumpkin, nullptr);

    Shoot("Pumpkin", pumpkinHead);
    EXPECT_EQ(pumpkinHead->Data().CurrentHealth(), 100.0f) << "the pumpkin takes the bullet, not the head";
    Shoot("WeakSpot", weakSpot);
    EXPECT_TRUE(pumpkin->IsPumpkinDestroyed());
    EXPECT_TRUE(pumpkinHead->Data().IsStunned);
    EXPECT_TRUE(weakSpot->Data().IsStunned);
    const std::size_t posted = Smeltry::AudioEngine::Record().size();
    Shoot("Pumpkin");  // fallen off its head
    EXPECT_EQ(Smeltry::AudioEngine::Record().size(), posted + 0) << "a burst pumpkin bursts no more";

    Shoot("LeftLeg", crawler, 20.0f);  // the whole leg
    ASSERT_TRUE(RunUntil([crawler] { return crawler->Data().IsCrawling; }, 72)) << "it falls and crawls";
    RunFrames(130);  // over two seconds since the two stuns
    EXPECT_FALSE(pumpkinHead->Data().IsStunned);
    EXPECT_FALSE(weakSpot->Data().IsStunned);
    ASSERT_TRUE(RunUntil([crawler] { return crawler->Data().IsDead(); }, 72 * 4)) << "and bleeds out";
}

struct PumpkinHeadDeath {
    const char* name;
    bool burstFirst;  // its pumpkin's burst has it stunned when it dies
    const char* killedAt;
    const char* fall;
};

class ZombiePumpkinHeadDeathTest : public ZombieSpecialScenesTest,
                                   public ::testing::WithParamInterface<PumpkinHeadDeath> {};

// A pumpkin head's stuns end with it: it lies in its death animation, unstunned, whatever hits it after.
TEST_P(ZombiePumpkinHeadDeathTest, ItDiesOutOfItsStunAndItsCorpseIsNeverStunned) {
    const PumpkinHeadDeath& c = GetParam();
    NavNodes::Actions::CombatEncounter* encounter = Load("Game/Scenes/Examples/SpecialBodies");
    ASSERT_NE(encounter, nullptr);
    ZombieRig* rig = Rig("Pumpkin_01");
    ASSERT_NE(rig, nullptr);
    encounter->ForceSpawn(encounter->MainZombieSpawnGroups().front());
    RunFrames(1);
    Animation::AnimationLayer* action = rig->AnimationSystem()->FindLayer(Layers::ACTION_LAYER);
    const auto fall = [action] {
        return action->CurrentAnimationGroup() != nullptr ? action->CurrentAnimationGroup()->Name() : "none";
    };
    if (c.burstFirst) {
        Shoot("Pumpkin", rig);
        ASSERT_TRUE(rig->Data().IsStunned);
        RunFrames(2);  // the burst pumpkin's collider goes the frame after
    }
    Shoot(c.killedAt, rig, 200.0f);
    ASSERT_TRUE(rig->Data().IsDead());
    EXPECT_FALSE(rig->Data().IsStunned) << "it dies out of its stun";
    EXPECT_EQ(fall(), c.fall) << "it falls, not staggers";
    if (!c.burstFirst) Shoot("Pumpkin", rig);
    EXPECT_FALSE(rig->Data().IsStunned) << "nor does its pumpkin's burst stagger the corpse";
    EXPECT_EQ(fall(), c.fall);
    RunFrames(72 * 3);
    EXPECT_FALSE(rig->Data().IsStunned);
}

INSTANTIATE_TEST_SUITE_P(
    Deaths, ZombiePumpkinHeadDeathTest,
    ::testing::Values(PumpkinHeadDeath{"ThroughItsWeakSpot", false, "WeakSpot", "Walker_Death_Torso_Group"},
                      PumpkinHeadDeath{"ByAHeadShotWhileItsPumpkinsStunHolds", true, "Head",
                                       "Walker_Death_Head_Group"}),
    [](const ::testing::TestParamInfo<PumpkinHeadDeath>& info) { return std::string(info.param.name); });

TEST_F(ZombieSpecialScenesTest, TheBossFallsOnlyToCoolShotsThenChangesFormAndPassesAQuarterOfATorsoHit) {
    ZombieRig* rig = nullptr;
    ZombieBossBehaviour* boss = nullptr;
    ASSERT_NO_FATAL_FAILURE(SpawnBoss(rig, boss));

    Shoot("Hips", rig, 20.0f);
    EXPECT_EQ(rig->Data().CurrentHealth(), 400.0f) << "dodged without a cool shot";
    BreakBossArmours(rig, *boss);
    ASSERT_TRUE(RunUntil([boss] { return boss->HasChangedForm(); }, 72)) << "at three quarters of the break";
    RunFrames(80);  // past the transformation's own moment
    EXPECT_EQ(Smeltry::Trellin::Find("Stage01"), nullptr) << "its first body is gone";
    EXPECT_NE(Smeltry::Trellin::Find("Stage02"), nullptr) << "its second shows";
    const float before = rig->Data().CurrentHealth();
    Shoot("Hips", rig, 20.0f);
    EXPECT_FLOAT_EQ(before - rig->Data().CurrentHealth(), 5.0f) << "a quarter of the torso's 20";
}

// Each opened armour takes the head shot that breaks it and the round behind it, still in the same
// slow motion, at the sidearm's full head-shot damage: the first form must outlast them all, so that
// only his second form can end him.
TEST_F(ZombieSpecialScenesTest, TheBossOutlastsTheHeadShotsOfHisFirstFormsOpenings) {
    ZombieRig* rig = nullptr;
    ZombieBossBehaviour* boss = nullptr;
    ASSERT_NO_FATAL_FAILURE(SpawnBoss(rig, boss));
    constexpr float kSidearmHeadShot = 48.0f;
    BreakBossArmours(rig, *boss, 2, kSidearmHeadShot);
    EXPECT_TRUE(RunUntil([boss] { return boss->HasChangedForm(); }, 72)) << "he changes form";
}

// The throw moves the arms alone: it plays on the upper body under the group's mask while the legs
// keep the walk of the layer below, and no full-body action stops the thrower.
TEST_F(ZombieSpecialScenesTest, TheThrowersThrowPlaysMaskedToItsUpperBodyOverItsWalk) {
    NavNodes::Actions::CombatEncounter* encounter = Load("Game/Scenes/Examples/Thrower");
    ASSERT_NE(encounter, nullptr);
    ZombieRig* rig = Rig("Thrower_01");
    ASSERT_NE(rig, nullptr);
    encounter->ForceSpawn(encounter->MainZombieSpawnGroups().front());
    RunFrames(1);
    Animation::AnimationSystem* layers = rig->AnimationSystem();
    Animation::AnimationLayer* upper = layers->FindLayer(Layers::UPPER_BODY_ACTION_LAYER);
    Animation::AnimationLayer* base = layers->FindLayer(Layers::BASE_LAYER);
    Animation::AnimationLayer* action = layers->FindLayer(Layers::ACTION_LAYER);
    ASSERT_TRUE(upper && base && action);
    const Animation::AnimationGroup* right = rig->GetAnimationGroup(Anims::RIGHT_THROW);
    const Animation::AnimationGroup* left = rig->GetAnimationGroup(Anims::LEFT_THROW);
    const auto throwing = [upper, right, left] {
        const Animation::AnimationGroup* group = upper->CurrentAnimationGroup();
        return group != nullptr && (group == right || group == left);
    };
    ASSERT_TRUE(RunUntil(throwing, 400)) << "the throw plays on the upper body";
    const Smeltry::BodyMask* mask = upper->CurrentAnimationGroup()->OverrideUpperBodyAvatarMask();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(upper->TorvelLayer()->Mask(), mask) << "under its upper-body mask";
    EXPECT_NE(base->CurrentAnimationGroup(), nullptr) << "the legs keep their own clip";
    EXPECT_TRUE(base->TorvelLayer()->IsAnyStatePlaying());
    EXPECT_EQ(action->CurrentAnimationGroup(), nullptr) << "nothing full-body covers the walk";
}

// The weak spot staggers the pumpkin head without killing it, and a head shot while it reels knocks
// it down.
TEST_F(ZombieSpecialScenesTest, AShotWeakSpotStunsThePumpkinHeadAndAHeadShotThenKnocksItDown) {
    NavNodes::Actions::CombatEncounter* encounter = Load("Game/Scenes/Examples/SpecialBodies");
    ASSERT_NE(encounter, nullptr);
    ZombieRig* rig = Rig("Pumpkin_01");
    ASSERT_NE(rig, nullptr);
    encounter->ForceSpawn(encounter->MainZombieSpawnGroups().front());
    RunFrames(1);
    Animation::AnimationLayer* action = rig->AnimationSystem()->FindLayer(Layers::ACTION_LAYER);

    Shoot("WeakSpot", rig, 40.0f);
    ASSERT_FALSE(rig->Data().IsDead()) << "the burst spot stuns, it does not kill";
    ASSERT_TRUE(rig->Data().IsStunned);
    Shoot("Pumpkin", rig, 40.0f);
    RunFrames(2);  // the burst pumpkin's collider goes the frame after
    Shoot("Head", rig, 40.0f);
    EXPECT_FALSE(rig->Data().IsDead());
    EXPECT_EQ(action->CurrentAnimationGroup(), rig->GetAnimationGroup(Anims::KNOCKDOWN)) << "knocked down";
}

// The second form's weak points stay shut through the change and open at its transformation, where
// they pass the whole of a hit to his core.
TEST_F(ZombieSpecialScenesTest, TheBossesSecondFormOpensItsWeakPointsWhichTakeTheWholeHit) {
    ZombieRig* rig = nullptr;
    ZombieBossBehaviour* boss = nullptr;
    ASSERT_NO_FATAL_FAILURE(SpawnBoss(rig, boss));
    EXPECT_FALSE(IsOpen(rig, "WeakPointLeft") || IsOpen(rig, "WeakPointRight")) << "shut in the first form";

    BreakBossArmours(rig, *boss);
    ASSERT_TRUE(RunUntil([boss] { return boss->HasChangedForm(); }, 72));
    EXPECT_FALSE(IsOpen(rig, "WeakPointLeft")) << "still shut as the change begins";
    ASSERT_TRUE(
        RunUntil([rig] { return IsOpen(rig, "WeakPointLeft") && IsOpen(rig, "WeakPointRight"); }, 144))
        << "open at the transformation";
    const float before = rig->Data().CurrentHealth();
    Shoot("WeakPointRight", rig, 20.0f);
    EXPECT_FLOAT_EQ(before - rig->Data().CurrentHealth(), 20.0f) << "the whole of the hit";
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Enemies
