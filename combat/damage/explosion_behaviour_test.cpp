/*
 * Runs blasts against barrels and a zombie and checks who is reached, in which order the events
 * come and how much damage falls off with distance. The fixture builds a zombie with a body box
 * that blasts can reach, and its handlers log the health events by name and keep the last damage
 * dealt. The first test goes through the triggers and their delays, the second calls Explode
 * directly, and the third reads the impact record alone.
 */
#include "combat/damage/explosion_behaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/damage/explosion_target.h"
#include "combat/damage/explosion_trigger.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_test_support.h"
#include "combat/weapons/bullet.h"
#include "combat/weapons/bullet_target.h"
#include "engine/object/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/scene_manager.h"

namespace Grimhollow::Gameplay::Damage {
namespace {

class ExplosionBehaviourTest : public Enemies::Testing::ZombieFixture {
  protected:
    // A zombie whose 1 m box, reached by blasts through its own target, sits with its centre at `x`.
    Enemies::Testing::Zombie MakeZombieAt(float x) {
        Enemies::Testing::Zombie z = Enemies::Testing::MakeFullZombie("Walker");
        // The rig is off while the body is built, so the target's receiver scope is already set to
        // the parents when the rig comes back on.
        z.rig->GetTrellin()->SetActive(false);
        Smeltry::Trellin* body = Smeltry::Trellin::Create("Body", z.logic->GetTransform());
        body->GetTransform()->SetPosition({x, 0.5f, 0.0f});
        // The box reaches 1.2 m to each side of its centre along x, so a blast can touch it while
        // the centre lies beyond the outer radius.
        body->AddComponent<Smeltry::BoxCollider>()->SetSize({2.4f, 1.0f, 1.0f});
        body->AddComponent<ExplosionTarget>()->SetAutoRegisterReceivers(Tarsk::Utils::ReceiverScope::Parent);
        z.rig->GetTrellin()->SetActive(true);
        events.clear();
        heard.push_back(z.health->OnDamaged.Add([this](const ZombieDamageInfo& info) {
            events.emplace_back("Damaged");
            dealt = info.DamageInfo.DamageDealt;
        }));
        heard.push_back(
            z.health->OnKilled.Add([this](const ZombieDamageInfo&) { events.emplace_back("Killed"); }));
        heard.push_back(
            z.health->OnExploded.Add([this](ExplosionImpactInfo&) { events.emplace_back("Exploded"); }));
        return z;
    }

    void TearDown() override {
        // The handlers write to this fixture's members, so the subscriptions go before the base
        // class takes the zombie down.
        heard.clear();
        ZombieFixture::TearDown();
    }

    // A round that reaches the barrel's receivers as a bullet hit; it never flies.
    static void Shoot(Smeltry::Trellin* barrel) {
        Smeltry::Trellin* round = Smeltry::Trellin::Create("Bullet");
        round->SetActive(false);
        auto* bullet = round->AddComponent<Weapons::Bullet>();
        for (const auto& receiver : barrel->GetComponent<Weapons::BulletTarget>()->Receivers()) {
            if (Weapons::IBulletHitReceiver* r = receiver.Get())
                r->HandleBulletHit(bullet, Smeltry::RaycastHit{});
        }
        Smeltry::Object::Destroy(round);
    }

