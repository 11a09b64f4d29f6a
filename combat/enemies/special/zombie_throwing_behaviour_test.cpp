/*
 * Drives a full zombie through its throws and checks each way a projectile can end: a hit, a burst
 * in the hand, an interception in flight and a miss. Build assembles the zombie and activates it,
 * which leaves the first projectile in hand. From there the tests advance frames, fire the throw
 * callback by hand and shoot or blast projectiles. They judge the outcome by the results heard
 * from the thrower, the recorded cool shots and the animation playing on the action layer.
 */
#include "combat/enemies/special/zombie_throwing_behaviour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "combat/animation/animation_layer.h"
#include "combat/animation/animation_map.h"
#include "combat/damage/explosion_impact_info.h"
#include "combat/enemies/special/zombie_pushback_behaviour.h"
#include "combat/enemies/zombie_sockets.h"
#include "combat/enemies/zombie_test_support.h"
#include "combat/enemies/zombie_visual.h"
#include "combat/weapons/bullet_target.h"
#include "combat/weapons/bullet_test_support.h"
#include "core/config/identifiers.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/sphere_collider.h"
#include "foundation/utils/headset_camera_locator.h"
#include "mission/flow/player_stun_service.h"
#include "mission/navigation/player_movement_service.h"

namespace Grimhollow::Gameplay::Enemies {
namespace {

using Damage::BodyPartType;
using Result = ZombieProjectile::ProjectileResult;
namespace Anims = Config::Identifiers::ZombieAnimations;
namespace Layers = Config::Identifiers::ZombieAnimationLayers;
namespace Callbacks = Config::Identifiers::AnimationCallbacks;

const glm::vec3 RIGHT_HAND{0.3f, 1.5f, 0.0f};
const glm::vec3 LEFT_HAND{-0.3f, 1.5f, 0.0f};

// The defaults are what a bare {} in a Build call means: right hand, with a delay of half a
// second, or 36 frames at 72 a second.
struct ProjectileSetup {
    BodyPartType hand = BodyPartType::RightArm;
    float delay = 0.5f;
};

// A thrower at the origin facing the player, whose headset is 6 m ahead of its right hand, so a
// throw from that hand flies for one second. Its projectiles hang under it in the order given,
// each a bullet target with a collider, a look and two pieces; a shot in the hand staggers it.
class ZombieThrowingBehaviourTest : public Testing::ZombieFixture {
  protected:
    void SetUp() override {
        ZombieFixture::SetUp();
        stun = std::make_unique<PlayerStunService>();
        movement = std::make_unique<PlayerMovementService>();
        container->Add(stun.get());
        container->Add(movement.get());
        container->InjectTo(stun.get());
        headset = Smeltry::Trellin::Create("Headset")->GetTransform();
        // This puts the headset at (0.3, 1.5, 6), level with the right hand, so a right-hand throw
        // travels along z alone and its height above 1.5 is purely the arc.
        headset->SetPosition(RIGHT_HAND + glm::vec3(0.0f, 0.0f, 6.0f));
        Utils::HeadsetCameraLocator::SetSource([this] { return headset.Get(); });
    }

