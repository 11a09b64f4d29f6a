/*
 * Checks when a zombie starts to crawl and how fast it then bleeds. Build sets up a complete
 * zombie from a few options and plays the encounter's part in bringing it on; the tests then deal
 * damage and let time pass through Seconds. Health is the core's, which receives half of what a
 * body part's pool takes, so a bleed of 10 shows as a loss of 5.
 */
#include "combat/enemies/special/zombie_crawling_behaviour.h"

#include <gtest/gtest.h>

#include <memory>

#include "combat/animation/animation_map.h"
#include "combat/damage/i_damage_dealer.h"
#include "combat/enemies/zombie_motor.h"
#include "combat/enemies/zombie_test_support.h"
#include "combat/enemies/zombie_visual.h"
#include "core/config/identifiers.h"
#include "core/loading/scene_lifecycle.h"
#include "engine/physics/capsule_collider.h"
#include "foundation/scenes/scene_broadcaster.h"

namespace Grimhollow::Gameplay::Enemies {
namespace {

using Damage::BodyPartType;
namespace Anims = Config::Identifiers::ZombieAnimations;
namespace Layers = Config::Identifiers::ZombieAnimationLayers;

constexpr std::uint32_t FALL_LEFT = Anims::HIT_REACTION_LEFT_LEG;
constexpr std::uint32_t FALL_RIGHT = Anims::HIT_REACTION_RIGHT_LEG;

struct CrawlerOptions {
    bool activeOnStart = false;
    bool allowKnockdown = true;
};

// A walker of 100 with torso and leg pools (each passing half on), the one-second fall of each leg
// in its map, a crawling map and gait, and a crawler bleeding 10 a second, brought on as an
// encounter does once its scene has been initialised.
class ZombieCrawlingBehaviourTest : public Testing::ZombieFixture {
  protected:
    void Build(const CrawlerOptions& options) {
        walkMap = std::make_unique<Animation::AnimationMap>();
        crawlMap = std::make_unique<Animation::AnimationMap>();
        for (const std::uint32_t id : {FALL_LEFT, FALL_RIGHT}) {
            walkMap->mapData.push_back(
                {id, content.Group("Fall", {Animation::Testing::AnimationContent::ClipData(
                                               content.Clip("Fall", 1.0f, false))})});
        }
        crawlMap->mapData.push_back(
            {Anims::MOVEMENT, content.Group("Crawl", {Testing::GaitData(content, "Crawl")})});
        z = Testing::MakeFullZombie("Crawler");
        Smeltry::Trellin* root = z.rig->GetTrellin();
        // The crawler is wired while inactive, so that no part wakes before its fields are set.
        root->SetActive(false);
        Smeltry::Trellin* model = Smeltry::Trellin::Create("Model", z.logic->GetTransform());
        auto* visual = model->AddComponent<ZombieVisual>();
        visual->animationMaps.emplace_back(walkMap.get());
        collision = model->AddComponent<Smeltry::CapsuleCollider>();
        visual->collision = collision;
        for (const BodyPartType part : {BodyPartType::Torso, BodyPartType::LeftLeg, BodyPartType::RightLeg})
            Testing::AddPool(*z.health, part);
        Smeltry::Trellin* logic = z.logic->GetTrellin();
        motor = logic->AddComponent<ZombieMotor>();
        crawler = logic->AddComponent<ZombieCrawlingBehaviour>();
        crawler->zombieMotor = motor;
        crawler->crawlAnimationMap = crawlMap.get();
        crawler->movementType.name = "Crawl";
        crawler->activeOnStart = options.activeOnStart;
        crawler->allowKnockdown = options.allowKnockdown;
        crawler->layer = Layers::ACTION_LAYER;
        crawler->animationTypeLeftLeg = FALL_LEFT;
        crawler->animationTypeRightLeg = FALL_RIGHT;
        crawler->bleedOutDamage = 10.0f;
        root->SetActive(true);
        RunFrames(1);
        Inject();
        // The crawler acts on its options only when this broadcast reaches it, so it must come
        // after activation, when Awake has registered the crawler, and before the rig is brought
        // on.
        Tarsk::Utils::SceneBroadcaster::BroadcastEvent<Core::Loading::ISceneInitializedHandler>(
            [](Core::Loading::ISceneInitializedHandler& handler) { handler.HandleSceneInitialized(); });
        z.rig->SetActive();
        z.rig->Activate();
        RunFrames(1);
    }

