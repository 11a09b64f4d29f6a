/*
 * Checks death, corpse and throw on a full test zombie, frame by frame. A test first chooses its
 * variations (thrown animation, torso death, root motion); MakeZombie then builds and wakes a
 * zombie from them, and the test hurts it through its health and watches the animation, the timers
 * and the rig's data. Variations chosen after MakeZombie come too late for that zombie. The
 * pointers body, visual, death and rootMotion follow the zombie built last, so the table tests
 * destroy each zombie before building the next.
 */
#include "combat/enemies/zombie_death_behaviour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "combat/damage/body_part.h"
#include "combat/damage/health_pool.h"
#include "combat/enemies/zombie_root_motion_control.h"
#include "combat/enemies/zombie_test_support.h"
#include "combat/enemies/zombie_visual.h"
#include "engine/object/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/testing/allocation_counter.h"
#include "mission/navigation/player_movement_service.h"

namespace Grimhollow::Gameplay::Enemies {
namespace {

using Damage::BodyPartType;
namespace Layers = Config::Identifiers::ZombieAnimationLayers;
namespace Animations = Config::Identifiers::ZombieAnimations;

constexpr std::uint32_t kHeadDeath = Config::Identifiers::Hash("ZombieAnimations.TEST_HEAD_DEATH");
constexpr std::uint32_t kDeath = Config::Identifiers::Hash("ZombieAnimations.TEST_DEATH");
constexpr std::uint32_t kTorsoDeath = Config::Identifiers::Hash("ZombieAnimations.TEST_TORSO_DEATH");

// A walker with a fatal head and a torso, a visual whose root blinks, a body to throw and a death
// behaviour on its root: a head shot has its own death, lying one second; everything else falls
// back to the base death, lying two.
class ZombieDeathBehaviourTest : public Testing::ZombieFixture {
  protected:
    void SetUp() override {
        ZombieFixture::SetUp();
        // The service has to be in the container before MakeZombie calls Inject; without it the
        // behaviour has no leaving signal to subscribe to.
        movement = std::make_unique<PlayerMovementService>();
        container->Add(movement.get());
        map = std::make_unique<Animation::AnimationMap>();
        Smeltry::AnimationClip* clip = content.Clip("Fall", 1.0f, false);
        map->mapData.push_back({kHeadDeath, content.Group("HeadDeath", {content.ClipData(clip)})});
        map->mapData.push_back({kDeath, content.Group("Death", {content.ClipData(clip)})});
    }

    void TearDown() override {
        map.reset();
        content.Release();
        movement.reset();
        ZombieFixture::TearDown();
    }

    // `rootVelocity`: how fast the thrown clip would carry the zombie on, were its motion applied.
    void WithThrownAnimation(glm::vec3 rootVelocity = glm::vec3(0.0f)) {
        Smeltry::AnimationClip* fly = content.Clip("Fly", 1.0f, true);
        fly->SetRootVelocity(rootVelocity);
        // Start listens for blasts only if it finds this group, so the entry must be in the map
        // before the zombie wakes.
        map->mapData.push_back(
            {Animations::KILL_EXPLOSION, content.Group("Thrown", {content.ClipData(fly)})});
    }

    // A death of its own for the torso, lying half a second.
    void WithTorsoDeath() {
        map->mapData.push_back(
            {kTorsoDeath,
             content.Group("TorsoDeath", {content.ClipData(content.Clip("Fold", 1.0f, false))})});
        // MakeZombie reads this flag to list the torso's death on the behaviour; the map entry
        // alone would change nothing.
        torsoDeath = true;
    }