    // Ends with the zombie activated and the first projectile in hand, so a test can read
    // CurrentProjectile straight away. Anything that must differ from the start, such as the
    // headset's position, is set before the call.
    void Build(const std::vector<ProjectileSetup>& setups) {
        map = std::make_unique<Animation::AnimationMap>();
        // Each animation gets a group of its own, so comparing Playing() with an entry of groups
        // by pointer tells which one is running.
        for (const std::uint32_t id : {Anims::RIGHT_THROW, Anims::LEFT_THROW, Anims::PUSHBACK}) {
            groups[id] = content.Group(
                "Group", {Animation::Testing::AnimationContent::ClipData(content.Clip("Clip", 2.0f, false))});
            map->mapData.push_back({id, groups[id]});
        }
        z = Testing::MakeFullZombie("Thrower");
        Smeltry::Trellin* root = z.rig->GetTrellin();
        // The root stays inactive while the parts are put together. The thrower's Awake looks up
        // the rig, the sockets and the projectiles and never looks again, so they have to exist
        // before it runs.
        root->SetActive(false);
        Smeltry::Trellin::Create("Model", z.logic->GetTransform())
            ->AddComponent<ZombieVisual>()
            ->animationMaps.emplace_back(map.get());
        for (const BodyPartType part : {BodyPartType::Torso, BodyPartType::RightArm, BodyPartType::LeftArm})
            Testing::AddPool(*z.health, part);
        Smeltry::Trellin* logic = z.logic->GetTrellin();
        auto* sockets =
            Smeltry::Trellin::Create("Sockets", logic->GetTransform())->AddComponent<ZombieSockets>();
        for (const auto& [hand, at] :
             {std::pair{BodyPartType::RightArm, RIGHT_HAND}, {BodyPartType::LeftArm, LEFT_HAND}}) {
            Smeltry::Trellin* object = Smeltry::Trellin::Create("Hand", sockets->GetTransform());
            object->GetTransform()->SetPosition(at);
            auto* socket = object->AddComponent<ZombieSocket>();
            socket->parentBodyPart = hand;
            (hand == BodyPartType::RightArm ? sockets->rightHandSocket : sockets->leftHandSocket) = socket;
        }
        pushback = logic->AddComponent<ZombiePushbackBehaviour>();
        // The stagger and the throws share the action layer, which is why Playing() can show
        // either.
        pushback->layer = Layers::ACTION_LAYER;
        pushback->animationType = Anims::PUSHBACK;
        // The thrower sits below the rig, where its search through its parents finds it, and holds
        // the projectiles as its children.
        Smeltry::Trellin* throwerObject = Smeltry::Trellin::Create("Throwing", logic->GetTransform());
        for (const ProjectileSetup& setup : setups) {
            Smeltry::Trellin* object = Smeltry::Trellin::Create("Projectile", throwerObject->GetTransform());
            auto* target = object->AddComponent<Weapons::BulletTarget>();
            target->SetAutoRegisterReceivers(Tarsk::Utils::ReceiverScope::Self);
            auto* projectile = object->AddComponent<ZombieProjectile>();
            projectile->throwingHand = setup.hand;
            projectile->delay = setup.delay;
            projectile->beforeHitCollider = object->AddComponent<Smeltry::SphereCollider>();
            projectile->beforeHitObjectRenderer =
                Smeltry::Trellin::Create("Look", object->GetTransform())->AddComponent<Smeltry::Renderer>();
            for (int i = 0; i < 2; ++i) {
                Smeltry::Trellin* piece = Smeltry::Trellin::Create("Piece", object->GetTransform());
                // The pieces start inactive, so finding one active later shows that the projectile
                // broke up.
                piece->SetActive(false);
                projectile->rigidbodyParts.emplace_back(piece->AddComponent<Smeltry::Rigidbody>());
            }
            projectiles.push_back(projectile);
            targets.push_back(target);
        }
        thrower = throwerObject->AddComponent<ZombieThrowingBehaviour>();
        thrower->zombiePushbackBehaviour = pushback;
        thrower->layer = Layers::ACTION_LAYER;
        thrower->animationTypeLeft = Anims::LEFT_THROW;
        thrower->animationTypeRight = Anims::RIGHT_THROW;
        // Listening starts before the activation, so no result can slip by unrecorded.
        heard = thrower->OnAnyThrowingCompleted.Add([this](Result result) { results.push_back(result); });
        root->SetActive(true);
        RunFrames(1);
        // Injection comes before the activation because activating takes up a projectile at once,
        // and its result may need the services.
        Inject();
        z.rig->SetActive();
        z.rig->Activate();
        RunFrames(1);
    }