    std::vector<Smeltry::Subscription> heard;
    std::vector<std::string> events;
    float dealt = 0.0f;
};

TEST_F(ExplosionBehaviourTest, AShotBarrelGoesOffAfterAMomentAndItsNeighbourAQuarterSecondLater) {
    Smeltry::SceneManager::LoadScene("Game/Scenes/Examples/Barrels", Smeltry::LoadSceneMode::Additive);
    Smeltry::Trellin* first = Smeltry::Trellin::Find("Barrel_A");
    Smeltry::Trellin* second = Smeltry::Trellin::Find("Barrel_B");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Its box reaches to 4.9 m of the first barrel, its centre 6.1 m off.
    Enemies::Testing::Zombie z = MakeZombieAt(6.1f);
    RunFrames(2);
    Inject();
    z.rig->SetActive();
    // The refs turn null once their barrels are destroyed, which the plain pointers cannot show;
    // the waits below rely on that.
    Smeltry::Ref<Smeltry::Trellin> a(first);
    Smeltry::Ref<Smeltry::Trellin> b(second);
    const auto gone = [](const Smeltry::Ref<Smeltry::Trellin>& barrel) { return barrel.Get() == nullptr; };

    const float shot = Smeltry::Time::time();
    Shoot(first);
    Shoot(first);  // a second shot while the first one's moment passes sets off nothing more
    ASSERT_TRUE(RunUntil([&] { return gone(a); }, 30));
    // The delay can only end on a frame, so the time is checked to within about 0.02 s.
    EXPECT_NEAR(Smeltry::Time::time() - shot, 0.05f, 1.5f / 72.0f);
    EXPECT_EQ(coolShotRecorder->Count("explosionConfig"), 1) << "one blast, which reached its neighbour";
    EXPECT_EQ(events, (std::vector<std::string>{"Damaged", "Exploded"}));
    // The search goes by the box but the damage by its centre: with radii 2 and 5, (6.1 - 5) / (2
    // - 5) is negative and clamps to 0, which leaves 50 + 50 * 0 = 50.
    EXPECT_FLOAT_EQ(dealt, 50.0f) << "its centre 6 m off, its box inside the 5 m: the least a blast deals";
    const float firstBlast = Smeltry::Time::time();
    ASSERT_TRUE(RunUntil([&] { return gone(b); }, 40));
    EXPECT_NEAR(Smeltry::Time::time() - firstBlast, 0.25f, 1.5f / 72.0f) << "set off by the first blast";
    EXPECT_EQ(coolShotRecorder->Count("explosionConfig"), 2);
    // The log is not cleared between the blasts, so the first one's two entries still stand at the
    // front. The kill is reported between the damage and the explosion.
    EXPECT_EQ(events, (std::vector<std::string>{"Damaged", "Exploded", "Damaged", "Killed", "Exploded"}));
    EXPECT_TRUE(z.rig->Data().IsDead());
}

TEST_F(ExplosionBehaviourTest, BlastsGoStraightToTheCoreAndStillReachTheCorpse) {
    Enemies::Testing::Zombie z = MakeZombieAt(0.0f);
    RunFrames(2);
    Inject();
    z.rig->SetActive();
    RunFrames(1);
    // Core health is set below the 75 that one blast deals, so the first blast must kill.
    z.rig->Data().SetCurrentHealth(60.0f);
    // 75 at 3.5 m, on 60 of core health; then a second on the corpse.
    const std::vector<std::vector<std::string>> expected{{"Damaged", "Killed", "Exploded"},
                                                         {"Damaged", "Exploded"}};
    // Each pass needs a new barrel because Explode destroys the one it runs on. The barrel stands
    // 3.5 m from the box's centre: (3.5 - 5) / (2 - 5) = 0.5, and 50 + 50 * 0.5 = 75.
    for (const auto& order : expected) {
        auto* barrel = Smeltry::Trellin::Create("Barrel")->AddComponent<ExplosionBehaviour>();
        barrel->GetTransform()->SetPosition({3.5f, 0.5f, 0.0f});
        events.clear();
        barrel->Explode();
        // Explode reaches its targets before it returns, so the events can be checked without
        // running a frame.
        EXPECT_EQ(events, order);
        EXPECT_FLOAT_EQ(dealt, 75.0f);
        RunFrames(1);
    }
    EXPECT_TRUE(z.rig->Data().IsDead());
}

// Mend: a blast centred on a collider's centre divided by a zero distance.
TEST_F(ExplosionBehaviourTest, ABlastOnAColliderCentreDealsTheMostWithNoDirection) {
    auto* box = Smeltry::Trellin::Create("Crate")->AddComponent<Smeltry::BoxCollider>();
    box->GetTransform()->SetPosition({1.0f, 2.0f, 3.0f});
    // The world takes the box's pose at its next query, as a blast's search does.
    Smeltry::Physics::Raycast({0.0f, 100.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 1.0f);
    ExplosionImpactInfo info;
    info.ExplosionPosition = {1.0f, 2.0f, 3.0f};
    info.HitCollider = box;
    // At distance 0 the falloff is (0 - 5) / (2 - 5), about 1.67, which clamps to 1 and gives the
    // full 100.
    EXPECT_FLOAT_EQ(info.Damage(), info.MaxDamage);
    EXPECT_EQ(info.ExplosionDirection(), glm::vec3(0.0f));
    info.ExplosionPosition = {1.0f, 2.0f, 6.5f};
    // The copy is made after the first read and takes the stored damage along, so the moved centre
    // no longer counts.
    ExplosionImpactInfo far = info;
    EXPECT_FLOAT_EQ(far.Damage(), info.MaxDamage) << "kept from the first read";
    // A record that has not been read yet computes from its own centre, here 3.5 m from the box
    // along z.
    ExplosionImpactInfo fresh;
    fresh.HitCollider = box;
    fresh.ExplosionPosition = {1.0f, 2.0f, 6.5f};
    EXPECT_FLOAT_EQ(fresh.Damage(), 75.0f) << "3.5 m: half way";
    // The direction is a unit vector from the collider towards the blast, and it is filled only
    // because Damage was read on the line before.
    EXPECT_EQ(fresh.ExplosionDirection(), glm::vec3(0.0f, 0.0f, 1.0f));
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Damage
