/*
 * Plays the example grenade through its fuse, its trigger and a throw. The fixture loads the
 * scene, adds a hand, and logs releases and explosions in one list so that their order can be
 * compared. Time moves only through RunFrames, in fixed steps, which lets the tests name the exact
 * frame on which something must happen.
 */
#include "combat/damage/grenade_behaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/animation/animation_test_support.h"
#include "combat/damage/explosion_behaviour.h"
#include "combat/damage/explosion_impact_info.h"
#include "combat/damage/explosion_trigger.h"
#include "combat/guns/ghost_item.h"
#include "combat/weapons/bullet.h"
#include "combat/weapons/bullet_target.h"
#include "engine/object/time.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "mission/player/gameplay_hand.h"

namespace Grimhollow::Gameplay::Damage {
namespace {

// The example grenade and a sign that reacts to blasts, in frames of 1/8 s so the fuse's frame is
// exact; a bare hand to hold the grenade.
class GrenadeBehaviourTest : public Smeltry::Testing::EngineFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = EngineFixture::MakeSettings();
        // 1/8 has an exact float value, so 40 frames add up to 5 s with no rounding error.
        s.frameDelta = 0.125f;
        return s;
    }

    void SetUp() override {
        EngineFixture::SetUp();
        Animation::Testing::RegisterGameTypes();
        Smeltry::SceneManager::LoadScene("Game/Scenes/Examples/Grenade", Smeltry::LoadSceneMode::Additive);
        RunFrames(1);
        grenadeObject = Smeltry::Trellin::Find("Grenade");
        ASSERT_NE(grenadeObject.Get(), nullptr);
        grenade = grenadeObject->GetComponent<GrenadeBehaviour>();
        lamp = Smeltry::Trellin::Find("Lamp");
        hand = Smeltry::Trellin::Create("Hand")->AddComponent<GameplayHand>();
        // Both handlers write to the same list, which is how a test can tell whether the hand let
        // go before the blast.
        blasts = grenade->explosionBehaviour->OnExplode.Add([this](int) {
            ++exploded;
            order.emplace_back("exploded");
        });
        releases = hand->OnReleased.Add([this](IHoldableItem*) { order.emplace_back("released"); });
    }
    void TearDown() override {
        // The handlers use this fixture's members and must be gone before the engine is taken
        // down.
        blasts.Unsubscribe();
        releases.Unsubscribe();
        // One test slows the world down, so the scale is put back for whichever test runs next.
        Smeltry::Time::SetTimeScale(1.0f);
        EngineFixture::TearDown();
    }

    bool Gone() const { return grenadeObject.Get() == nullptr; }

    // A round that reaches the grenade's receivers as a bullet hit; it never flies.
    void Shoot() {
        Smeltry::Trellin* round = Smeltry::Trellin::Create("Bullet");
        round->SetActive(false);
        auto* bullet = round->AddComponent<Weapons::Bullet>();
        for (const auto& receiver : grenadeObject->GetComponent<Weapons::BulletTarget>()->Receivers()) {
            if (Weapons::IBulletHitReceiver* r = receiver.Get())
                r->HandleBulletHit(bullet, Smeltry::RaycastHit{});
        }
        Smeltry::Object::Destroy(round);
    }

    // Held as refs because the grenade destroys itself in the middle of a test, and Gone relies on
    // the ref turning null.
    Smeltry::Ref<Smeltry::Trellin> grenadeObject;
    Smeltry::Ref<GrenadeBehaviour> grenade;
    Smeltry::Ref<Smeltry::Trellin> lamp;
    Smeltry::Ref<GameplayHand> hand;
    Smeltry::Subscription blasts;
    Smeltry::Subscription releases;
    int exploded = 0;
    std::vector<std::string> order;
};