    void TearDown() override {
        // The maps point at groups made by content, so they go before it.
        walkMap.reset();
        crawlMap.reset();
        content.Release();
        ZombieFixture::TearDown();
    }

    // Converts to frames at 72 a second, rounded to the nearest: 0.2 s gives 14 frames and 0.15 s
    // gives 11.
    void Seconds(float seconds) { RunFrames(static_cast<int>(seconds * 72.0f + 0.5f)); }
    float Health() const { return z.rig->Data().CurrentHealth(); }

    Animation::Testing::AnimationContent content;
    std::unique_ptr<Animation::AnimationMap> walkMap;
    std::unique_ptr<Animation::AnimationMap> crawlMap;
    Testing::Zombie z;
    Smeltry::CapsuleCollider* collision = nullptr;
    ZombieMotor* motor = nullptr;
    ZombieCrawlingBehaviour* crawler = nullptr;
};

TEST_F(ZombieCrawlingBehaviourTest, ALostLegFellsTheZombieWhichCrawlsAndBleedsEverySecondOfGameTime) {
    Build({});
    const Testing::FixedDamage shot(100.0f);
    z.health->TakeDamage(BodyPartType::LeftLeg, shot);  // empties the leg, 50 to the core
    ASSERT_FLOAT_EQ(Health(), 50.0f);
    EXPECT_EQ(z.animation->FindLayer(Layers::ACTION_LAYER)->CurrentAnimationGroup(),
              walkMap->mapData[0].animationGroup.Get());
    Seconds(0.2f);
    EXPECT_FALSE(z.rig->Data().IsCrawling) << "still falling";
    // After 14 frames the fall is at 0.19 s; 11 more bring it to 0.35 s, past the 0.3 mark at
    // which the crawl begins.
    Seconds(0.15f);
    ASSERT_TRUE(z.rig->Data().IsCrawling) << "at 0.3 of the fall";
    EXPECT_EQ(z.rig->AnimationMap(), crawlMap.get());
    EXPECT_EQ(motor->CurrentMovementType().name, "Crawl");
    EXPECT_FALSE(collision->Enabled());

    // Each second of game time: 10 into the live torso, half of it to the core.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(Health(), 45.0f);
    SetTimeScale(0.5f);
    // At half speed 72 frames are only half a second of game time, so the next drop needs both of
    // these steps.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(Health(), 45.0f) << "half a second of game time";
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(Health(), 40.0f);
    SetTimeScale(0.0f);
    Seconds(3.0f);
    EXPECT_FLOAT_EQ(Health(), 40.0f) << "no bleeding while paused";
    SetTimeScale(1.0f);
    crawler->SetEnabled(false);
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(Health(), 40.0f) << "a disabled crawler does not bleed";
    crawler->SetEnabled(true);
    // Enabling starts a whole new interval, so the drop from 40 to 35 comes one second after it,
    // however long the crawler was off.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(Health(), 35.0f);
}

TEST_F(ZombieCrawlingBehaviourTest, ACrawlerFromTheStartCrawlsAtOnce) {
    Build({.activeOnStart = true});
    EXPECT_TRUE(z.rig->Data().IsCrawling);
    EXPECT_EQ(z.rig->AnimationMap(), crawlMap.get());
    Seconds(1.0f);
    // No leg has to be lost: the first bleed of 10 reaches the core as 5.
    EXPECT_FLOAT_EQ(Health(), 95.0f);
}

TEST_F(ZombieCrawlingBehaviourTest, WithoutKnockdownTheLegsHoldTheZombiesWholeHealth) {
    Build({.allowKnockdown = false});
    for (const BodyPartType leg : {BodyPartType::LeftLeg, BodyPartType::RightLeg})
        EXPECT_FLOAT_EQ(z.health->HealthPoolLookUp(leg).CurrentHealth(), 200.0f)
            << "100 through a rate of 0.5";
    // The shot would empty an ordinary leg, which 100 already does. Here it leaves the leg 50 of
    // its 200 and costs the core 75 of 100, so both leg and zombie hold.
    const Testing::FixedDamage shot(150.0f);
    z.health->TakeDamage(BodyPartType::RightLeg, shot);
    // A second is well past the point at which a fall would have turned into crawling.
    Seconds(1.0f);
    EXPECT_FALSE(z.rig->Data().IsCrawling);
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Enemies
