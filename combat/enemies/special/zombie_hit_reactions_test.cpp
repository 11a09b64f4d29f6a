/*
 * Checks how a zombie's components answer hits, callbacks and enables, with bullets sent through
 * the receivers of a body part's bullet target. One fixture builds a walker with the components on
 * its logic object and gives each animation ID a group of its own. A test sets flags in the rig's
 * Data(), calls Hit and compares the group playing on a layer, while cool shots and animation
 * callbacks are raised by invoking their events directly. The push-back and dodge suites are
 * aliases of the same fixture, so a change to its setup reaches them too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "combat/animation/animation_map.h"
#include "combat/damage/body_part.h"
#include "combat/damage/health_pool.h"
#include "combat/damage/i_damage_dealer.h"
#include "combat/enemies/special/zombie_dodge_animation_behaviour.h"
#include "combat/enemies/special/zombie_downed_state_receiver.h"
#include "combat/enemies/special/zombie_hit_reaction_behaviour.h"
#include "combat/enemies/special/zombie_knockdown_behaviour.h"
#include "combat/enemies/special/zombie_pushback_behaviour.h"
#include "combat/enemies/special/zombie_set_down_state_on_enable.h"
#include "combat/enemies/special/zombie_slow_behaviour.h"
#include "combat/enemies/zombie_motor.h"
#include "combat/enemies/zombie_test_support.h"
#include "combat/enemies/zombie_visual.h"
#include "combat/weapons/bullet.h"
#include "combat/weapons/bullet_target.h"
#include "combat/weapons/bullet_test_support.h"
#include "core/config/identifiers.h"
#include "engine/animation/mixer_state.h"
#include "engine/math/quaternion.h"
#include "engine/object/exceptions.h"
#include "engine/physics/raycast_hit.h"
#include "scoring/coolshots/cool_shot_info.h"

namespace Grimhollow::Gameplay::Enemies {
namespace {

using Damage::BodyPartType;
namespace Anims = Config::Identifiers::ZombieAnimations;
namespace Layers = Config::Identifiers::ZombieAnimationLayers;
namespace Callbacks = Config::Identifiers::AnimationCallbacks;

// The fixture's knockdown animation. Its ID must differ from the push-back and dodge IDs, which
// share the action layer and are told apart only by the group that plays.
constexpr std::uint32_t KNOCKDOWN = Anims::STUN;

// A walker with head, torso and left-leg pools behind bullet targets, the reactions of those parts
// in its map, and every hit-reaction component: flinches on the additive layer, the knockdown,
// push-back and dodges on the action layer.
class ZombieHitReactionTest : public Testing::ZombieFixture {
  protected:
    void SetUp() override {
        ZombieFixture::SetUp();
        map = std::make_unique<Animation::AnimationMap>();
        for (const std::uint32_t id :
             {Anims::HIT_REACTION_HEAD, Anims::HIT_REACTION_TORSO, Anims::HIT_REACTION_LEFT_LEG, KNOCKDOWN,
              Anims::PUSHBACK, Anims::DODGE_RIGHT, Anims::DODGE_LEFT, Anims::DODGE_FAST_RIGHT,
              Anims::DODGE_FAST_LEFT}) {
            // A separate group per ID lets a pointer comparison with Playing() show which
            // animation was chosen, although the clips are alike.
            Animation::AnimationGroup* group = content.Group(
                "Group", {Animation::Testing::AnimationContent::ClipData(content.Clip("Clip", 1.0f, false))});
            map->mapData.push_back({id, group});
            groups[id] = group;
        }
        z = Testing::MakeFullZombie("Walker");
        Smeltry::Trellin* root = z.rig->GetTrellin();
        // AddComponent comes before the lines that set a component's layer, animation type and
        // references, so the root stays inactive until those are complete.
        root->SetActive(false);
        Smeltry::Trellin* model = Smeltry::Trellin::Create("Model", z.logic->GetTransform());
        auto* visual = model->AddComponent<ZombieVisual>();
        visual->animationMaps.emplace_back(map.get());
        // Each of these parts gets a pool and one bullet target. Hit works only for a part listed
        // here, and a new part also needs its reaction in the map above.
        for (const BodyPartType part : {BodyPartType::Head, BodyPartType::Torso, BodyPartType::LeftLeg}) {
            Damage::HealthPool pool;
            Damage::BodyPart bodyPart;
            bodyPart.bodyPartType = part;
            pool.bodyParts.push_back(std::move(bodyPart));
            z.health->healthPools.push_back(std::move(pool));
            BodyPartBulletTargets entry;
            entry.bodyPartType = part;
            entry.bulletTargets.emplace_back(Smeltry::Trellin::Create("Target", model->GetTransform())
                                                 ->AddComponent<Weapons::BulletTarget>());
            visual->bodyPartBulletTargets.push_back(entry);
        }
        Smeltry::Trellin* logic = z.logic->GetTrellin();
        reaction = logic->AddComponent<ZombieHitReactionBehaviour>();
        reaction->layer = Layers::UPPER_BODY_ADDITIVE_LAYER;
        knockdown = logic->AddComponent<ZombieKnockdownBehaviour>();
        knockdown->layer = Layers::ACTION_LAYER;
        knockdown->animationType = KNOCKDOWN;
        motor = logic->AddComponent<ZombieMotor>();
        slow = logic->AddComponent<ZombieSlowBehaviour>();
        slow->zombieMotor = motor;
        downed = logic->AddComponent<ZombieDownedStateReceiver>();
        pushback = logic->AddComponent<ZombiePushbackBehaviour>();
        pushback->layer = Layers::ACTION_LAYER;
        pushback->animationType = Anims::PUSHBACK;
        dodge = logic->AddComponent<ZombieDodgeAnimationBehaviour>();
        dodge->zombieHealth = z.health;
        dodge->layer = Layers::ACTION_LAYER;
        dodgeParticle = Smeltry::Trellin::Create("DodgeDust", z.logic->GetTransform())
                            ->AddComponent<Smeltry::ParticleSystem>();
        dodgeParticle->playOnAwake = false;
        dodge->particleSystem = dodgeParticle;
        dodged = dodge->OnDodgeAnimationPlayed.Add([this] { ++dodges; });
        root->SetActive(true);
        RunFrames(1);
        Inject();
        // Brought on as an encounter does; its parts start on the next frame.
        z.rig->SetActive();
        z.rig->Activate();
        RunFrames(1);
    }

    void TearDown() override {
        // The counting lambda captures this fixture and the map points at groups made by content,
        // so the handle is dropped first and the map goes before content is released.
        dodged = {};
        bullets.Release();
        map.reset();
        content.Release();
        ZombieFixture::TearDown();
    }

    // A bullet of a gun dealing 1 (criticals 200 %) through the part's target, as its flight
    // delivers it.
    void Hit(BodyPartType part, float criticalChance = 0.0f,
             Config::CoolShotAbility abilities = Config::CoolShotAbility::None,
             const Smeltry::RaycastHit& cast = {}) {
        // Each call takes a new detonation ID, 1 for the first hit of a test, so two hits count as
        // two shots and not as pellets of one shell. A chance of 0 gives an ordinary hit, 100 a
        // critical one.
        Weapons::Bullet* bullet =
            bullets.Fire(Config::GunStats(1.0f, 200.0f, criticalChance), ++detonation, abilities);
        const Weapons::BulletTarget* target = z.logic->Visual()->BulletTargetLookUp().at(part).front().Get();
        for (const auto& receiver : target->Receivers()) {
            if (Weapons::IBulletHitReceiver* r = receiver.Get()) r->HandleBulletHit(bullet, cast);
        }
    }

    // A cool shot of `type` as the service announces it.
    void StartCoolShot(Config::CoolShotType type) {
        CoolShots::CoolShotInfo info;
        info.CssType = type;
        coolShots->OnCssTriggered.Invoke(info);
    }

    Animation::AnimationGroup* Playing(std::uint32_t layer) {
        return z.animation->FindLayer(layer)->CurrentAnimationGroup();
    }

    Animation::Testing::AnimationContent content;
    std::unique_ptr<Animation::AnimationMap> map;
    // The group registered for each ID in SetUp. Indexing with an ID left out there inserts a null
    // group, and comparing with it proves nothing.
    std::map<std::uint32_t, Animation::AnimationGroup*> groups;
    Testing::Zombie z;
    ZombieHitReactionBehaviour* reaction = nullptr;
    ZombieKnockdownBehaviour* knockdown = nullptr;
    ZombieMotor* motor = nullptr;
    ZombieSlowBehaviour* slow = nullptr;
    ZombieDownedStateReceiver* downed = nullptr;
    ZombiePushbackBehaviour* pushback = nullptr;
    ZombieDodgeAnimationBehaviour* dodge = nullptr;
    Smeltry::ParticleSystem* dodgeParticle = nullptr;
    Smeltry::Subscription dodged;
    int dodges = 0;
    Weapons::Testing::TestBullets bullets;
    std::uint32_t detonation = 0;
};

// The mapping is static, so no hit is needed. The weak point is a valid part that gives an empty
// optional, while 99 matches no case, leaves the switch and must throw.
TEST_F(ZombieHitReactionTest, EachPartMapsToItsReactionAndTheWeakPointToNone) {
    struct Case {
        BodyPartType part;
        std::optional<std::uint32_t> animation;
    };
    const Case cases[] = {
        {BodyPartType::Head, Anims::HIT_REACTION_HEAD},
        {BodyPartType::Torso, Anims::HIT_REACTION_TORSO},
        {BodyPartType::RightArm, Anims::HIT_REACTION_RIGHT_ARM},
        {BodyPartType::LeftArm, Anims::HIT_REACTION_LEFT_ARM},
        {BodyPartType::RightLeg, Anims::HIT_REACTION_RIGHT_LEG},
        {BodyPartType::LeftLeg, Anims::HIT_REACTION_LEFT_LEG},
        {BodyPartType::WeakPoint, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZombieHitReactionBehaviour::GetAnimationType(c.part), c.animation)
            << static_cast<int>(c.part);
    EXPECT_THROW((void)ZombieHitReactionBehaviour::GetAnimationType(static_cast<BodyPartType>(99)),
                 Smeltry::ArgumentOutOfRangeException);
}

TEST_F(ZombieHitReactionTest, ABulletFlinchesTheHitPartAndOtherDamageDoesNot) {
    Hit(BodyPartType::LeftLeg);
    EXPECT_EQ(Playing(Layers::UPPER_BODY_ADDITIVE_LAYER), groups[Anims::HIT_REACTION_LEFT_LEG]);
    Hit(BodyPartType::Torso);
    EXPECT_EQ(Playing(Layers::UPPER_BODY_ADDITIVE_LAYER), groups[Anims::HIT_REACTION_TORSO]);

    // This hit goes to the head without a bullet. Had it flinched, the head's group would have
    // replaced the torso's on the layer.
    const Testing::FixedDamage dealer(10.0f);
    z.health->TakeDamage(BodyPartType::Head, dealer);
    EXPECT_EQ(Playing(Layers::UPPER_BODY_ADDITIVE_LAYER), groups[Anims::HIT_REACTION_TORSO])
        << "damage without a bullet has a part but never flinches";
}

// A reaction laid out as a directional mixer takes the shot's travel across the ground, seen from
// the zombie: a shot along the world's +Z at a walker turned to face +X comes in from its right.
TEST_F(ZombieHitReactionTest, ADirectionalReactionTakesTheShotsDirectionInTheZombiesOwnFrame) {
    Smeltry::AnimationClip* clip = content.Clip("Lean", 1.0f, false);
    Animation::AnimationData lean;
    lean.transitionType = Animation::AnimationType::DirectionalMixer;
    for (const glm::vec2 at : {glm::vec2{1.0f, 0.0f}, glm::vec2{-1.0f, 0.0f}, glm::vec2{0.0f, 1.0f}})
        lean.directionalMixerTransition.AddChild(clip, at);
    lean.transition.SetClip(clip);
    // With a directional mixer in the torso's group, PlayAnimation returns a state that the
    // reaction can steer; with the plain clip from SetUp its cast would give null.
    groups[Anims::HIT_REACTION_TORSO]->animationData = {lean};
    // After a yaw of 90 degrees the walker's forward is the world's +X and its right the world's
    // -Z. Travel along (0, 0, 1) becomes (-1, 0, 0) in its own frame, so the parameter expected
    // below is (-1, 0).
    z.rig->GetTransform()->SetRotation(Smeltry::Quaternion::Euler(0.0f, 90.0f, 0.0f));

    Hit(BodyPartType::Torso);
    auto* mixer = dynamic_cast<Smeltry::DirectionalMixerState*>(
        z.animation->FindLayer(Layers::UPPER_BODY_ADDITIVE_LAYER)->TorvelState());
    ASSERT_NE(mixer, nullptr);
    EXPECT_NEAR(mixer->Parameter().x, -1.0f, 1e-5f);
    EXPECT_NEAR(mixer->Parameter().y, 0.0f, 1e-5f);
}

TEST_F(ZombieHitReactionTest, OnlyAHeadShotOnAStunnedZombieKnocksItDown) {
    struct Case {
        bool stunned;
        BodyPartType part;
        bool knockedDown;
    };
    // The first two cases each lack one condition, the stun or the head. The knockdown comes last,
    // as its group would still be the action layer's current one when the others are checked.
    const Case cases[] = {
        {false, BodyPartType::Head, false},
        {true, BodyPartType::Torso, false},
        {true, BodyPartType::Head, true},
    };
    for (const Case& c : cases) {
        z.rig->Data().IsStunned = c.stunned;
        Hit(c.part);
        EXPECT_EQ(Playing(Layers::ACTION_LAYER) == groups[KNOCKDOWN], c.knockedDown)
            << "stunned " << c.stunned << ", part " << static_cast<int>(c.part);
    }
    EXPECT_EQ(Playing(Layers::UPPER_BODY_ADDITIVE_LAYER), groups[Anims::HIT_REACTION_HEAD])
        << "the knockdown comes on top of the flinch";

    // Set by hand because the head shot only starts the animation and leaves the flag alone.
    // Raising the callback then runs the handler that clears it.
    z.rig->Data().IsKnockedDown = true;
    z.animation->RegisterCallback(Callbacks::KNOCK_DOWN_ANIMATION_CALLBACK)
        .Invoke(Animation::AnimationEvent{});
    EXPECT_FALSE(z.rig->Data().IsKnockedDown) << "the knockdown's callback lets it up";
}

TEST_F(ZombieHitReactionTest, CriticalHitsRestartOneSlowDownInsteadOfStacking) {
    Hit(BodyPartType::Torso);
    EXPECT_EQ(slow->SlowIndex(), -1) << "an ordinary hit does not slow";
    EXPECT_FLOAT_EQ(motor->GetZombieSpeedModifierResult(), 1.0f);

    Hit(BodyPartType::Torso, 100.0f);
    // An index of -1 means that no slow-down is running. Getting the same index after the second
    // critical hit shows one modifier restarted; a second one would multiply 0.5 by 0.5.
    const int index = slow->SlowIndex();
    EXPECT_NE(index, -1);
    RunFrames(18);  // 0.3 s at 60 frames a second
    Hit(BodyPartType::Torso, 100.0f);
    EXPECT_EQ(slow->SlowIndex(), index);
    EXPECT_FLOAT_EQ(motor->GetZombieSpeedModifierResult(), 0.5f) << "restarted at full strength, not 0.25";
}

TEST_F(ZombieHitReactionTest, TheDownedFlagFollowsItsCallbacksAndEachEnable) {
    // RegisterCallback gives back the event of an ID, so invoking it here reaches the handlers
    // that the components added to it.
    z.animation->RegisterCallback(Callbacks::SET_DOWN_TRUE).Invoke(Animation::AnimationEvent{});
    EXPECT_TRUE(z.rig->Data().IsKnockedDown);
    EXPECT_TRUE(z.rig->Data().IsDowned());
    z.animation->RegisterCallback(Callbacks::SET_DOWN_FALSE).Invoke(Animation::AnimationEvent{});
    EXPECT_FALSE(z.rig->Data().IsKnockedDown);

    auto* lying = Smeltry::Trellin::Create("Lying", z.logic->GetTransform())
                      ->AddComponent<ZombieSetDownStateOnEnable>();
    EXPECT_TRUE(z.rig->Data().IsKnockedDown);
    // Cleared by hand, so that only the enable two lines below can raise the flag again.
    z.rig->Data().IsKnockedDown = false;
    lying->SetEnabled(false);
    lying->SetEnabled(true);
    EXPECT_TRUE(z.rig->Data().IsKnockedDown) << "laid down again on every enable";
}

using ZombiePushbackBehaviourTest = ZombieHitReactionTest;

// CoolShotAbility::Shattered marks the shotgun here. Either condition alone must do nothing; both
// together push back.
TEST_F(ZombiePushbackBehaviourTest, OnlyAShotgunsCriticalHitOnALivePartPushesBack) {
    struct Case {
        const char* what;
        float criticalChance;
        Config::CoolShotAbility abilities;
        bool pushedBack;
    };
    // The push-back, once played, stays the action layer's group: the one case that plays it is last.
    const Case cases[] = {
        {"a shotgun's ordinary hit", 0.0f, Config::CoolShotAbility::Shattered, false},
        {"another gun's critical hit", 100.0f, Config::CoolShotAbility::None, false},
        {"a shotgun's critical hit", 100.0f, Config::CoolShotAbility::Shattered, true},
    };
    for (const Case& c : cases) {
        Hit(BodyPartType::Torso, c.criticalChance, c.abilities);
        EXPECT_EQ(Playing(Layers::ACTION_LAYER) == groups[Anims::PUSHBACK], c.pushedBack) << c.what;
    }
}

TEST_F(ZombiePushbackBehaviourTest, ARequestPushesBackWhateverHitTheZombie) {
    pushback->RequestPushBack();
    EXPECT_EQ(Playing(Layers::ACTION_LAYER), groups[Anims::PUSHBACK]);
}

using ZombieDodgeAnimationBehaviourTest = ZombieHitReactionTest;

TEST_F(ZombieDodgeAnimationBehaviourTest, DodgesAlternateFromTheRightAndSlowDownInAGunCoolShot) {
    Hit(BodyPartType::Torso);
    EXPECT_EQ(dodges, 0) << "a zombie that is not dodging takes the hit";

    z.rig->Data().IsDodging = true;
    struct Step {
        const char* what;
        std::optional<Config::CoolShotType> coolShot;  // started before the hit; none ends any
        std::uint32_t dodge;
        bool particle;
    };
    // The side keeps alternating when the speed changes: the third dodge goes fast to the right,
    // so the first slow one goes left. A danger slow motion gets the fast dodge and the particle,
    // as if there were no cool shot.
    const Step steps[] = {
        {"first", std::nullopt, Anims::DODGE_FAST_RIGHT, true},
        {"second", std::nullopt, Anims::DODGE_FAST_LEFT, true},
        {"third", std::nullopt, Anims::DODGE_FAST_RIGHT, true},
        {"in a gun cool shot", Config::CoolShotType::Gun, Anims::DODGE_LEFT, false},
        {"still in it", Config::CoolShotType::Gun, Anims::DODGE_RIGHT, false},
        {"in a danger slow motion", Config::CoolShotType::Danger, Anims::DODGE_FAST_LEFT, true},
        {"in a style cool shot", Config::CoolShotType::Style, Anims::DODGE_RIGHT, false},
    };
    int expected = 0;
    for (const Step& s : steps) {
        // The cool shot of the step before is ended first, so only this step's type is active at
        // the hit. Stopping the particle likewise makes isPlaying() speak for this hit alone.
        coolShots->OnCssFinish.Invoke(false);
        if (s.coolShot) StartCoolShot(*s.coolShot);
        dodgeParticle->Stop();
        Hit(BodyPartType::Torso);
        EXPECT_EQ(dodge->CurrentDodge(), s.dodge) << s.what;
        EXPECT_EQ(Playing(Layers::ACTION_LAYER), groups[s.dodge]) << s.what;
        EXPECT_EQ(dodgeParticle->isPlaying(), s.particle) << s.what;
        EXPECT_EQ(dodges, ++expected) << s.what;
    }
}

TEST_F(ZombieDodgeAnimationBehaviourTest, EachHitIsDodgedOnceHoweverOftenItIsEnabledAndNeverWhileDisabled) {
    z.rig->Data().IsDodging = true;
    dodge->SetEnabled(false);
    Hit(BodyPartType::Torso);
    EXPECT_EQ(dodges, 0);
    // A subscription left over from the first enable would answer the hit twice, to the right and
    // then to the left: two dodges, ending on the left. One dodge to the right rules that out.
    dodge->SetEnabled(true);
    dodge->SetEnabled(false);
    dodge->SetEnabled(true);
    Hit(BodyPartType::Torso);
    EXPECT_EQ(dodges, 1);
    EXPECT_EQ(dodge->CurrentDodge(), Anims::DODGE_FAST_RIGHT) << "one dodge, not a right and a left";
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Enemies
