/*
 * Checks the pumpkin's burst on a full test zombie, once standing and once downed. The fixture
 * builds the pumpkin under the head, wires its fields, then brings the zombie on and injects it.
 * Shots go straight to the bullet target instead of through a physics cast, and the reaction is
 * read back from the animation layers by comparing groups. Time is counted in frames, 72 to the
 * second.
 */
#include "combat/enemies/special/zombie_pumpkin_head.h"

#include <gtest/gtest.h>

#include <memory>

#include "combat/animation/animation_layer.h"
#include "combat/animation/animation_map.h"
#include "combat/enemies/zombie_test_support.h"
#include "combat/enemies/zombie_visual.h"
#include "combat/weapons/bullet_target.h"
#include "combat/weapons/bullet_test_support.h"
#include "core/config/identifiers.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/sphere_collider.h"

namespace Grimhollow::Gameplay::Enemies {
namespace {

namespace Anims = Config::Identifiers::ZombieAnimations;
namespace Layers = Config::Identifiers::ZombieAnimationLayers;
namespace Callbacks = Config::Identifiers::AnimationCallbacks;

// A pumpkin-head zombie brought on as an encounter does: the pumpkin on its head with its own
// bullet target, collider, model and burst.
class ZombiePumpkinHeadTest : public Testing::ZombieFixture {
  protected:
    void SetUp() override {
        ZombieFixture::SetUp();
        map = std::make_unique<Animation::AnimationMap>();
        // Each reaction gets a group of its own, so comparing pointers tells a stun from a flinch.
        for (const std::uint32_t id : {Anims::STUN, Anims::HIT_REACTION_HEAD}) {
            groups[id] = content.Group(
                "Group",
                {Animation::Testing::AnimationContent::ClipData(content.Clip("Clip", 10.0f, false))});
            map->mapData.push_back({id, groups[id]});
        }
        z = Testing::MakeFullZombie("PumpkinHead");
        Smeltry::Trellin* root = z.rig->GetTrellin();
        // The zombie is off while its children are built, so it comes on with the pumpkin's
        // collider, model and effect already set.
        root->SetActive(false);
        Smeltry::Trellin::Create("Model", z.logic->GetTransform())
            ->AddComponent<ZombieVisual>()
            ->animationMaps.emplace_back(map.get());
        Smeltry::Trellin* head = Smeltry::Trellin::Create("Head", z.logic->GetTransform());
        pumpkinObject = Smeltry::Trellin::Create("Pumpkin", head->GetTransform());
        target = pumpkinObject->AddComponent<Weapons::BulletTarget>();
        target->SetAutoRegisterReceivers(Tarsk::Utils::ReceiverScope::Self);
        collider = pumpkinObject->AddComponent<Smeltry::SphereCollider>();
        pumpkin = pumpkinObject->AddComponent<ZombiePumpkinHead>();
        pumpkin->headCollider = collider;
        model = Smeltry::Trellin::Create("Shell", pumpkinObject->GetTransform());
        pumpkin->pumpkinModels.emplace_back(model);
        burst = Smeltry::Trellin::Create("Burst", pumpkinObject->GetTransform())
                    ->AddComponent<Smeltry::ParticleSystem>();
        // The effect must start silent, or isPlaying would prove nothing about the burst.
        burst->playOnAwake = false;
        pumpkin->pumpkinExplodeVfx = burst;
        root->SetActive(true);
        RunFrames(1);
        Inject();
        z.rig->SetActive();
        z.rig->Activate();
        RunFrames(1);
    }

    // The map goes before the content, since its entries point at groups the content made.
    void TearDown() override {
        bullets.Release();
        map.reset();
        content.Release();
        ZombieFixture::TearDown();
    }

    // An empty hit is enough here, because the pumpkin's handler looks at neither the bullet nor
    // the hit.
    void Shoot() {
        target->NotifyBulletHit(bullets.Fire(Config::GunStats(1.0f, 0.0f, 0.0f)), Smeltry::RaycastHit{});
    }

    Animation::AnimationGroup* Playing(std::uint32_t layer) {
        return z.animation->FindLayer(layer)->CurrentAnimationGroup();
    }

    Animation::Testing::AnimationContent content;
    std::unique_ptr<Animation::AnimationMap> map;
    std::map<std::uint32_t, Animation::AnimationGroup*> groups;
    Testing::Zombie z;
    Smeltry::Trellin* pumpkinObject = nullptr;
    Weapons::BulletTarget* target = nullptr;
    Smeltry::SphereCollider* collider = nullptr;
    ZombiePumpkinHead* pumpkin = nullptr;
    Smeltry::Trellin* model = nullptr;
    Smeltry::ParticleSystem* burst = nullptr;
    Weapons::Testing::TestBullets bullets;
};

// Time runs at a quarter speed to tell the two clocks apart: the 150 frames of this test are about
// 2.08 s of real time but only 0.52 s of scaled time, so a stun on the scaled clock would still be
// on at the last check.
TEST_F(ZombiePumpkinHeadTest, TheFirstBulletBurstsItOnceAndStunsTheZombieForTwoSecondsOfRealTime) {
    SetTimeScale(0.25f);
    Shoot();
    EXPECT_TRUE(pumpkin->IsPumpkinDestroyed());
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_FALSE(model->ActiveSelf());
    EXPECT_EQ(pumpkinObject->GetTransform()->Parent(), nullptr) << "it falls off the head";
    EXPECT_TRUE(collider->Enabled()) << "the bullet that burst it still finishes its cast";
    EXPECT_TRUE(z.rig->Data().IsStunned);
    EXPECT_EQ(Playing(Layers::ACTION_LAYER), groups[Anims::STUN]);
    RunFrames(1);
    EXPECT_FALSE(collider->Enabled());

    RunFrames(71);  // a second of real time
    // Stopped by hand, so that a second burst would show up as the effect playing again.
    burst->Stop();
    Shoot();
    EXPECT_FALSE(burst->isPlaying()) << "a burst pumpkin takes no second bullet";
    // 1 + 71 + 58 = 130 frames, about 1.8 s, is short of the two seconds. The 20 after it make
    // 150, just past the 144 frames the stun lasts.
    RunFrames(58);  // 1.8 s in all
    EXPECT_TRUE(z.rig->Data().IsStunned);
    RunFrames(20);
    EXPECT_FALSE(z.rig->Data().IsStunned) << "the stun counts real time from the first bullet";
}

TEST_F(ZombiePumpkinHeadTest, ADownedZombieOnlyFlinchesAndTheCallbackBurstsItToo) {
    z.rig->Data().IsKnockedDown = true;
    // This is the same callback the pumpkin joined in Awake, so invoking it does the animation's
    // part without playing a clip.
    z.animation->RegisterCallback(Callbacks::DESTROY_PUMPKIN_HEAD).Invoke(Animation::AnimationEvent{});
    EXPECT_TRUE(pumpkin->IsPumpkinDestroyed());
    EXPECT_FALSE(model->ActiveSelf());
    EXPECT_FALSE(z.rig->Data().IsStunned);
    EXPECT_EQ(Playing(Layers::UPPER_BODY_ADDITIVE_LAYER), groups[Anims::HIT_REACTION_HEAD]);
    // An empty action layer shows that the stun was not even started, beyond the flag being clear.
    EXPECT_EQ(Playing(Layers::ACTION_LAYER), nullptr);
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Enemies
