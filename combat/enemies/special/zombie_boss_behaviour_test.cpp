/*
 * Drives a boss zombie through its fight and checks each step: dodging while it chases, armour
 * exposed by a dodge in a cool shot, the breaks, the change of form, the banter and the death.
 * SetUp builds the boss inactive, wires its parts, then activates, injects and spawns it, in that
 * order. From there the tests hand bullets straight to the receivers, raise cool shot events on
 * the service and step time in frames, 72 to the second. State carries over between the steps of a
 * test, so the order of the shots decides the outcome. A second fixture checks that incomplete
 * wiring logs a message and disables the component.
 */
#include "combat/enemies/special/zombie_boss_behaviour.h"

#include <gtest/gtest.h>

#include <memory>

#include "combat/animation/animation_layer.h"
#include "combat/animation/animation_map.h"
#include "combat/damage/health_pool.h"
#include "combat/enemies/special/boss_dialogue_handler.h"
#include "combat/enemies/special/boss_visual.h"
#include "combat/enemies/special/zombie_boss_armor_bar.h"
#include "combat/enemies/special/zombie_boss_armor_indicator.h"
#include "combat/enemies/special/zombie_dodge_animation_behaviour.h"
#include "combat/enemies/zombie_motor.h"
#include "combat/enemies/zombie_test_support.h"
#include "combat/enemies/zombie_time_scale.h"
#include "combat/enemies/zombie_visual.h"
#include "combat/weapons/bullet.h"
#include "combat/weapons/bullet_target.h"
#include "combat/weapons/bullet_test_support.h"
#include "core/config/identifiers.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/sprite_renderer.h"
#include "mission/encounters/combat_encounter.h"
#include "mission/session/time_service.h"
#include "scoring/coolshots/cool_shot_info.h"
#include "story/dialogue/gameplay_dialogue_service.h"