    // Assembles the zombie with its root switched off, so that the fields are filled before the
    // behaviours wake. A frame runs after the root is switched on, then the services are injected,
    // the rig is activated and one more frame runs.
    Testing::Zombie MakeZombie() {
        Testing::Zombie z = Testing::MakeFullZombie("Walker");
        Smeltry::Trellin* root = z.rig->GetTrellin();
        root->SetActive(false);
        body = root->AddComponent<Smeltry::Rigidbody>();
        // Kinematic until thrown, so a test can see Throw hand the body over to physics.
        body->SetIsKinematic(true);
        z.rig->rigidbody = body;
        Smeltry::Trellin* model = Smeltry::Trellin::Create("Model", z.logic->GetTransform());
        visual = model->AddComponent<ZombieVisual>();
        visual->animationMaps.emplace_back(map.get());
        Smeltry::Trellin* mesh = Smeltry::Trellin::Create("Mesh", model->GetTransform());
        // The mesh below the model is what blinks; the model itself stays active, so the tests
        // read the mesh's own flag.
        visual->rootReference = mesh;
        for (const BodyPartType part : {BodyPartType::Head, BodyPartType::Torso}) {
            Damage::HealthPool pool;
            pool.isFetalOnDepleted = part == BodyPartType::Head;
            Damage::BodyPart bodyPart;
            bodyPart.bodyPartType = part;
            pool.bodyParts.push_back(std::move(bodyPart));
            z.health->healthPools.push_back(std::move(pool));
        }
        death = root->AddComponent<ZombieDeathBehaviour>();
        death->layer = Layers::ACTION_LAYER;
        death->baseDeathAnimation.animationID = kDeath;
        // The head's 1 second differs from the base death's delay, left at its default, which the
        // tests expect to be 2 seconds. The delay therefore also shows which death was chosen.
        DeathAnimation head;
        head.bodyPartType = BodyPartType::Head;
        head.animationID = kHeadDeath;
        head.removeCorpseDelay = 1.0f;
        death->deathAnimations.push_back(head);
        if (torsoDeath) {
            DeathAnimation torso;
            torso.bodyPartType = BodyPartType::Torso;
            torso.animationID = kTorsoDeath;
            torso.removeCorpseDelay = 0.5f;
            death->deathAnimations.push_back(torso);
        }
        if (withRootMotion) {
            rootMotion = root->AddComponent<ZombieRootMotionControl>();
            rootMotion->animator = z.player;
        }
        root->SetActive(true);
        RunFrames(1);
        Inject();
        z.rig->SetActive();
        RunFrames(1);
        return z;
    }

    // Name of the group on the action layer, or empty when nothing plays, so a missing animation
    // fails the comparison rather than dereferencing null.
    std::string Playing(const Testing::Zombie& z) const {
        const Animation::AnimationLayer& action = z.animation->LayerLookup(Layers::ACTION_LAYER);
        return action.CurrentAnimationGroup() != nullptr ? action.CurrentAnimationGroup()->Name() : "";
    }

    // Frames until the zombie is gone, counting the blinks (each ends hidden) its visual showed.
    int BlinksUntilGone(const Testing::Zombie& z, int maxFrames) {
        int blinks = 0;
        bool shown = visual->RootReference()->ActiveSelf();
        RunUntil(
            [&] {
                const bool now = visual->RootReference()->ActiveSelf();
                // Counts each change from shown to hidden. This comes before the end test, so a
                // hide in the very frame the zombie goes still counts. Frames must be shorter than
                // 0.05 s, or the shown part of a blink could be skipped.
                if (!now && shown) ++blinks;
                shown = now;
                return !z.rig->GetTrellin()->ActiveSelf();
            },
            maxFrames);
        return blinks;
    }

    static Damage::ExplosionImpactInfo Blast(glm::vec3 position, float damage) {
        Damage::ExplosionImpactInfo blast;
        blast.ExplosionPosition = position;
        blast.MaxDamage = damage;
        blast.MinDamage = damage;
        return blast;
    }

