/*
 * The tests build a full zombie with a spot, a body mesh and ribs, call the spot's hit handler
 * directly and step frames to watch the result. They check that the stun runs on real time while
 * the pulse runs on game time, that a missing stun animation leaves the burst intact, and that the
 * pulse stays off after the hit. The frame counts rest on 72 frames a second.
 */
#include "combat/enemies/special/zombie_weak_spot.h"

#include "combat/enemies/special/zombie_weak_spot_animator.h"

#include <gtest/gtest.h>

#include <memory>

#include "combat/animation/animation_layer.h"
#include "combat/animation/animation_map.h"
#include "combat/enemies/zombie_test_support.h"
#include "combat/enemies/zombie_visual.h"
#include "combat/weapons/bullet.h"
#include "core/config/identifiers.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace Grimhollow::Gameplay::Enemies {
namespace {

namespace Anims = Config::Identifiers::ZombieAnimations;
namespace Layers = Config::Identifiers::ZombieAnimationLayers;

// A weak-spot zombie brought on as an encounter does, its spot on an object under its logic.
class ZombieWeakSpotTest : public Testing::ZombieFixture {
  protected:
    void Build(bool hasStunAnimation) {
        map = std::make_unique<Animation::AnimationMap>();
        stun = content.Group(
            "Stun", {Animation::Testing::AnimationContent::ClipData(content.Clip("Stun", 10.0f, false))});
        // Left out of the map, the stun has no group to play, and the spot gets no state back from
        // the rig.
        if (hasStunAnimation) map->mapData.push_back({Anims::STUN, stun});
        z = Testing::MakeFullZombie("WeakSpot");
        Smeltry::Trellin* root = z.rig->GetTrellin();
        // The zombie is inactive while it is assembled: the animator reads its renderers and
        // settings in Awake, so these must be set before the root is switched on.
        root->SetActive(false);
        Smeltry::Trellin::Create("Model", z.logic->GetTransform())
            ->AddComponent<ZombieVisual>()
            ->animationMaps.emplace_back(map.get());
        spotObject = Smeltry::Trellin::Create("Spot", z.logic->GetTransform());
        spot = spotObject->AddComponent<ZombieWeakSpot>();
        spot->layer = Layers::ACTION_LAYER;
        spot->animationType = Anims::STUN;
        heard = spot->OnWeakSpotHit.Add([this] { ++hits; });
        Smeltry::Trellin* body = Smeltry::Trellin::Create("Body", z.logic->GetTransform());
        bodyMesh = body->AddComponent<Smeltry::SkinnedMeshRenderer>();
        // Two shapes make index 1, which the animator is given below, a valid one.
        bodyMesh->SetBlendShapeCount(2);
        ribs = Smeltry::Trellin::Create("Ribs", body->GetTransform())->AddComponent<Smeltry::Renderer>();
        animator = body->AddComponent<ZombieWeakSpotAnimator>();
        animator->zombieWeakSpot = spot;
        animator->skinnedMeshRenderer = bodyMesh;
        animator->ribMeshRenderer = ribs;
        animator->blendShapeIndex = 1;
        root->SetActive(true);
        RunFrames(1);
        Inject();
        z.rig->SetActive();
        z.rig->Activate();
        RunFrames(1);
    }

    void TearDown() override {
        // The listener captures the fixture and the map points at the stun group from the content,
        // so both are dropped before the content is released and the base tears down.
        heard = {};
        map.reset();
        content.Release();
        ZombieFixture::TearDown();
    }

    void Shoot() {
        // A default bullet and an empty hit will do, since the handler reads neither.
        Weapons::Bullet bullet;
        spot->HandleBulletHit(&bullet, Smeltry::RaycastHit{});
    }