namespace Grimhollow::Gameplay::Enemies {
namespace {

using Damage::BodyPartType;
namespace Anims = Config::Identifiers::ZombieAnimations;
namespace Layers = Config::Identifiers::ZombieAnimationLayers;
namespace Callbacks = Config::Identifiers::AnimationCallbacks;

// These indices are passed to ChangeState, so they must match the order in which SetUp adds Idle
// and Chase to the state map.
constexpr int IDLE = 0;
constexpr int CHASE = ZombieBossBehaviour::CHASE_STATE_INDEX;

// The boss under its encounter: head, torso and hidden weak-point targets, the dodges, break and
// transformation in its first map, a gait in its second, its two bodies, a hidden health bar and
// the armour indicator with its three bars. Its hits start no cool shots of their own, so the
// test alone says when one runs. Bullets deal 20.
class ZombieBossBehaviourTest : public Testing::ZombieFixture {
  protected:
    void SetUp() override {
        ZombieFixture::SetUp();
        banter = std::make_unique<Grimhollow::Dialogue::GameplayDialogueService>();
        // The container is given a bare pointer to the service, so it has to be dropped before the
        // service is; TearDown keeps that order.
        container->Add(banter.get());
        firstMap = std::make_unique<Animation::AnimationMap>();
        secondMap = std::make_unique<Animation::AnimationMap>();
        for (const std::uint32_t id : {Anims::DODGE_RIGHT, Anims::DODGE_LEFT, Anims::DODGE_FAST_RIGHT,
                                       Anims::DODGE_FAST_LEFT, Anims::PUSHBACK, Anims::BOSS_TRANSFORM}) {
            // Each id gets a group of its own around a one-second clip, so a test can tell which
            // animation plays by comparing group pointers.
            groups[id] = content.Group(
                "Group", {Animation::Testing::AnimationContent::ClipData(content.Clip("Clip", 1.0f, false))});
            firstMap->mapData.push_back({id, groups[id]});
        }
        // The gait carries the name that boss->movementType gets below; the form change test reads
        // that name back from the motor.
        secondMap->mapData.push_back(
            {Anims::MOVEMENT, content.Group("Stride", {Testing::GaitData(content, "Stride")})});

        encounter = Smeltry::Trellin::Create("Encounter")->AddComponent<NavNodes::Actions::CombatEncounter>();
        // The encounter does not run by itself here. It serves as the boss's parent and brings the
        // boss on when ForceSpawn is called.
        encounter->SetEnabled(false);
        Testing::ZombieOptions options;
        options.type = ZombieType::Boss;
        // The order of these two entries gives them the indices that IDLE and CHASE stand for.
        options.map = [](AI::ZombieStateMap& map, ZombieRig&) {
            map.states.emplace_back().stateName = "Idle";
            map.states.emplace_back().stateName = "Chase";
        };
        z = Testing::MakeFullZombie("Boss", options);
        Smeltry::Trellin* root = z.rig->GetTrellin();
        // The rig stays inactive while components are added, so their Awake and OnEnable wait
        // until the fields are filled. The dodge component, for one, subscribes to zombieHealth in
        // OnEnable and would hear no damage if the field were still empty then.
        root->SetActive(false);
        // The boss needs an encounter above it in the hierarchy. Without one it logs
        // NO_ENCOUNTER_MESSAGE and disables itself, as the set-up test at the end shows.
        root->GetTransform()->SetParent(encounter->GetTransform());
        Smeltry::Trellin* model = Smeltry::Trellin::Create("Model", z.logic->GetTransform());
        auto* visual = model->AddComponent<ZombieVisual>();
        visual->animationMaps.emplace_back(firstMap.get());
        for (const BodyPartType part : {BodyPartType::Head, BodyPartType::Torso, BodyPartType::WeakPoint}) {
            Testing::AddPool(*z.health, part);
            BodyPartBulletTargets entry;
            entry.bodyPartType = part;
            Smeltry::Trellin* object = Smeltry::Trellin::Create("Target", model->GetTransform());
            entry.bulletTargets.emplace_back(object->AddComponent<Weapons::BulletTarget>());
            // Only the head gets a renderer, because its material is where the tests read the rim
            // power of the exposed armour.
            if (part == BodyPartType::Head) {
                headLook = object->AddComponent<Smeltry::Renderer>();
                entry.renderers.emplace_back(headLook);
            }
            if (part == BodyPartType::WeakPoint) {
                weakPoint = object;
                // The weak point starts hidden and must appear only when the transformation's
                // callback comes.
                object->SetActive(false);
            }
            visual->bodyPartBulletTargets.push_back(entry);
        }
        stage1 = Smeltry::Trellin::Create("Stage1", model->GetTransform());
        stage2 = Smeltry::Trellin::Create("Stage2", model->GetTransform());
        // The second body starts hidden; the transformation's callback swaps it with the first.
        stage2->SetActive(false);
        auto* bossVisual = model->AddComponent<BossVisual>();
        bossVisual->stage01Scenlet = stage1;
        bossVisual->stage02Scenlet = stage2;

        Smeltry::Trellin* logic = z.logic->GetTrellin();
        motor = logic->AddComponent<ZombieMotor>();
        dodge = logic->AddComponent<ZombieDodgeAnimationBehaviour>();
        dodge->zombieHealth = z.health;
        dodge->layer = Layers::ACTION_LAYER;
        // Nothing in SetUp hides this bar or the indicator's root, yet the first test expects to
        // find both hidden once the boss is in play.
        healthBar = Smeltry::Trellin::Create("HealthBar", logic->GetTransform());
        boss = logic->AddComponent<ZombieBossBehaviour>();
        boss->zombieHealth = z.health;
        boss->zombieDodgeAnimationBehaviour = dodge;
        boss->zombieMotor = motor;
        boss->zombieHealthBar = healthBar;
        boss->animationMap = secondMap.get();
        boss->movementType.name = "Stride";

        logic->AddComponent<BossDialogueHandler>()->dravikBehaviour = boss;

        Smeltry::Trellin* indicatorObject = Smeltry::Trellin::Create("Armour", logic->GetTransform());
        indicatorRoot = Smeltry::Trellin::Create("Bars", indicatorObject->GetTransform());
        // One bar stands for each break the boss needs. An indicator with no bars logs its bar
        // count message and switches itself off.
        for (int i = 0; i < ZombieBossBehaviour::REQUIRED_ARMOR_BREAKS; ++i) {
            Smeltry::Trellin* barObject = Smeltry::Trellin::Create("Bar", indicatorRoot->GetTransform());
            auto* bar = barObject->AddComponent<ZombieBossArmorBar>();
            bar->barFill = Smeltry::Trellin::Create("Fill", barObject->GetTransform())
                               ->AddComponent<Smeltry::SpriteRenderer>();
            bar->barChase = Smeltry::Trellin::Create("Chase", barObject->GetTransform())
                                ->AddComponent<Smeltry::SpriteRenderer>();
            bar->barFrame = Smeltry::Trellin::Create("Frame", barObject->GetTransform())
                                ->AddComponent<Smeltry::SpriteRenderer>();
            bars.push_back(bar);
        }
        indicator = indicatorObject->AddComponent<ZombieBossArmorIndicator>();
        indicator->bossBehaviour = boss;
        indicator->root = indicatorRoot->GetTransform();
        for (ZombieBossArmorBar* bar : bars) indicator->healthBars.emplace_back(bar);

        // Activation comes first, then a frame, then Inject, then the spawn. Inject matters to the
        // dodges: the dodge component subscribes to the cool shot events when injection completes,
        // and without that it would play the fast dodge even in a cool shot.
        root->SetActive(true);
        RunFrames(1);
        Inject();
        encounter->ForceSpawn(Group());
        RunFrames(1);
        z.rig->Data().CannotGenerateCss = true;
    }