    std::unique_ptr<PlayerMovementService> movement;
    std::unique_ptr<Animation::AnimationMap> map;
    Animation::Testing::AnimationContent content;
    Smeltry::Rigidbody* body = nullptr;
    ZombieVisual* visual = nullptr;
    ZombieDeathBehaviour* death = nullptr;
    bool torsoDeath = false;
    bool withRootMotion = false;
    ZombieRootMotionControl* rootMotion = nullptr;
};

TEST_F(ZombieDeathBehaviourTest, TheKillingHitPicksTheDeathAndTheCorpseBlinksOutAfterItsDelay) {
    Animation::AnimationData lungeData = content.ClipData(content.Clip("Lunge", 2.0f, false));
    lungeData.customAnimationDeathGroup =
        content.Group("LungeDeath", {content.ClipData(content.Clip("LungeFall", 1.0f, false))});
    Animation::AnimationGroup* lunge = content.Group("Lunge", {lungeData});
    struct Case {
        const char* what;
        std::function<void(Testing::Zombie&)> kill;
        const char* animation;
        float delay;
    };
    // The map has no thrown animation, so the blast case ends in the base death. The last case
    // hits the head, yet expects LungeDeath and 2 seconds instead of the head's 1: the action's
    // own death wins over that of the part.
    const Case cases[] = {
        {"a head shot",
         [](Testing::Zombie& z) { z.health->TakeDamage(BodyPartType::Head, Blast({}, 500.0f)); }, "HeadDeath",
         1.0f},
        {"a torso shot, which has no death of its own",
         [](Testing::Zombie& z) { z.health->TakeDamage(BodyPartType::Torso, Blast({}, 500.0f)); }, "Death",
         2.0f},
        {"a forced kill", [](Testing::Zombie& z) { z.health->ForceKill(); }, "Death", 2.0f},
        {"a blast", [](Testing::Zombie& z) { z.health->ReceiveExplosion(Blast({}, 500.0f)); }, "Death", 2.0f},
        {"a head shot during an action with a death of its own",
         [lunge](Testing::Zombie& z) {
             ASSERT_NE(z.rig->PlayAnimation(Layers::ACTION_LAYER, lunge), nullptr);
             z.health->TakeDamage(BodyPartType::Head, Blast({}, 500.0f));
         },
         "LungeDeath", ZombieDeathBehaviour::REMOVE_CORPSE_DELAY},
    };
    for (const Case& c : cases) {
        Testing::Zombie z = MakeZombie();
        c.kill(z);
        EXPECT_EQ(Playing(z), c.animation) << c.what;
        EXPECT_FALSE(z.logic->GetTrellin()->ActiveSelf()) << c.what << ": its logic stops";
        EXPECT_EQ(visual->GetTransform()->Parent(), z.rig->GetTransform()) << c.what;
        // No frame has run since the kill, so this is when the delay started. The tolerance of
        // 0.05 s below allows for the delay ending on a whole frame.
        const float killedAt = Smeltry::Time::time();
        ASSERT_TRUE(RunUntil([&] { return !death->IsCorpseDelayRunning(); }, 600)) << c.what;
        EXPECT_NEAR(Smeltry::Time::time() - killedAt, c.delay, 0.05f) << c.what;
        EXPECT_EQ(BlinksUntilGone(z, 600), ZombieDeathBehaviour::TOTAL_FLASHES) << c.what;
        EXPECT_FALSE(z.rig->GetTrellin()->ActiveSelf()) << c.what;
        Smeltry::Object::Destroy(z.rig->GetTrellin());
        RunFrames(1);
    }
}

TEST_F(ZombieDeathBehaviourTest, AForcedKillFallsAsABlastVictimDoesEvenWhenTheTorsoHasADeathOfItsOwn) {
    WithTorsoDeath();
    struct Case {
        const char* what;
        std::function<void(Testing::Zombie&)> kill;
        const char* animation;
    };
    // Both kills report the torso and differ in their DamageSource: the forced one has none, so
    // HandleKilled skips the search and keeps the base death. Without that condition it would play
    // TorsoDeath.
    const Case cases[] = {
        {"a torso shot",
         [](Testing::Zombie& z) { z.health->TakeDamage(BodyPartType::Torso, Blast({}, 500.0f)); },
         "TorsoDeath"},
        {"a forced kill, which reports the torso depleted", [](Testing::Zombie& z) { z.health->ForceKill(); },
         "Death"},
    };
    for (const Case& c : cases) {
        Testing::Zombie z = MakeZombie();
        c.kill(z);
        EXPECT_TRUE(z.rig->Data().IsDead()) << c.what;
        EXPECT_EQ(Playing(z), c.animation) << c.what;
        Smeltry::Object::Destroy(z.rig->GetTrellin());
        RunFrames(1);
    }
}

// Zombies wake in the middle of a fight: the death behaviour of one waking after another has woken
// builds nothing as it starts, however many deaths of their own its parts have.
TEST_F(ZombieDeathBehaviourTest, AZombieWakingAfterAnotherStartsItsDeathsWithoutAllocating) {
    // A bare object with three deaths listed but no rig, so Start finds no health to subscribe to.
    const auto sleeper = [] {
        Smeltry::Trellin* root = Smeltry::Trellin::Create("Sleeper");
        root->SetActive(false);
        auto* behaviour = root->AddComponent<ZombieDeathBehaviour>();
        for (const BodyPartType part : {BodyPartType::Head, BodyPartType::Torso, BodyPartType::LeftArm}) {
            DeathAnimation death;
            death.bodyPartType = part;
            behaviour->deathAnimations.push_back(death);
        }
        return root;
    };
    Smeltry::Trellin* first = sleeper();
    Smeltry::Trellin* next = sleeper();
    RunFrames(1);
    first->SetActive(true);
    RunFrames(1);
    // Counting begins once the first sleeper has started, which leaves out one-time set-up, and
    // after the second was built, which leaves out filling its list. What remains is waking and
    // starting.
    Smeltry::Testing::AllocationCounter counter;
    next->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(counter.Allocations(), 0u);
}

TEST_F(ZombieDeathBehaviourTest, AThrownZombieFacesTheBlastAndItsAnimationCarriesItNoFurther) {
    struct Case {
        glm::vec3 blastAt;
        glm::vec3 facing;
    };
    // The blast at (2, 1, 0) loses its height and gives the facing (1, 0, 0); the diagonal one
    // gives about (-0.71, 0, -0.71).
    const Case cases[] = {
        {{0.0f, 0.0f, 3.0f}, {0.0f, 0.0f, 1.0f}},
        {{2.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        {{-1.0f, 0.0f, -1.0f}, glm::normalize(glm::vec3(-1.0f, 0.0f, -1.0f))},
    };
    withRootMotion = true;
    for (const Case& c : cases) {
        // Each case needs a new map, as Release at the end of the loop lets go of the groups the
        // old one listed. This one holds the thrown animation and no deaths.
        map = std::make_unique<Animation::AnimationMap>();
        // Applied as root motion, this clip would carry the zombie forward at 2 units a second,
        // which the position check below would catch.
        WithThrownAnimation({0.0f, 0.0f, 2.0f});
        Testing::Zombie z = MakeZombie();
        ASSERT_TRUE(rootMotion->Enabled());
        Damage::ExplosionImpactInfo blast = Blast(c.blastAt, 10.0f);
        blast.Force = 0.0f;  // no push: whatever moves it sideways is its animation
        z.health->ReceiveExplosion(blast);
        ASSERT_EQ(Playing(z), "Thrown");
        EXPECT_FALSE(rootMotion->Enabled());
        const glm::vec3 forward = z.rig->GetTransform()->Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        EXPECT_NEAR(glm::distance(forward, c.facing), 0.0f, 1e-4f)
            << "facing " << forward.x << ", " << forward.y << ", " << forward.z;
        RunFrames(30);
        ASSERT_TRUE(z.rig->Data().IsFlying());
        // Height is left out of the check, since gravity acts on the thrown body.
        const glm::vec3 at = z.rig->GetTransform()->Position();
        EXPECT_NEAR(glm::length(glm::vec2(at.x, at.z)), 0.0f, 1e-4f) << "it only falls";
        Smeltry::Object::Destroy(z.rig->GetTrellin());
        RunFrames(1);
        content.Release();
    }
}

TEST_F(ZombieDeathBehaviourTest, ThePlayerMovingOnCutsTheCorpseDelayShort) {
    Testing::Zombie z = MakeZombie();
    z.health->ForceKill();
    // A condition that stays false runs all 30 frames, which leaves the 2 second delay unfinished.
    RunUntil([] { return false; }, 30);
    ASSERT_TRUE(death->IsCorpseDelayRunning());
    // The handler runs within Invoke, so the delay is over and the blinking set up with no frame
    // in between.
    movement->OnLeft.Invoke();
    EXPECT_FALSE(death->IsCorpseDelayRunning());
    EXPECT_TRUE(death->IsBlinking());
    // Five blinks of 0.09 s come to 0.45 s before rounding up to whole frames.
    EXPECT_EQ(BlinksUntilGone(z, 60), ZombieDeathBehaviour::TOTAL_FLASHES) << "all within the second";
    EXPECT_FALSE(z.rig->GetTrellin()->ActiveSelf());
}

TEST_F(ZombieDeathBehaviourTest, ABlastThrowsLivingAndDeadZombiesOnlyWithAThrownAnimation) {
    struct Case {
        const char* what;
        bool thrownAnimation;
        float damage;
        glm::vec3 blastAt;
        bool thrown;
    };
    // The blast at the feet gives no direction to face, yet the zombie must still fly. The last
    // zombie has an empty map, so Start does not listen for the blast and the body is not thrown.
    const Case cases[] = {
        {"a living zombie", true, 10.0f, {0.0f, 0.0f, 3.0f}, true},
        {"a zombie the blast kills", true, 500.0f, {2.0f, 0.0f, 0.0f}, true},
        {"a blast at its own feet", true, 10.0f, {0.0f, 0.0f, 0.0f}, true},
        {"a zombie without the animation", false, 10.0f, {0.0f, 0.0f, 3.0f}, false},
    };
    for (const Case& c : cases) {
        map = std::make_unique<Animation::AnimationMap>();
        if (c.thrownAnimation) WithThrownAnimation();
        Testing::Zombie z = MakeZombie();
        z.health->ReceiveExplosion(Blast(c.blastAt, c.damage));
        EXPECT_EQ(Playing(z) == "Thrown", c.thrown) << c.what;
        // HandleExploded has just stored the blast; Throw waits until the frame count has moved
        // past blastFrame.
        EXPECT_FALSE(z.rig->Data().IsFlying()) << c.what << ": the body leaves the ground a frame later";
        RunFrames(2);
        EXPECT_EQ(z.rig->Data().IsFlying(), c.thrown) << c.what;
        EXPECT_EQ(body->drag() == ZombieDeathBehaviour::FLYING_DRAG, c.thrown) << c.what;
        const glm::quat turn = z.rig->GetTransform()->Rotation();
        const glm::vec3 velocity = body->velocity();
        // A zero direction could put NaN into the rotation or the push, so the components of both
        // are checked, with the rotation's w taken apart from the loop.
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(std::isfinite(turn[i]) && std::isfinite(velocity[i])) << c.what;
        }
        EXPECT_TRUE(std::isfinite(turn.w)) << c.what;
        if (c.thrown) {
            EXPECT_FALSE(body->isKinematic()) << c.what;
        }
        Smeltry::Object::Destroy(z.rig->GetTrellin());
        RunFrames(1);
        content.Release();
    }
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Enemies
