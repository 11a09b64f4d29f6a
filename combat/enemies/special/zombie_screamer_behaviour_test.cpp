/*
 * Runs a screamer assembled in code through its scream list and checks what it plays, announces,
 * spawns and shows on its gauge. Build wires and activates everything, then each test moves time
 * on in whole frames and fires the scream's start and end callbacks by hand. The start and stop
 * events are recorded in two vectors, so a test can tell a completed scream (true) from an
 * interrupted one (false). A scream passes through three stages: its delay, a held playback state,
 * and then either its end callback or a head shot.
 */
#include "combat/enemies/special/zombie_screamer_behaviour.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat/animation/animation_layer.h"
#include "combat/animation/animation_map.h"
#include "combat/damage/i_damage_dealer.h"
#include "combat/enemies/special/zombie_screamer_timer_gui.h"
#include "combat/enemies/zombie_motor.h"
#include "combat/enemies/zombie_test_support.h"
#include "combat/enemies/zombie_visual.h"
#include "core/config/identifiers.h"
#include "engine/object/exceptions.h"
#include "engine/ui/image.h"
#include "mission/encounters/combat_encounter.h"

namespace Grimhollow::Gameplay::Enemies {
namespace {

using Damage::BodyPartType;
using Encounter = NavNodes::Actions::CombatEncounter;
namespace Anims = Config::Identifiers::ZombieAnimations;
namespace Layers = Config::Identifiers::ZombieAnimationLayers;
namespace Callbacks = Config::Identifiers::AnimationCallbacks;

// A screamer of an encounter, targeting the player as it is activated, with a short scream (1 s,
// then running) and a long one (half a second) in its list, each calling in a minion of its own.
// Its screams last 10 s; its gauge hangs over it.
class ZombieScreamerBehaviourTest : public Testing::ZombieFixture {
  protected:
    // The order matters: the perks are set before Inject, and the references are filled in while
    // the root is inactive, because the gauge reads its own just once, in Awake. Only then is the
    // root switched on, injected and activated. An empty perk list gives the ordinary screamer.
    void Build(std::vector<Config::PerkType> perks = {}) {
        loadout->SetLoadout(std::make_unique<Testing::PerkLoadout>(std::move(perks)));
        map = std::make_unique<Animation::AnimationMap>();
        // The two screams in the list and the stagger a head shot plays. Each gets a group of its
        // own, so comparing pointers with Playing() tells which one is on the layer.
        for (const std::uint32_t id : {Anims::SCREAM_SHORT, Anims::SCREAM_LONG, Anims::PUSHBACK}) {
            groups[id] = content.Group(
                "Group",
                {Animation::Testing::AnimationContent::ClipData(content.Clip("Clip", 10.0f, false))});
            map->mapData.push_back({id, groups[id]});
        }
        map->mapData.push_back(
            {Anims::MOVEMENT, content.Group("Movement", {Testing::GaitData(content, "Walk")})});

        encounter = Smeltry::Trellin::Create("Encounter")->AddComponent<Encounter>();
        encounter->SetEnabled(false);  // only forced spawns here
        for (int i = 0; i < 2; ++i) {
            minions.push_back(Testing::MakeFullZombie("Minion"));
            minions.back().rig->GetTrellin()->SetActive(false);
        }

        z = Testing::MakeFullZombie("Screamer");
        Smeltry::Trellin* root = z.rig->GetTrellin();
        root->SetActive(false);
        Smeltry::Trellin::Create("Model", z.logic->GetTransform())
            ->AddComponent<ZombieVisual>()
            ->animationMaps.emplace_back(map.get());
        // Head and torso are the two parts the tests hit: one interrupts a scream, the other does
        // not.
        for (const BodyPartType part : {BodyPartType::Head, BodyPartType::Torso})
            Testing::AddPool(*z.health, part);
        Smeltry::Trellin* logic = z.logic->GetTrellin();
        motor = logic->AddComponent<ZombieMotor>();
        for (const char* gait : {"Walk", "Run", "Idle"}) motor->movementTypes.emplace_back().name = gait;
        screamer = logic->AddComponent<ZombieScreamerBehaviour>();
        screamer->zombieActivationBehaviour = z.activation;
        screamer->zombieMotor = motor;
        screamer->zombieHealth = z.health;
        screamer->combatEncounter = encounter;
        particle = Smeltry::Trellin::Create("Breath", logic->GetTransform())
                       ->AddComponent<Smeltry::ParticleSystem>();
        particle->playOnAwake = false;
        screamer->screamParticle = particle;
        const ScreamType types[] = {ScreamType::Short, ScreamType::Long};
        const float delays[] = {1.0f, 0.5f};
        // Entry 0 is the short scream with a 1 s delay, minion 0 and running afterwards; entry 1
        // is the long one with 0.5 s, minion 1 and walking. The differing values show which entry
        // was used.
        for (int i = 0; i < 2; ++i) {
            ScreamAction& scream = screamer->screamData.emplace_back();
            scream.type = types[i];
            scream.delay = delays[i];
            scream.screamerMovementTypeAfter =
                i == 0 ? ScreamerMovementType::Run : ScreamerMovementType::Walk;
            scream.spawnGroup = std::make_shared<Encounter::ZombieSpawnGroup>();
            auto spawn = std::make_shared<Encounter::ZombieSpawn>();
            spawn->zombieRig = minions[static_cast<std::size_t>(i)].rig;
            scream.spawnGroup->spawns.push_back(spawn);
        }
        Smeltry::Trellin* gauge = Smeltry::Trellin::Create("Gauge", logic->GetTransform());
        background =
            Smeltry::Trellin::Create("Background", gauge->GetTransform())->AddComponent<Smeltry::Image>();
        fill = Smeltry::Trellin::Create("Fill", gauge->GetTransform())->AddComponent<Smeltry::Image>();
        gui = gauge->AddComponent<ZombieScreamerTimerGui>();
        gui->zombieScreamerBehaviour = screamer;
        gui->backgroundImage = background;
        gui->fillImage = fill;
        gaugeObject = gauge;
        // Both listeners capture the fixture, so their subscriptions are kept in fields and
        // dropped first in TearDown.
        started = screamer->OnScreamStart.Add(
            [this](Smeltry::PlaybackState*, ScreamType type) { starts.push_back(type); });
        stopped = screamer->OnScreamStop.Add([this](bool completed) { stops.push_back(completed); });

        root->SetActive(true);
        // The minions are switched on for the frame before injection, yet the tests count on
        // finding them inactive once Build returns, since ActiveSelf is how Spawned recognises one
        // that was called in.
        for (Testing::Zombie& minion : minions) minion.rig->GetTrellin()->SetActive(true);
        RunFrames(1);
        Inject();
        z.rig->SetActive();
        z.rig->Activate();
        RunFrames(1);
    }