    void TearDown() override {
        // Users go before what they use: the maps hold groups made by content, and the container
        // points at banter. The base fixture is torn down last.
        bullets.Release();
        firstMap.reset();
        secondMap.reset();
        content.Release();
        container.reset();
        banter.reset();
        ZombieFixture::TearDown();
    }

    // Wraps the rig that SetUp has already built in a group of one spawn, the form in which
    // ForceSpawn takes it.
    std::shared_ptr<NavNodes::Actions::CombatEncounter::ZombieSpawnGroup> Group() {
        auto group = std::make_shared<NavNodes::Actions::CombatEncounter::ZombieSpawnGroup>();
        auto spawn = std::make_shared<NavNodes::Actions::CombatEncounter::ZombieSpawn>();
        spawn->zombieRig = z.rig;
        group->spawns.push_back(spawn);
        return group;
    }

    // Fires one bullet and gives it directly to every receiver of the part's first target, with an
    // empty raycast hit. No aiming or collision is involved, so the outcome depends only on the
    // part and on the boss's state. The counter gives each bullet a detonation number of its own.
    void Hit(BodyPartType part) {
        Weapons::Bullet* bullet = bullets.Fire(Config::GunStats(20.0f, 0.0f, 0.0f), ++detonation);
        // The lookup throws if SetUp made no target for the part; Head, Torso and WeakPoint are
        // the ones it knows.
        const Weapons::BulletTarget* target = z.logic->Visual()->BulletTargetLookUp().at(part).front().Get();
        for (const auto& receiver : target->Receivers()) {
            if (Weapons::IBulletHitReceiver* r = receiver.Get())
                r->HandleBulletHit(bullet, Smeltry::RaycastHit{});
        }
    }
    // Raises the service's event without running a real cool shot, so the cool shot lasts exactly
    // until the test calls EndCoolShot.
    void StartCoolShot(Config::CoolShotType type = Config::CoolShotType::Gun) {
        CoolShots::CoolShotInfo info;
        info.CssType = type;
        coolShots->OnCssTriggered.Invoke(info);
    }
    void EndCoolShot() { coolShots->OnCssFinish.Invoke(false); }
    // Exposes the armour with a dodge in a gun cool shot and breaks it with a head shot.
    void BreakArmor() {
        // The boss must be chasing, or the torso shot is not dodged and exposes nothing. The cool
        // shot has to start before that shot, and it ends here so that the next call begins with
        // covered armour.
        StartCoolShot();
        Hit(BodyPartType::Torso);
        Hit(BodyPartType::Head);
        EndCoolShot();
    }
    float Health() const { return z.rig->Data().CurrentHealth(); }
    // Gives what the action layer plays at this moment, to be compared with an entry of groups.
    Animation::AnimationGroup* Playing() {
        return z.animation->FindLayer(Layers::ACTION_LAYER)->CurrentAnimationGroup();
    }