    // Users are let go before what they use. The result handler and the headset source both
    // capture this fixture, the map points to groups made by content, and the container holds
    // plain pointers to the two services, so it is reset before they are.
    void TearDown() override {
        heard = {};
        Utils::HeadsetCameraLocator::SetSource(nullptr);
        bullets.Release();
        map.reset();
        content.Release();
        container.reset();
        movement.reset();
        stun.reset();
        ZombieFixture::TearDown();
    }

    // Converts to whole frames at 72 a second, rounded to the nearest: 0.4 s is 28.8 and gives 29
    // frames, 0.2 s is 14.4 and gives 14.
    void Seconds(float seconds) { RunFrames(static_cast<int>(seconds * 72.0f + 0.5f)); }
    Animation::AnimationGroup* Playing() {
        return z.animation->FindLayer(Layers::ACTION_LAYER)->CurrentAnimationGroup();
    }
    // Invokes the callback the thrower registered for in Awake, in place of an event from the
    // clip. It launches whatever is in hand without asking whether a throw has begun, so tests
    // that care wait for IsThrowing first.
    void Throw() {
        z.animation->RegisterCallback(Callbacks::THROW_ANIMATION_CALLBACK)
            .Invoke(Animation::AnimationEvent{});
    }
    // Hits given the same nonzero detonation stand for pellets of one shell. The index is that of
    // the projectile in the order passed to Build.
    void Shoot(std::size_t index, std::uint32_t detonation = 0) {
        Smeltry::RaycastHit hit;
        hit.normal = glm::vec3(0.0f, 0.0f, 1.0f);
        targets[index]->NotifyBulletHit(bullets.Fire(Config::GunStats(1.0f, 0.0f, 0.0f), detonation), hit);
    }
    bool Whole(std::size_t index) const {
        return projectiles[index]->beforeHitObjectRenderer->GetTrellin()->ActiveSelf();
    }