    // Listeners go first, then the map, which points at groups owned by the content, then the
    // content itself, and last the base fixture.
    void TearDown() override {
        started = {};
        stopped = {};
        map.reset();
        content.Release();
        ZombieFixture::TearDown();
    }

    // Converts to frames at 72 a second, rounded to the nearest: 0.9 s is 64.8, so 65 frames, and
    // 0.2 s is 14.4, so 14.
    void Seconds(float seconds) { RunFrames(static_cast<int>(seconds * 72.0f + 0.5f)); }
    // Stands in for the event a clip would raise at a given moment, so a test decides when a
    // scream begins or ends, whatever the clip's position.
    void Callback(std::uint32_t id) { z.animation->RegisterCallback(id).Invoke(Animation::AnimationEvent{}); }
    Animation::AnimationGroup* Playing() {
        return z.animation->FindLayer(Layers::ACTION_LAYER)->CurrentAnimationGroup();
    }
    bool Spawned(std::size_t minion) const { return minions[minion].rig->GetTrellin()->ActiveSelf(); }

    Animation::Testing::AnimationContent content;
    std::unique_ptr<Animation::AnimationMap> map;
    std::map<std::uint32_t, Animation::AnimationGroup*> groups;
    Encounter* encounter = nullptr;
    std::vector<Testing::Zombie> minions;
    Testing::Zombie z;
    ZombieMotor* motor = nullptr;
    ZombieScreamerBehaviour* screamer = nullptr;
    Smeltry::ParticleSystem* particle = nullptr;
    Smeltry::Trellin* gaugeObject = nullptr;
    Smeltry::Image* background = nullptr;
    Smeltry::Image* fill = nullptr;
    ZombieScreamerTimerGui* gui = nullptr;
    Smeltry::Subscription started;
    Smeltry::Subscription stopped;
    std::vector<ScreamType> starts;
    std::vector<bool> stops;
};

TEST_F(ZombieScreamerBehaviourTest, AHeadShotCutsTheScreamOffAndTheSameScreamComesBackAfterItsFullDelay) {
    Build();
    ASSERT_FALSE(Spawned(0));
    // The 65 frames here and the one in Build stay under the 72 of the 1 s delay; the 14 that
    // follow carry it past.
    Seconds(0.9f);
    EXPECT_EQ(screamer->ScreamAnimationState(), nullptr) << "still waiting its delay";
    Seconds(0.2f);
    ASSERT_NE(screamer->ScreamAnimationState(), nullptr);
    EXPECT_EQ(Playing(), groups[Anims::SCREAM_SHORT]);
    Callback(Callbacks::SCREAMER_SCREAM);
    EXPECT_EQ(starts, std::vector<ScreamType>{ScreamType::Short});
    EXPECT_TRUE(particle->isPlaying());

    const Testing::FixedDamage shot(1.0f);
    z.health->TakeDamage(BodyPartType::Torso, shot);
    EXPECT_TRUE(stops.empty()) << "a body shot does not interrupt";
    z.health->TakeDamage(BodyPartType::Head, shot);
    EXPECT_EQ(stops, std::vector<bool>{false});
    EXPECT_EQ(Playing(), groups[Anims::PUSHBACK]);
    EXPECT_FALSE(particle->isPlaying());
    EXPECT_FALSE(Spawned(0));
    EXPECT_EQ(screamer->CurrentScream()->Type(), ScreamType::Short) << "the same scream again";
    // The first head shot has already ended the scream, so this one must not report a second stop.
    z.health->TakeDamage(BodyPartType::Head, shot);
    EXPECT_EQ(stops.size(), 1u) << "no scream under way, nothing to interrupt";

    // The delay is counted afresh from the interruption. Had the time already waited been kept,
    // the scream would be back at once instead of after another 72 frames.
    Seconds(0.9f);
    EXPECT_EQ(screamer->ScreamAnimationState(), nullptr);
    Seconds(0.2f);
    ASSERT_NE(screamer->ScreamAnimationState(), nullptr);
    EXPECT_EQ(Playing(), groups[Anims::SCREAM_SHORT]);
}

TEST_F(ZombieScreamerBehaviourTest, ACompletedScreamCallsInItsGroupAndTheNextScreamWaitsFromNought) {
    Build();
    // The limit of 200 frames is about 2.8 s, well past the 1 s delay.
    ASSERT_TRUE(RunUntil([this] { return screamer->ScreamAnimationState() != nullptr; }, 200));
    Callback(Callbacks::SCREAMER_SCREAM);
    Callback(Callbacks::SCREAMER_SCREAM_END);
    EXPECT_EQ(stops, std::vector<bool>{true});
    EXPECT_TRUE(Spawned(0));
    EXPECT_FALSE(Spawned(1));
    EXPECT_FALSE(particle->isPlaying());
    // The new gait is read a frame after the scream ends, once the motor has had an update.
    RunFrames(1);
    EXPECT_EQ(motor->CurrentMovementType().name, "Run");
    EXPECT_EQ(screamer->ScreamsLeft(), 1u);
    EXPECT_EQ(screamer->CurrentScream()->Type(), ScreamType::Long);
    EXPECT_EQ(screamer->ScreamAnimationState(), nullptr);

    // With the frame above, 30 frames have passed of the 36 that make half a second; 14 more cross
    // it. If the first scream's wait of a full second carried over, the long scream would already
    // be playing here.
    Seconds(0.4f);
    EXPECT_EQ(screamer->ScreamAnimationState(), nullptr);
    Seconds(0.2f);
    ASSERT_NE(screamer->ScreamAnimationState(), nullptr);
    EXPECT_EQ(Playing(), groups[Anims::SCREAM_LONG]);
    Callback(Callbacks::SCREAMER_SCREAM);
    Callback(Callbacks::SCREAMER_SCREAM_END);
    EXPECT_TRUE(Spawned(1));
    // With the list used up there is no current scream, and the behaviour switches itself off.
    EXPECT_EQ(screamer->CurrentScream(), nullptr);
    EXPECT_FALSE(screamer->Enabled()) << "done with its list";
}

TEST_F(ZombieScreamerBehaviourTest, AScreamCutOffByAnotherAnimationCompletesNothingAndStaysHeld) {
    Build();
    ASSERT_TRUE(RunUntil([this] { return screamer->ScreamAnimationState() != nullptr; }, 200));
    Callback(Callbacks::SCREAMER_SCREAM);
    // Puts another group on the scream's layer directly, without damage, so the head shot's
    // interruption never runs and no stop is announced.
    z.rig->PlayAnimation(Layers::ACTION_LAYER, Anims::PUSHBACK);
    // The end callback still arrives, but the scream is no longer what the layer plays, so it must
    // neither report completion nor call in the minion.
    Callback(Callbacks::SCREAMER_SCREAM_END);
    EXPECT_TRUE(stops.empty());
    EXPECT_FALSE(Spawned(0));
    Smeltry::PlaybackState* held = screamer->ScreamAnimationState();
    EXPECT_NE(held, nullptr);
    // Three seconds would cover either delay in the list. The same state pointer afterwards proves
    // that no new scream replaced the held one.
    Seconds(3.0f);
    EXPECT_EQ(screamer->ScreamAnimationState(), held) << "no further scream starts";
    EXPECT_TRUE(gaugeObject->ActiveSelf()) << "the gauge stays up";
}

TEST_F(ZombieScreamerBehaviourTest, WithTheSilencePerkItNeverScreams) {
    Build({Config::PerkType::Silence});
    // Three times the first delay, so a screamer that was merely waiting would have begun.
    Seconds(3.0f);
    EXPECT_EQ(screamer->ScreamAnimationState(), nullptr);
    EXPECT_FALSE(screamer->Enabled());
    EXPECT_FALSE(Spawned(0));
}

TEST_F(ZombieScreamerBehaviourTest, EachTypeHasItsAnimationSoundAndGaugeStretch) {
    struct Case {
        ScreamType type;
        std::uint32_t animation;
        std::string sound;
        float initial;
        float final;
    };
    // The medium scream is not in the fixture's list, so this table is where it is covered. The
    // times are compared exactly, being the same literals on both sides.
    const Case cases[] = {
        {ScreamType::Short, Anims::SCREAM_SHORT, "PLAY_SFX_UI_SCREAMER_SCREAM_2S_2D", 0.25f, 0.79f},
        {ScreamType::Medium, Anims::SCREAM_MEDIUM, "PLAY_SFX_UI_SCREAMER_SCREAM_3S_2D", 0.18f, 0.70f},
        {ScreamType::Long, Anims::SCREAM_LONG, "PLAY_SFX_UI_SCREAMER_SCREAM_4S_2D", 0.15f, 0.79f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScreamAction::AnimationOf(c.type), c.animation);
        EXPECT_EQ(ScreamAction::CompletionSoundOf(c.type), c.sound);
        EXPECT_EQ(ZombieScreamerTimerGui::TimesOf(c.type).initialTime, c.initial);
        EXPECT_EQ(ZombieScreamerTimerGui::TimesOf(c.type).finalTime, c.final);
    }
    // A value outside the three types: each lookup must throw rather than fall back to some
    // default.
    const auto other = static_cast<ScreamType>(3);
    EXPECT_THROW((void)ScreamAction::AnimationOf(other), Smeltry::ArgumentOutOfRangeException);
    EXPECT_THROW((void)ScreamAction::CompletionSoundOf(other), Smeltry::ArgumentOutOfRangeException);
    EXPECT_THROW((void)ZombieScreamerTimerGui::TimesOf(other), Smeltry::ArgumentOutOfRangeException);
}

using ZombieScreamerTimerGuiTest = ZombieScreamerBehaviourTest;

TEST_F(ZombieScreamerTimerGuiTest, TheGaugePopsUpWithAScreamFillsOverItsStretchAndGoesWithIt) {
    Build();
    EXPECT_FALSE(gaugeObject->ActiveSelf()) << "hidden until a scream";
    // Straight to the long scream: the short one completes at once.
    ASSERT_TRUE(RunUntil([this] { return screamer->ScreamAnimationState() != nullptr; }, 200));
    Callback(Callbacks::SCREAMER_SCREAM);
    Callback(Callbacks::SCREAMER_SCREAM_END);
    // The long scream's wait. Its stretch runs from 0.15 to 0.79, which the cases below are built
    // on.
    ASSERT_TRUE(RunUntil([this] { return screamer->ScreamAnimationState() != nullptr; }, 200));
    Callback(Callbacks::SCREAMER_SCREAM);
    EXPECT_TRUE(gaugeObject->ActiveSelf());
    // 36 frames, the whole of SCALE_UP_DURATION, so the elastic pop has settled at full size.
    Seconds(0.5f);
    EXPECT_NEAR(background->GetTransform()->LocalScale().x, 1.0f, 1e-4f);

    struct Case {
        float normalizedTime;
        float fill;
    };
    // Both ends of the stretch, its middle, and a point beyond each end: (0.47 - 0.15) / (0.79 -
    // 0.15) = 0.5, while 0.10 is held at 0 and 0.95 at 1.
    const Case cases[] = {{0.10f, 0.0f}, {0.15f, 0.0f}, {0.47f, 0.5f}, {0.79f, 1.0f}, {0.95f, 1.0f}};
    for (const Case& c : cases) {
        screamer->ScreamAnimationState()->SetNormalizedTime(c.normalizedTime);
        // The frame is needed because Update sets the fill. The drift it adds is about 0.0014 /
        // 0.64 = 0.002 of the gauge, inside the 0.01 tolerance.
        RunFrames(1);  // a frame moves a 10 s scream on by 0.0014
        EXPECT_NEAR(fill->fillAmount(), c.fill, 0.01f) << c.normalizedTime;
    }
    Callback(Callbacks::SCREAMER_SCREAM_END);
    // 22 frames, about 0.31 s, outlast the 0.2 s shrink, after which the gauge's object is
    // switched off.
    Seconds(0.3f);
    EXPECT_FALSE(gaugeObject->ActiveSelf());
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Enemies