TEST_F(GrenadeBehaviourTest, TheFuseRunsFiveSecondsOfRealTimeFromTheFirstGrabAndTakesItOutOfTheHand) {
    EXPECT_FALSE(grenade->IsFuseLit());
    hand->Grab(grenade.Get(), true);
    EXPECT_TRUE(grenade->IsFuseLit());
    // The world in slow motion does not slow the fuse.
    Smeltry::Time::SetTimeScale(0.25f);
    // The fuse must run on through a release and a second grab: 8 + 8 + 23 frames are 39, or 4.875
    // s, one frame short of the 5 s.
    RunFrames(8);
    hand->Release();
    RunFrames(8);
    hand->Grab(grenade.Get(), true);
    RunFrames(23);
    EXPECT_EQ(exploded, 0) << "a later grab does not start the fuse again";
    EXPECT_TRUE(hand->CurrentHeldItem() != nullptr);
    // Drops the entry left by the release made by hand above, so that only what the fuse causes is
    // compared.
    order.clear();
    // This is the 40th frame since the first grab, 40 * 0.125 = 5 s. On scaled time only about
    // 1.25 s would have passed.
    RunFrames(1);
    EXPECT_EQ(exploded, 1) << "5 s after the first grab";
    EXPECT_EQ(order, (std::vector<std::string>{"released", "exploded"})) << "the hand let go of it first";
    RunFrames(1);
    EXPECT_TRUE(Gone());
    EXPECT_FALSE(lamp->ActiveSelf()) << "the blast reached the sign's bound calls";
}

TEST_F(GrenadeBehaviourTest, ShotsAndBlastsSetItOffOnlyOnceItHasBeenThrown) {
    Shoot();
    // The trigger does not read the record it receives, so an empty one will do.
    grenade->explosionTrigger->ReceiveExplosion(ExplosionImpactInfo{});
    // Four frames are 0.5 s, longer than both the bullet's and the blast's delay, so a wait
    // wrongly started would have ended by now.
    RunFrames(4);
    EXPECT_EQ(exploded, 0) << "lying about";
    hand->Grab(grenade.Get(), true);
    Shoot();
    RunFrames(4);
    EXPECT_EQ(exploded, 0) << "in the hand";
    hand->Release();
    Shoot();
    // One frame of 0.125 s is enough to cover the bullet's 0.05 s.
    RunFrames(1);
    EXPECT_EQ(exploded, 1) << "thrown, a shot sets it off 0.05 s later";
    // These frames carry the time since the grab to 45 * 0.125 = 5.625 s, past the end of the
    // fuse, which must not cause a second blast.
    RunFrames(40);
    EXPECT_EQ(exploded, 1) << "and the fuse finds it gone";
}

// A throw takes the hand's speed over the last frames, five times over, and leaves the grenade a
// free body of the world.
TEST_F(GrenadeBehaviourTest, AThrowFliesOffWithTheHandsSpeedAsAFreeBody) {
    Smeltry::Transform* parent = Smeltry::Trellin::Create("Belt")->GetTransform();
    // The grenade gets a parent first, so that the check for no parent after the throw proves it
    // was detached.
    grenadeObject->GetTransform()->SetParent(parent, true);
    Weapons::GhostItem* ghost = grenade->ghostItem.Get();
    grenade->HandleItemFocusStarted();
    EXPECT_TRUE(ghost->IsHighlighted());
    grenade->HandleItemFocusEnded();
    EXPECT_FALSE(ghost->IsHighlighted());

    hand->Grab(grenade.Get(), true);
    // Once the grenade is grabbed, the real model takes the place of the ghost.
    EXPECT_FALSE(ghost->IsShown());
    EXPECT_TRUE(grenade->realVisual->ActiveSelf());
    // 0.25 m a frame of 1/8 s: 2 m/s forward.
    for (int i = 0; i < 4; ++i) {
        // The hand is moved before each frame runs, so that every frame sees the same step and the
        // measured speed stays even.
        hand->GetTransform()->SetPosition(hand->GetTransform()->Position() + glm::vec3(0.0f, 0.0f, 0.25f));
        RunFrames(1);
    }
    hand->Release();
    Smeltry::Rigidbody* body = grenade->throwableRigidbody.Get();
    EXPECT_FALSE(body->isKinematic());
    // 0.25 m in 0.125 s is 2 m/s, and five times that is 10.
    EXPECT_NEAR(body->velocity().z, 10.0f, 1e-3f);
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-3f);
    EXPECT_EQ(grenadeObject->GetTransform()->Parent(), nullptr);
    EXPECT_EQ(grenadeObject->Layer(), Smeltry::LayerMask::NameToLayer("Default"));
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Damage