    std::unique_ptr<PlayerStunService> stun;
    std::unique_ptr<PlayerMovementService> movement;
    Smeltry::Ref<Smeltry::Transform> headset;
    Animation::Testing::AnimationContent content;
    std::unique_ptr<Animation::AnimationMap> map;
    std::map<std::uint32_t, Animation::AnimationGroup*> groups;
    Testing::Zombie z;
    ZombiePushbackBehaviour* pushback = nullptr;
    ZombieThrowingBehaviour* thrower = nullptr;
    // Filled together with targets, so one index means the same projectile in both. These are
    // plain pointers: a test that lets a projectile be destroyed has to watch it through a Ref.
    std::vector<ZombieProjectile*> projectiles;
    std::vector<Weapons::BulletTarget*> targets;
    // Keeps the result handler subscribed; assigning an empty value in TearDown ends it.
    Smeltry::Subscription heard;
    std::vector<Result> results;
    Weapons::Testing::TestBullets bullets;
};

TEST_F(ZombieThrowingBehaviourTest, ProjectilesLeftAloneAreThrownInTurnAndStunThePlayer) {
    Build({{BodyPartType::RightArm, 0.5f}, {BodyPartType::LeftArm, 1.0f}});
    ASSERT_EQ(thrower->CurrentProjectile(), projectiles[0]);
    EXPECT_TRUE(projectiles[0]->GetTrellin()->ActiveSelf());
    EXPECT_FALSE(projectiles[1]->GetTrellin()->ActiveSelf()) << "parked until its turn";
    EXPECT_NEAR(glm::distance(projectiles[0]->GetTransform()->Position(), RIGHT_HAND), 0.0f, 1e-5f);

    // 29 frames make about 0.40 s, short of the 0.5 s delay; the 14 that follow bring it to about
    // 0.60 s, past it.
    Seconds(0.4f);
    EXPECT_FALSE(thrower->IsThrowing());
    Seconds(0.2f);
    EXPECT_TRUE(thrower->IsThrowing());
    EXPECT_EQ(Playing(), groups[Anims::RIGHT_THROW]);

    Throw();
    ASSERT_TRUE(projectiles[0]->IsFlying());
    EXPECT_FLOAT_EQ(projectiles[0]->FlightTime(), 1.0f) << "6 m at 6 m/s";
    Seconds(0.5f);
    const glm::vec3 midway = projectiles[0]->GetTransform()->Position();
    EXPECT_NEAR(midway.y, RIGHT_HAND.y + 1.0f, 0.02f) << "a metre over the straight line at half the flight";
    EXPECT_NEAR(midway.z, 3.0f, 0.05f);
    EXPECT_EQ(coolShotRecorder->Count("projectileDangerConfig"), 0);
    // The flight is now 36 + 29 = 65 frames old, about 0.90 s of its one second: beyond the danger
    // point but not yet landed. The next 14 frames take it past the end.
    Seconds(0.4f);
    EXPECT_EQ(coolShotRecorder->Count("projectileDangerConfig"), 1) << "the danger at 85 % of the flight";
    Seconds(0.2f);
    EXPECT_EQ(results, std::vector<Result>{Result::HitTarget});
    EXPECT_EQ(coolShotRecorder->Count("projectileDangerConfig"), 1) << "once a projectile";
    EXPECT_EQ(coolShotRecorder->Count("playerStunConfig"), 1) << "the player is stunned";
    EXPECT_FALSE(Whole(0));
    EXPECT_TRUE(projectiles[0]->rigidbodyParts[0]->GetTrellin()->ActiveSelf()) << "in pieces";

    ASSERT_EQ(thrower->CurrentProjectile(), projectiles[1]) << "the next one, into the left hand";
    EXPECT_NEAR(glm::distance(projectiles[1]->GetTransform()->Position(), LEFT_HAND), 0.0f, 1e-5f);
    // The first projectile landed roughly 0.1 s before this, so the left-hand delay of 1 s stands
    // near 0.9 s after these 58 frames and near 1.2 s after the next 22.
    Seconds(0.8f);
    EXPECT_FALSE(thrower->IsThrowing()) << "its own delay, counted from the last result";
    Seconds(0.3f);
    EXPECT_EQ(Playing(), groups[Anims::LEFT_THROW]);
}

TEST_F(ZombieThrowingBehaviourTest, AProjectileShotInTheHandBurstsThereAndStaggersTheThrower) {
    Build({{}, {}});
    Shoot(0, 7);
    // The first pellet has already moved the thrower on to the next projectile. This hit still
    // goes to the burst one and must neither give a second result nor touch the new one.
    Shoot(0, 7);  // another pellet of the same shell
    EXPECT_EQ(results, std::vector<Result>{Result::DestroyedBeforeLaunch});
    EXPECT_EQ(Playing(), groups[Anims::PUSHBACK]);
    EXPECT_FALSE(Whole(0));
    EXPECT_FALSE(projectiles[0]->beforeHitCollider->Enabled());
    // The default detonation makes this a separate shot, so the single result does not depend on
    // pellets being grouped by shell.
    Shoot(0);
    EXPECT_EQ(results.size(), 1u) << "one result a projectile";
    EXPECT_EQ(thrower->CurrentProjectile(), projectiles[1]);
}

TEST_F(ZombieThrowingBehaviourTest, AProjectileShotOrBlastedInFlightIsIntercepted) {
    Build({{}, {}});
    ASSERT_TRUE(RunUntil([this] { return thrower->IsThrowing(); }, 200));
    Throw();
    // 22 frames into a flight of 72, so the projectile is well clear of the hand and still far
    // from the player.
    Seconds(0.3f);
    Shoot(0);
    EXPECT_EQ(results, std::vector<Result>{Result::FlightIntercepted});
    EXPECT_EQ(coolShotRecorder->Count("projectileInterceptConfig"), 1);
    EXPECT_FALSE(projectiles[0]->IsFlying());
    // Only a burst before launch asks for a pushback; an interception leaves the thrower
    // unstaggered.
    EXPECT_NE(Playing(), groups[Anims::PUSHBACK]);

    ASSERT_TRUE(RunUntil([this] { return thrower->IsThrowing(); }, 200));
    Throw();
    Seconds(0.3f);
    Damage::ExplosionImpactInfo blast;
    blast.ExplosionPosition = projectiles[1]->GetTransform()->Position() + glm::vec3(0.0f, -1.0f, 0.0f);
    projectiles[1]->ReceiveExplosion(blast);
    // The repeated blast must add nothing: the two results expected below are one from each
    // projectile.
    projectiles[1]->ReceiveExplosion(blast);
    EXPECT_EQ(results, (std::vector<Result>{Result::FlightIntercepted, Result::FlightIntercepted}));
    EXPECT_FALSE(thrower->Enabled()) << "out of projectiles";
}

// A projectile already in the air when its thrower dies still lands, and the dead thrower takes up
// no other: the rest stay parked.
TEST_F(ZombieThrowingBehaviourTest, AProjectileThrownBeforeItsThrowersDeathLandsAndNoOtherIsTakenUp) {
    Build({{}, {}});
    ASSERT_TRUE(RunUntil([this] { return thrower->IsThrowing(); }, 200));
    Throw();
    ASSERT_TRUE(projectiles[0]->IsFlying());
    const Testing::FixedDamage killing(1000.0f);
    // The kill comes after the launch, so the flight is under way when the thrower dies and its
    // result reaches a dead rig.
    z.health->TakeDamage(BodyPartType::Torso, killing);
    ASSERT_TRUE(z.rig->Data().IsDead());
    ASSERT_TRUE(RunUntil([this] { return !results.empty(); }, 200));
    EXPECT_EQ(results, std::vector<Result>{Result::HitTarget});
    EXPECT_EQ(thrower->CurrentProjectile(), nullptr);
    // The death check comes before the queue is touched, so the second projectile is still counted
    // here rather than popped and dropped.
    EXPECT_EQ(thrower->PreparedProjectiles(), 1u);
    EXPECT_FALSE(projectiles[1]->GetTrellin()->ActiveSelf()) << "still parked";
    EXPECT_FALSE(thrower->Enabled());
}

TEST_F(ZombieThrowingBehaviourTest, AThrowAtItsOwnPositionArrivesAtOnceEvenWhilePaused) {
    headset->SetPosition(RIGHT_HAND);
    Build({{}});
    ASSERT_TRUE(RunUntil([this] { return thrower->IsThrowing(); }, 200));
    // With time stopped no frame can carry the projectile forward, so the hit has to come out of
    // the launch itself. The result is checked before another frame runs.
    SetTimeScale(0.0f);
    Throw();
    EXPECT_EQ(results, std::vector<Result>{Result::HitTarget});
    EXPECT_FALSE(projectiles[0]->IsFlying());
    RunFrames(3);
    const glm::vec3 at = projectiles[0]->GetTransform()->Position();
    // A flight of no length invites a division by zero, which would show up as NaN in the
    // position.
    EXPECT_FALSE(std::isnan(at.x) || std::isnan(at.y) || std::isnan(at.z));
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(ZombieThrowingBehaviourTest, ThePlayerMovingOnMissesTheProjectileInHandAndRemovesIt) {
    Build({{}, {}});
    // The references turn null once their objects are destroyed, which is what the checks after
    // the next frame rely on.
    const Smeltry::Ref<ZombieProjectile> first(projectiles[0]);
    const Smeltry::Ref<Smeltry::Rigidbody> piece(projectiles[0]->rigidbodyParts[0].Get());
    movement->OnLeft.Invoke();
    // Only the first result is checked, because the thrower takes up its second projectile within
    // the same call.
    EXPECT_EQ(results.front(), Result::MissedTarget);
    RunFrames(1);
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_EQ(piece.Get(), nullptr) << "its pieces go with it";
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Enemies
