/*
 * Runs zombies through the locomotion fixture's simulated frames and checks what their attack,
 * rage and buff parts do to the animation layers, the player's hit points, the recorded slow
 * motion requests and the posted sounds. ZombieMeleeFixture supplies short clips with known event
 * times, and the derived fixtures add what rage and buff need. Frame counts rest on 72 frames to
 * the second, so they must be worked out again if a clip length, an event time or the frame rate
 * changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "combat/animation/animation_map.h"
#include "combat/enemies/locomotion_test_support.h"
#include "combat/enemies/zombie_attack_behaviour.h"
#include "combat/enemies/zombie_buffer_behaviour.h"
#include "combat/enemies/zombie_rage_behaviour.h"
#include "combat/enemies/zombie_visual.h"
#include "core/config/mission_config.h"
#include "core/config/wise_ids.h"
#include "engine/audio/audio_engine.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "foundation/utils/headset_camera_locator.h"
#include "mission/session/mission_config_access_service.h"

namespace Grimhollow::Gameplay::Enemies {
namespace {

namespace Callbacks = Config::Identifiers::AnimationCallbacks;
namespace Animations = Config::Identifiers::ZombieAnimations;
namespace Layers = Config::Identifiers::ZombieAnimationLayers;
using Testing::Walker;

// Walkers whose map also holds three half-second swings (slow motion at 10 %, the hit at 50 %), a
// rage and a buff, in a mission that is a tutorial when a test says so.
class ZombieMeleeFixture : public Testing::LocomotionFixture {
  protected:
    // The mission service must be in the container before a test makes its walkers. The floor
    // spans 20 by 20 units around the origin, and the walkers are placed within about two units of
    // its centre.
    void SetUp() override {
        LocomotionFixture::SetUp();
        for (std::uint32_t id : {Animations::ATTACK, Animations::ATTACK_LEFT, Animations::ATTACK_RIGHT}) {
            Animation::AnimationData swing =
                Animation::Testing::AnimationContent::ClipData(content.Clip("Swing", 0.5f, false));
            // On a half-second clip the slow motion falls at 0.05 s, about frame 4, and the hit at
            // 0.25 s, frame 18.
            swing.animationEvents.emplace_back(Animation::DynamicFloat(0.1f), Callbacks::ATTACK_SLOW_MOTION);
            swing.animationEvents.emplace_back(Animation::DynamicFloat(0.5f), Callbacks::DAMAGE_PLAYER);
            swings[id] = content.Group("Swing", {swing}, Animation::PlayMode::Random);
            map->mapData.push_back({id, swings[id]});
        }
        map->mapData.push_back({Animations::RAGE, OneShot("Rage", 1.0f)});
        map->mapData.push_back({Animations::BUFF, OneShot("Buff", 2.0f)});
        missionConfig = std::make_unique<Config::MissionConfig>();
        missionAccess = std::make_unique<MissionConfigAccessService>(missionConfig.get());
        container->Add(missionAccess.get());
        MakeFloor(-10.0f, -10.0f, 10.0f, 10.0f);
    }

    // Tears down from user to used: the container was given a raw pointer to the mission service,
    // which was built on a raw pointer to the config.
    void TearDown() override {
        Utils::HeadsetCameraLocator::SetSource({});
        container.reset();
        missionAccess.reset();
        missionConfig.reset();
        LocomotionFixture::TearDown();
    }

    // With one clip in the group, Random has a single choice, so the length a test counts on is
    // certain.
    Animation::AnimationGroup* OneShot(const char* name, float length) {
        return content.Group(
            name, {Animation::Testing::AnimationContent::ClipData(content.Clip(name, length, false))},
            Animation::PlayMode::Random);
    }

    // Also sets the layer, so a test must fetch the attack through here before it starts a swing;
    // ActionLayer reads that same layer.
    ZombieAttackBehaviour* AttackOf(const Walker& w) {
        w.attack->layer = Layers::ACTION_LAYER;
        return w.attack;
    }

    const Animation::AnimationLayer& ActionLayer(const Walker& w) {
        return w.animation->LayerLookup(Layers::ACTION_LAYER);
    }

    std::map<std::uint32_t, Animation::AnimationGroup*> swings;
    std::unique_ptr<Config::MissionConfig> missionConfig;
    std::unique_ptr<MissionConfigAccessService> missionAccess;
};

class ZombieAttackBehaviourTest : public ZombieMeleeFixture {
  protected:
    // The slow motions the service has begun to end.
    static int EndedSlowMotions() {
        // Counts in the audio engine's record of posted events, as the end of a slow motion shows
        // there by its exit sound.
        int count = 0;
        for (const auto& entry : Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::Posted))
            count += entry.id == WiseIds::EVENTS::CSS_EXIT_BEGIN ? 1 : 0;
        return count;
    }
};

TEST_F(ZombieAttackBehaviourTest, TheSwingFollowsTheArmsLeftAndRepeatsWhileAttacking) {
    struct Case {
        ArmType missing;
        std::uint32_t swing;
    };
    // In the tutorial, so the first hit does not kill the player, which would silence the swings.
    missionConfig->isTutorial = true;
    // Pairs each missing arm with the swing of the arm that is left.
    const Case cases[] = {{ArmType::None, Animations::ATTACK},
                          {ArmType::Left, Animations::ATTACK_RIGHT},
                          {ArmType::Right, Animations::ATTACK_LEFT}};
    for (const Case& c : cases) {
        Walker w = MakeWalker("Walker", {0.0f, 0.0f, 0.0f});
        BringOn({&w});
        w.rig->Data().MissingArm = c.missing;
        AttackOf(w)->StartAttackAnimation();
        EXPECT_TRUE(w.attack->IsAttacking());
        EXPECT_EQ(ActionLayer(w).CurrentAnimationGroup(), swings[c.swing]);
        // Counted from here because the recorder carries on over the three cases. Two more
        // requests mean the first swing and its repeat: they fall near frames 4 and 40, well
        // within the 72 allowed.
        const int swung = coolShotRecorder->Count("tutorialZombieAttackConfig");
        ASSERT_TRUE(
            RunUntil([&] { return coolShotRecorder->Count("tutorialZombieAttackConfig") == swung + 2; }, 72))
            << "swings again";
        EXPECT_EQ(ActionLayer(w).CurrentAnimationGroup(), swings[c.swing]);
        w.attack->CancelAttackAnimation();
        EXPECT_FALSE(w.attack->IsAttacking());
        EXPECT_EQ(ActionLayer(w).CurrentAnimationGroup(), nullptr) << "the swing under way ends";
        // A full second, twice the length of a swing, gives Update ample time to start another if
        // the flag were still up.
        RunFrames(72);
        EXPECT_EQ(ActionLayer(w).CurrentAnimationGroup(), nullptr) << "and no other starts";
        Smeltry::Object::Destroy(w.rig->GetTrellin());
        RunFrames(1);
    }
}

// The buff takes over the layer from the swing, and cancelling must then leave it alone. This
// guards the comparison with the stored group in CancelAttackAnimation.
TEST_F(ZombieAttackBehaviourTest, LeavingTheStateLeavesAnotherGroupOnTheLayerPlaying) {
    Walker w = MakeWalker("Walker", {0.0f, 0.0f, 0.0f});
    BringOn({&w});
    AttackOf(w)->StartAttackAnimation();
    w.rig->PlayAnimation(Layers::ACTION_LAYER, Animations::BUFF);
    Animation::AnimationGroup* other = ActionLayer(w).CurrentAnimationGroup();
    ASSERT_NE(other, swings[Animations::ATTACK]);
    w.attack->CancelAttackAnimation();
    EXPECT_EQ(ActionLayer(w).CurrentAnimationGroup(), other);
}

TEST_F(ZombieAttackBehaviourTest, ALandedSwingCostsAHitPointOutsideTheTutorialOnly) {
    // The tutorial first: the player has one hit point to lose.
    for (const bool tutorial : {true, false}) {
        missionConfig->isTutorial = tutorial;
        const int attacksBefore = coolShotRecorder->Count("zombieAttackConfig");
        const int tutorialAttacksBefore = coolShotRecorder->Count("tutorialZombieAttackConfig");
        Walker w = MakeWalker("Walker", {1.0f, 0.0f, 2.0f});
        BringOn({&w});
        AttackOf(w)->StartAttackAnimation();
        // Thirty frames lie between the first hit at frame 18 and the second swing's slow motion
        // near frame 40, so exactly one request is expected.
        RunFrames(30);  // past the first swing's hit
        EXPECT_EQ(playerHealth->CurrentHitPoints(), tutorial ? 1 : 0) << tutorial;
        EXPECT_EQ(coolShotRecorder->Count("zombieAttackConfig") - attacksBefore, tutorial ? 0 : 1)
            << tutorial;
        EXPECT_EQ(coolShotRecorder->Count("tutorialZombieAttackConfig") - tutorialAttacksBefore,
                  tutorial ? 1 : 0)
            << tutorial;
        ASSERT_NE(coolShotRecorder->Last(), nullptr);
        EXPECT_LT(glm::distance(coolShotRecorder->Last()->Position, glm::vec3(1.0f, 0.0f, 2.0f)), 1e-4f)
            << "at the zombie";
        Smeltry::Object::Destroy(w.rig->GetTrellin());
        RunFrames(1);
    }
}

// The walker here has no death behaviour to hide its logic nor a death animation to cut the
// swing short, so its swings play on.
TEST_F(ZombieAttackBehaviourTest, ASwingUnderWayWhenTheZombieDiesNeitherSlowsTimeNorHurts) {
    Walker w = MakeWalker("Walker", {1.0f, 0.0f, 2.0f});
    BringOn({&w});
    AttackOf(w)->StartAttackAnimation();
    // Killed before any frame has run, so both the slow motion and the hit of this swing are still
    // to come when the zombie is dead.
    w.health->ForceKill();
    ASSERT_TRUE(w.rig->Data().IsDead());
    const int attacksBefore = coolShotRecorder->Count("zombieAttackConfig");
    RunFrames(30);  // past the swing's frames
    EXPECT_EQ(playerHealth->CurrentHitPoints(), 1) << "a dead zombie's swing never lands";
    EXPECT_EQ(coolShotRecorder->Count("zombieAttackConfig"), attacksBefore) << "nor asks for slow motion";
}

TEST_F(ZombieAttackBehaviourTest, EachTutorialSwingsSlowMotionEndsOnceWhenTheZombieDies) {
    missionConfig->isTutorial = true;
    Walker w = MakeWalker("Walker", {0.0f, 0.0f, 0.0f});
    BringOn({&w});
    AttackOf(w)->StartAttackAnimation();
    // Waits for two swings so that two kill listeners are pending; a single one could not show
    // that each swing gets its own end.
    ASSERT_TRUE(RunUntil([&] { return coolShotRecorder->Count("tutorialZombieAttackConfig") == 2; }, 144));
    w.attack->CancelAttackAnimation();
    EXPECT_EQ(EndedSlowMotions(), 0);
    w.health->ForceKill();
    EXPECT_EQ(EndedSlowMotions(), 2) << "one end per swing";
    // Raises the kill event again by hand. The count stays at 2 only if each listener removed
    // itself during the first call.
    w.health->OnKilled.Invoke(*std::make_unique<Damage::ZombieDamageInfo>(nullptr, Smeltry::RaycastHit{},
                                                                          nullptr, false, glm::vec3(0.0f)));
    EXPECT_EQ(EndedSlowMotions(), 2) << "each listener went after its call";
}

class ZombieRageBehaviourTest : public ZombieMeleeFixture {
  protected:
    // Fills in the new part while the logic object is inactive and switches it on again once the
    // part is complete. The rage uses the action layer, the map copied in SetUp and a "Charge"
    // gait that the test can recognise by name.
    ZombieRageBehaviour* AddRage(Walker& w) {
        Smeltry::Trellin* logic = w.logic->GetTrellin();
        logic->SetActive(false);
        auto* rage = logic->AddComponent<ZombieRageBehaviour>();
        rage->zombieMotor = w.motor;
        rage->zombieHealth = w.health;
        rage->rageLayer = Layers::ACTION_LAYER;
        rage->rageAnimationID = Animations::RAGE;
        rage->rageAnimationMap = rageMap.get();
        rage->movementType.name = "Charge";
        rage->movementType.threshold = 1.0f;
        rage->rageParticle = Smeltry::Trellin::Create("RageFx")->AddComponent<Smeltry::ParticleSystem>();
        logic->SetActive(true);
        return rage;
    }

    void SetUp() override {
        ZombieMeleeFixture::SetUp();
        rageMap = std::make_unique<Animation::AnimationMap>();
        // Same entries but a separate map object, so a test can tell by pointer which map the rig
        // uses.
        rageMap->mapData = map->mapData;
    }

    void TearDown() override {
        rageMap.reset();
        ZombieMeleeFixture::TearDown();
    }

    std::unique_ptr<Animation::AnimationMap> rageMap;
};

TEST_F(ZombieRageBehaviourTest, ARageGlowsInTakesTheRageMapAndGaitAndStopsAtDeath) {
    Walker w = MakeWalker("Walker", {0.0f, 0.0f, 0.0f});
    ZombieRageBehaviour* rage = AddRage(w);
    // A model with one renderer, for the glow.
    Smeltry::Trellin* model = Smeltry::Trellin::Create("Model", w.logic->GetTransform());
    // Inactive until its map and renderer are in place, like the logic object in AddRage.
    model->SetActive(false);
    auto* visual = model->AddComponent<ZombieVisual>();
    visual->animationMaps.emplace_back(map.get());
    BodyPartBulletTargets torso;
    auto* skin =
        Smeltry::Trellin::Create("Skin", model->GetTransform())->AddComponent<Smeltry::SkinnedMeshRenderer>();
    torso.renderers.emplace_back(skin);
    visual->bodyPartBulletTargets.push_back(torso);
    model->SetActive(true);
    BringOn({&w});

    rage->TryRage();
    EXPECT_TRUE(rage->IsEnraged());
    EXPECT_EQ(w.rig->AnimationMap(), rageMap.get());
    EXPECT_EQ(ActionLayer(w).CurrentAnimationGroup()->Name(), "Rage");
    EXPECT_FLOAT_EQ(w.clock->CssEfficiencyMultiplier(), 0.5f);
    EXPECT_TRUE(rage->rageParticle->isPlaying());
    // The gait is checked only after frames have run, unlike the map, clip and particles, which
    // change within TryRage.
    RunFrames(2);
    EXPECT_EQ(w.motor->CurrentMovementType().name, "Charge");
    RunFrames(16);  // a quarter of a second of real time
    // With the two frames before, 18 have run: 18 / 72 = 0.25 s, at which the glow is expected to
    // be half way.
    EXPECT_NEAR(skin->material().GetFloat("_BuffToggle"), 0.5f, 0.05f);

    w.health->ForceKill();
    EXPECT_TRUE(rage->IsDead());
    EXPECT_FALSE(rage->rageParticle->isPlaying());
    const float held = skin->material().GetFloat("_BuffToggle");
    // Another half second. At the pace so far, 0.5 in a quarter of a second, a glow still running
    // would have reached full.
    RunFrames(36);
    EXPECT_FLOAT_EQ(skin->material().GetFloat("_BuffToggle"), held) << "the glow stays where it was";
}

class ZombieBufferBehaviourTest : public ZombieRageBehaviourTest {};

TEST_F(ZombieBufferBehaviourTest, ABufferEnragesItsLivingActiveTargetsPartWayThroughItsBuff) {
    struct Case {
        bool silence;
        bool includeInactive;
    };
    // Stands in for the headset, since the buff's sound is posted on the camera's object.
    Smeltry::Transform* camera = Smeltry::Trellin::Create("HeadsetCamera")->GetTransform();
    Smeltry::Ref<Smeltry::Transform> cameraRef(camera);
    Utils::HeadsetCameraLocator::SetSource([cameraRef] { return cameraRef.Get(); });
    // The first two cases differ only in whether inactive targets count. The third would reach the
    // most targets but has the Silence perk, so nobody may rage and no sound may play.
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, true}}) {
        loadout->SetLoadout(std::make_shared<Testing::PerkLoadout>(
            c.silence ? std::vector<Config::PerkType>{Config::PerkType::Silence}
                      : std::vector<Config::PerkType>{}));
        Walker buffer = MakeWalker("Buffer", {0.0f, 0.0f, 0.0f});
        Walker calm = MakeWalker("Calm", {2.0f, 0.0f, 0.0f});
        Walker dead = MakeWalker("Dead", {-2.0f, 0.0f, 0.0f});
        Walker parked = MakeWalker("Parked", {0.0f, 0.0f, 2.0f});
        std::vector<ZombieRageBehaviour*> rages{AddRage(calm), AddRage(dead), AddRage(parked)};
        Smeltry::Trellin* logic = buffer.logic->GetTrellin();
        logic->SetActive(false);
        auto* buff = logic->AddComponent<ZombieBufferBehaviour>();
        for (ZombieRageBehaviour* rage : rages) buff->rageTargets.emplace_back(rage);
        buff->rageIncludeInactiveTargets = c.includeInactive;
        logic->SetActive(true);
        // The parked walker is left out on purpose: it is the inactive target that only
        // rageIncludeInactiveTargets reaches.
        BringOn({&buffer, &calm, &dead});
        dead.health->ForceKill();
        // Forgets the buff sound of the previous case, which would otherwise pass for this one's.
        Smeltry::AudioEngine::ClearRecord();

        // A second of the buffer's time, then 40 % of the two-second buff.
        RunFrames(72 + 58 - 4);
        EXPECT_FALSE(rages[0]->IsEnraged());
        RunFrames(8);
        const bool buffs = !c.silence;
        const Animation::AnimationGroup* upper =
            buffer.animation->LayerLookup(Layers::UPPER_BODY_ACTION_LAYER).CurrentAnimationGroup();
        EXPECT_EQ(upper != nullptr && upper->Name() == "Buff", buffs) << "not stationary: on the upper body";
        EXPECT_EQ(rages[0]->IsEnraged(), buffs);
        EXPECT_FALSE(rages[1]->IsEnraged()) << "the dead are skipped";
        EXPECT_EQ(rages[2]->IsEnraged(), buffs && c.includeInactive);
        const auto posted = Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::Posted);
        // Both the object and the event must match, so the same sound posted on a zombie would not
        // count.
        const bool sounded = std::any_of(posted.begin(), posted.end(), [&](const auto& entry) {
            return entry.objectId == camera->GetTrellin()->GetInstanceID() &&
                   entry.id == *Smeltry::AudioEngine::EventId("PLAY_SFX_UI_BUFFER_BUFF_2D");
        });
        EXPECT_EQ(sounded, buffs);
        for (Walker* w : {&buffer, &calm, &dead, &parked}) Smeltry::Object::Destroy(w->rig->GetTrellin());
        RunFrames(1);
    }
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Enemies