    Animation::Testing::AnimationContent content;
    std::unique_ptr<Animation::AnimationMap> map;
    Animation::AnimationGroup* stun = nullptr;
    Testing::Zombie z;
    Smeltry::Trellin* spotObject = nullptr;
    ZombieWeakSpot* spot = nullptr;
    Smeltry::Subscription heard;
    int hits = 0;
    Smeltry::SkinnedMeshRenderer* bodyMesh = nullptr;
    Smeltry::Renderer* ribs = nullptr;
    ZombieWeakSpotAnimator* animator = nullptr;
};

TEST_F(ZombieWeakSpotTest, TheSpotBurstsAndStunsForTwoSecondsOfRealTimeThenFadesBack) {
    Build(true);
    SetTimeScale(0.25f);
    Shoot();
    EXPECT_FALSE(spotObject->ActiveSelf());
    EXPECT_EQ(hits, 1);
    EXPECT_TRUE(z.rig->Data().IsStunned);
    Animation::AnimationLayer* action = z.animation->FindLayer(Layers::ACTION_LAYER);
    EXPECT_EQ(action->CurrentAnimationGroup(), stun);

    RunFrames(130);  // 1.8 s of real time at 72 frames a second, under half a second of game time
    EXPECT_TRUE(z.rig->Data().IsStunned);
    RunFrames(20);
    // 150 frames are about 2.08 s of real time, just past the 2 s stun; at quarter speed they make
    // about 0.52 s of game time, too little to end a stun that followed the game's clock.
    EXPECT_FALSE(z.rig->Data().IsStunned) << "the stun counts real time, not slowed game time";
    EXPECT_EQ(action->CurrentAnimationGroup(), nullptr) << "the stun's group was ended";
}

TEST_F(ZombieWeakSpotTest, WithoutAStunAnimationTheSpotStillBurstsButTheZombieIsNotStunned) {
    Build(false);
    Shoot();
    EXPECT_FALSE(spotObject->ActiveSelf());
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(z.rig->Data().IsStunned);
}

TEST_F(ZombieWeakSpotTest, TheSpotPulsesOnGameTimeUntilItBurstsThenLiesStill) {
    Build(true);
    const auto rim = [](Smeltry::Renderer* r) {
        return r->material().GetFloat(ZombieWeakSpotAnimator::RIM_POWER_PROPERTY);
    };
    // Half a pulse after it began (the frames so far included): at its peak.
    RunFrames(34);
    // Build has already run two frames, so 36 have passed: 0.5 s, the turning point of a 1 s
    // pulse.
    EXPECT_NEAR(bodyMesh->GetBlendShapeWeight(1), 100.0f, 0.5f);
    EXPECT_NEAR(rim(bodyMesh), 5.0f, 0.05f);
    EXPECT_NEAR(rim(ribs), 5.0f, 0.05f);
    RunFrames(36);
    // 72 frames make one whole pulse, so the weight is back at the low end of its range.
    EXPECT_NEAR(bodyMesh->GetBlendShapeWeight(1), 20.0f, 0.5f) << "and back at the end of the pulse";
    EXPECT_NEAR(rim(ribs), 0.0f, 0.05f);
    SetTimeScale(0.0f);
    RunFrames(36);
    EXPECT_NEAR(bodyMesh->GetBlendShapeWeight(1), 20.0f, 0.5f) << "paused with the game";
    SetTimeScale(1.0f);
    RunFrames(36);
    // The 36 paused frames count for nothing, which puts this at the middle of the second pulse.
    EXPECT_NEAR(rim(bodyMesh), 5.0f, 0.05f) << "it repeats";

    Shoot();
    EXPECT_FALSE(animator->IsPulsing());
    // Zero lies below the pulse's low end of 20, so this value can come from the reset but not
    // from the pulse.
    EXPECT_EQ(bodyMesh->GetBlendShapeWeight(1), 0.0f);
    EXPECT_EQ(rim(bodyMesh), 0.0f);
    EXPECT_EQ(rim(ribs), 0.0f);
    RunFrames(20);
    // Time runs at full speed here, so a pulse still alive would have lifted the rim within these
    // 20 frames.
    EXPECT_EQ(rim(ribs), 0.0f);
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Enemies