    std::unique_ptr<Grimhollow::Dialogue::GameplayDialogueService> banter;
    Animation::Testing::AnimationContent content;
    std::unique_ptr<Animation::AnimationMap> firstMap;
    std::unique_ptr<Animation::AnimationMap> secondMap;
    std::map<std::uint32_t, Animation::AnimationGroup*> groups;
    NavNodes::Actions::CombatEncounter* encounter = nullptr;
    Testing::Zombie z;
    Smeltry::Renderer* headLook = nullptr;
    Smeltry::Trellin* weakPoint = nullptr;
    Smeltry::Trellin* stage1 = nullptr;
    Smeltry::Trellin* stage2 = nullptr;
    Smeltry::Trellin* healthBar = nullptr;
    ZombieMotor* motor = nullptr;
    ZombieDodgeAnimationBehaviour* dodge = nullptr;
    ZombieBossBehaviour* boss = nullptr;
    Smeltry::Trellin* indicatorRoot = nullptr;
    std::vector<ZombieBossArmorBar*> bars;
    ZombieBossArmorIndicator* indicator = nullptr;
    Weapons::Testing::TestBullets bullets;
    // Raised before each shot, so the first bullet carries 1 and no two bullets of a test share a
    // number.
    std::uint32_t detonation = 0;
};

TEST_F(ZombieBossBehaviourTest, TheChasingBossDodgesEveryShotWithoutACoolShot) {
    EXPECT_FALSE(healthBar->ActiveSelf());
    EXPECT_FALSE(indicatorRoot->ActiveSelf()) << "the armour shows only when hit";
    z.controller->ChangeState(CHASE);
    int dodges = 0;
    // The subscription is declared after the counter it captures by reference, so it is destroyed
    // first.
    const Smeltry::Subscription heard = boss->OnDodged.Add([&dodges] { ++dodges; });
    // The middle shot goes to the head to show that, without a cool shot, even a head shot is
    // dodged and costs neither health nor armour.
    for (int i = 0; i < 3; ++i) Hit(i == 1 ? BodyPartType::Head : BodyPartType::Torso);
    EXPECT_EQ(dodges, 3);
    EXPECT_FLOAT_EQ(Health(), 100.0f);
    EXPECT_EQ(boss->CurrentArmorHitPoints(), ZombieBossBehaviour::ARMOR_MAX_HITS);
    // The first dodge goes right and the side alternates from there, so the third is right again.
    // It is the fast one because no cool shot runs.
    EXPECT_EQ(dodge->CurrentDodge(), Anims::DODGE_FAST_RIGHT) << "right, left, right";

    z.controller->ChangeState(IDLE);
    Hit(BodyPartType::Torso);
    EXPECT_LT(Health(), 100.0f) << "it dodges only while it chases";
}

TEST_F(ZombieBossBehaviourTest, ADodgeInAGunCoolShotExposesTheArmourToTheFollowingShots) {
    z.controller->ChangeState(CHASE);
    StartCoolShot();
    Hit(BodyPartType::Torso);
    EXPECT_EQ(dodge->CurrentDodge(), Anims::DODGE_RIGHT) << "the slow dodge, in the cool shot";
    EXPECT_TRUE(boss->IsArmorExposed());
    EXPECT_EQ(boss->CurrentArmorHitPoints(), 15) << "the dodged shot itself takes nothing";
    EXPECT_FLOAT_EQ(Health(), 100.0f);
    // Eight frames are 0.11 s, by which time the rim power must have reached its full 2.
    RunFrames(8);
    EXPECT_NEAR(headLook->material().GetFloat(ZombieBossBehaviour::RIM_POWER_PROPERTY), 2.0f, 1e-4f)
        << "the head glows";

    Hit(BodyPartType::Torso);
    // A body shot takes one point of the 15, which leaves bar 0 at 14/15, about 0.93.
    EXPECT_EQ(boss->CurrentArmorHitPoints(), 14);
    EXPECT_LT(Health(), 100.0f) << "exposed, it takes the hit";
    EXPECT_TRUE(indicatorRoot->ActiveSelf());
    EXPECT_FLOAT_EQ(bars[0]->Progress(), 14.0f / 15.0f);

    // A cool shot that ends before the armour breaks leaves it as it is, and covered.
    EndCoolShot();
    EXPECT_FALSE(boss->IsArmorExposed());
    // The end of the cool shot undoes the exposure completely: the boss dodges again and the glow
    // is gone, while the lost point stays lost.
    EXPECT_TRUE(z.rig->Data().IsDodging);
    EXPECT_EQ(headLook->material().GetFloat(ZombieBossBehaviour::RIM_POWER_PROPERTY), 0.0f);
    Hit(BodyPartType::Head);
    EXPECT_EQ(boss->CurrentArmorHitPoints(), 14) << "dodged again";

    // A Style cool shot has to expose the armour just as a Gun one does. The torso shot is dodged
    // and exposes it; the head shot then takes all 14 remaining points at once.
    StartCoolShot(Config::CoolShotType::Style);
    Hit(BodyPartType::Torso);
    Hit(BodyPartType::Head);
    EXPECT_EQ(boss->TimesArmorBroken(), 1) << "a head shot takes all that is left";
    EXPECT_EQ(boss->CurrentArmorHitPoints(), 15) << "the next armour";
    EXPECT_EQ(Playing(), groups[Anims::PUSHBACK]);
    EXPECT_FALSE(boss->IsArmorExposed()) << "the next armour needs a new dodge";
    // Bar 0 belongs to the broken armour and stays empty, although the boss's own count is back at
    // 15 for the next one.
    EXPECT_FLOAT_EQ(bars[0]->Progress(), 0.0f);

    RunFrames(90);  // 1.25 s: its second of waiting and the start of its fold
    EXPECT_TRUE(indicatorRoot->ActiveSelf());
    // That makes 110 frames, or 1.53 s, since the head shot.
    RunFrames(20);
    EXPECT_FALSE(indicatorRoot->ActiveSelf()) << "folded away a moment after the last hit";
}

TEST_F(ZombieBossBehaviourTest,
       TheThirdBreakChangesItsFormAtThreeQuartersOfTheBreakAndTheSecondFormNeverDodges) {
    int formChanges = 0;
    const Smeltry::Subscription heard = boss->OnFormChanged.Add([&formChanges] { ++formChanges; });
    z.controller->ChangeState(CHASE);
    // Two breaks leave the boss in its first form; the count is checked before the third so that a
    // failure points at the right break.
    BreakArmor();
    BreakArmor();
    ASSERT_EQ(boss->TimesArmorBroken(), 2);
    BreakArmor();
    EXPECT_EQ(boss->TimesArmorBroken(), 3);
    EXPECT_EQ(boss->CurrentArmorHitPoints(), 0) << "no fourth armour";
    EXPECT_EQ(formChanges, 0);
    RunFrames(50);  // 0.7 s of the one-second break
    EXPECT_EQ(formChanges, 0);
    // The frames now add up to 58, or 0.81 s. Three quarters of the one-second break fall at frame
    // 54, so the change lies between the two checks.
    RunFrames(8);
    ASSERT_EQ(formChanges, 1);
    EXPECT_EQ(Playing(), groups[Anims::BOSS_TRANSFORM]);
    // The boss and dodge components are both switched off and IsDodging is cleared, which is what
    // keeps the second form in reach of shots.
    EXPECT_FALSE(boss->Enabled());
    EXPECT_FALSE(dodge->Enabled());
    EXPECT_FALSE(z.rig->Data().IsDodging);
    EXPECT_EQ(z.rig->AnimationMap(), secondMap.get());
    EXPECT_FLOAT_EQ(z.clock->CssEfficiencyMultiplier(), 0.5f);
    // The motor shows its new gait only after another frame, so it is not checked together with
    // the rest.
    RunFrames(1);
    EXPECT_EQ(motor->CurrentMovementType().name, "Stride");

    // The test raises the transformation's callback by hand instead of waiting for the clip. The
    // new body, the weak point and the health bar depend on this callback, not on OnFormChanged.
    z.animation->RegisterCallback(Callbacks::BOSS_TRANSFORM).Invoke(Animation::AnimationEvent{});
    EXPECT_TRUE(weakPoint->ActiveSelf());
    EXPECT_TRUE(healthBar->ActiveSelf());
    EXPECT_FALSE(stage1->ActiveSelf());
    EXPECT_TRUE(stage2->ActiveSelf());

    // Its second form's AI may chase again: it stays in reach.
    z.controller->ChangeState(IDLE);
    z.controller->ChangeState(CHASE);
    EXPECT_FALSE(z.rig->Data().IsDodging);
    StartCoolShot();
    EndCoolShot();
    EXPECT_FALSE(z.rig->Data().IsDodging) << "nor does a cool shot's end make it dodge";
    // Health is read just before the shot, so whatever the three breaks have cost does not count
    // in the difference.
    const float before = Health();
    Hit(BodyPartType::Torso);
    EXPECT_FLOAT_EQ(before - Health(), 5.0f) << "a quarter of the torso's 20";
}

// The glow must run on the player's clock. Forty frames are 0.56 s of real time, which is 0.11 s
// at the player's 0.2 but only 0.028 s at the world's 0.05, so a glow on the world's clock would
// still be far from 2.
TEST_F(ZombieBossBehaviourTest, TheHeadLightsUpAtThePlayersPaceWhileTheWorldIsSlowed) {
    // The slow motion of a cool shot: the world at 0.05, the player at 0.2.
    struct SlowMotion {
        SlowMotion() { time.TransitionToTimeScale(0.05f, 0.0f); }
        // A failed ASSERT returns from the test at once, and a destructor still runs then, so the
        // clean-up does not depend on the test passing.
        ~SlowMotion() { time.HandleDependenciesDestroyed(); }
        TimeService time;
    } slowMotion;
    ASSERT_FLOAT_EQ(TimeService::CurrentPlayerTimeScale(), 0.2f);
    z.controller->ChangeState(CHASE);
    StartCoolShot();
    Hit(BodyPartType::Torso);
    ASSERT_TRUE(boss->IsArmorExposed());
    RunFrames(40);  // 0.11 s of the player's time, under 0.03 s of the world's
    EXPECT_NEAR(headLook->material().GetFloat(ZombieBossBehaviour::RIM_POWER_PROPERTY), 2.0f, 1e-4f);
}

TEST_F(ZombieBossBehaviourTest, ABlastOnTheExposedArmourCountsAsABodyHit) {
    z.controller->ChangeState(CHASE);
    StartCoolShot();
    Hit(BodyPartType::Torso);
    // The blast names no body part, yet it takes one point from 15 to 14, like a torso shot.
    Damage::ExplosionImpactInfo blast;
    z.health->ReceiveExplosion(blast);
    EXPECT_EQ(boss->CurrentArmorHitPoints(), 14);
}

// The whole list is compared, so a line too many or out of order fails as well. One dodge comes
// first, each BreakArmor adds the same three events, and the form change and the death close the
// list: 1 + 9 + 2 = 12.
TEST_F(ZombieBossBehaviourTest, TheBanterFollowsTheFight) {
    using Grimhollow::Dialogue::DialoguePoolId;
    z.controller->ChangeState(CHASE);
    Hit(BodyPartType::Torso);
    EXPECT_EQ(banter->ReportedEvents(), std::vector<DialoguePoolId>{DialoguePoolId::DravikDodged})
        << "a dodged shot is no damage to speak of";
    BreakArmor();
    BreakArmor();
    BreakArmor();
    // Sixty frames are 0.83 s, enough to pass three quarters of the last break, so the form change
    // is reported before the kill.
    RunFrames(60);
    z.health->ForceKill();
    const std::vector<DialoguePoolId> expected = {
        DialoguePoolId::DravikDodged, DialoguePoolId::DravikDodged,     DialoguePoolId::DravikHeartShot,
        DialoguePoolId::DravikHitCss, DialoguePoolId::DravikDodged,     DialoguePoolId::DravikHeartShot,
        DialoguePoolId::DravikHitCss, DialoguePoolId::DravikDodged,     DialoguePoolId::DravikHeartShot,
        DialoguePoolId::DravikHitCss, DialoguePoolId::DravikFormChange, DialoguePoolId::DravikKilled};
    EXPECT_EQ(banter->ReportedEvents(), expected);
}

// The set-up faults a designer can make stop the component with its message.
class ZombieBossSetUpTest : public Testing::ZombieFixture {};

// The rig has no encounter above it and the indicator gets no bars. Each fault must be logged and
// must disable its own component.
TEST_F(ZombieBossSetUpTest, ABossOutsideAnEncounterOrAnIndicatorWithoutThreeBarsSaysSo) {
    Testing::Zombie z = Testing::MakeFullZombie("Boss");
    // The rig is inactive while the components go on, so their checks run only when BringIntoPlay
    // activates it, with bossBehaviour already set.
    z.rig->GetTrellin()->SetActive(false);
    auto* boss = z.logic->GetTrellin()->AddComponent<ZombieBossBehaviour>();
    auto* indicator =
        Smeltry::Trellin::Create("Armour", z.logic->GetTransform())->AddComponent<ZombieBossArmorIndicator>();
    indicator->bossBehaviour = boss;
    BringIntoPlay(z);
    RunFrames(1);
    EXPECT_TRUE(log.Contains(ZombieBossBehaviour::NO_ENCOUNTER_MESSAGE));
    EXPECT_TRUE(log.Contains(ZombieBossArmorIndicator::WRONG_BAR_COUNT_MESSAGE));
    EXPECT_FALSE(boss->Enabled());
    EXPECT_FALSE(indicator->Enabled());
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Enemies
