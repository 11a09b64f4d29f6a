/*
 * Takes a whole zombie through its life: parked by its first frame, injected, brought on with
 * SetActive, set going with Activate and put away with Cleanup. MakeWalker builds the zombie, and
 * Park runs that first frame and then the injection, before a test calls on the rig. The tests
 * raise hits, shots and time-scale changes by hand and read back the target, the zombie's own
 * delta time, the animation's progress and the callbacks raised. One test builds a bare rig
 * instead, to see it stay idle without its logic.
 */
#include "combat/enemies/zombie_rig.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/ai/zombie_actions.h"
#include "combat/ai/zombie_decisions.h"
#include "combat/animation/animation_map.h"
#include "combat/enemies/zombie_test_support.h"
#include "combat/weapons/bullet_test_support.h"
#include "core/config/perk_type.h"
#include "engine/object/time.h"
#include "mission/player/mission_player_gun_behaviour.h"
#include "mission/session/i_player_gun_behaviour_access_service.h"

namespace Grimhollow::Gameplay::Enemies {
namespace {

namespace Layers = Config::Identifiers::ZombieAnimationLayers;
namespace Animations = Config::Identifiers::ZombieAnimations;
using Testing::MakeFullZombie;
using Testing::Zombie;
using Testing::ZombieOptions;

// Lets the container supply a gun behaviour that the test created itself. The type is registered
// before the first instance is made, as the base fixture does for PlayerAccess. The container is
// given the instance's address, so the instance must outlive the injections that follow.
class GunAccess final : public Smeltry::Object, public IPlayerGunBehaviourAccessService {
    SMELTRY_TYPE(GunAccess, Smeltry::Object)

  public:
    explicit GunAccess(AbstractPlayerGunBehaviour* guns) : guns(guns) {}
    AbstractPlayerGunBehaviour* GunBehaviour() const override { return guns.Get(); }

  private:
    Smeltry::Ref<AbstractPlayerGunBehaviour> guns;
};

// Adds to the shared zombie fixture the clip content and the animation map behind a walker's
// MOVEMENT. It holds one map at a time: another MakeWalker call replaces the map made for the
// walker before it.
class ZombieRigTest : public Testing::ZombieFixture {
  protected:
    // A zombie whose single state plays its map's MOVEMENT on the base layer.
    Zombie MakeWalker(ActivationType activation = ActivationType::Default,
                      ZombieType type = ZombieType::Normal) {
        ZombieOptions options;
        options.activation = activation;
        options.type = type;
        // MakeFullZombie calls this while the root is still inactive, so the state is in the map
        // before the zombie comes alive. It is the map's only state, hence the index 0 expected
        // after each entrance.
        options.map = [](AI::ZombieStateMap& map, ZombieRig&) {
            AI::State wait;
            wait.stateName = "Wait";
            auto play = std::make_shared<AI::PlayAnimationAction>();
            play->layer = Layers::BASE_LAYER;
            play->animationType = Animations::MOVEMENT;
            wait.actions.push_back(play);
            map.states.push_back(std::move(wait));
        };
        Zombie zombie = MakeFullZombie("Walker", options);
        map = std::make_unique<Animation::AnimationMap>();
        Animation::AnimationData walk =
            Animation::Testing::AnimationContent::ClipData(content.Clip("Walk", 1.0f, true));
        // Set before the group is built, because the braced list copies walk: a later change to
        // this local would not reach the map.
        walk.infiniteLoop = true;
        map->mapData.push_back({Animations::MOVEMENT, content.Group("Walk", {walk})});
        // The root is active by now but no frame has run, so the rig has its map before it parks.
        zombie.rig->SetAnimationMap(map.get());
        return zombie;
    }

    // The map refers to a group and a clip made by content, so it goes first, and both go before
    // the base fixture takes the engine down.
    void TearDown() override {
        map.reset();
        content.Release();
        ZombieFixture::TearDown();
    }

    // The first frame parks the zombies; the scene's injection follows.
    void Park() {
        RunFrames(1);
        Inject();
    }

    Animation::Testing::AnimationContent content;
    std::unique_ptr<Animation::AnimationMap> map;
};

// The zombie is visible until a frame runs, because parking happens in that first frame and not at
// creation.
TEST_F(ZombieRigTest, AZombieParksHiddenAndComesOnWithItsAIAtTheStartAndItsLayersPlaying) {
    Zombie zombie = MakeWalker();
    EXPECT_TRUE(zombie.rig->GetTrellin()->ActiveSelf());
    EXPECT_FALSE(zombie.clock->Enabled()) << "the clock waits for the zombie's entrance";
    Park();
    EXPECT_FALSE(zombie.rig->GetTrellin()->ActiveSelf()) << "parked after its first frame";
    EXPECT_EQ(zombie.health->CurrentHealth(), zombie.health->MaxHealth()) << "its health attached then";

    int setActive = 0;
    auto heard = zombie.rig->OnZombieSetActive.Add([&setActive] { ++setActive; });
    // The second round shows that an entrance can be repeated after Cleanup and hiding: the
    // controller is back at state 0, the walk plays again and the event has been raised once more,
    // so the count equals the round.
    for (int entrance = 1; entrance <= 2; ++entrance) {
        zombie.rig->SetActive();
        EXPECT_TRUE(zombie.rig->GetTrellin()->ActiveSelf());
        EXPECT_TRUE(zombie.clock->Enabled());
        ASSERT_NE(zombie.controller->State(), nullptr);
        EXPECT_EQ(zombie.controller->State()->Index(), 0);
        EXPECT_EQ(setActive, entrance);
        RunFrames(2);
        const Animation::AnimationLayer& base = zombie.animation->LayerLookup(Layers::BASE_LAYER);
        EXPECT_TRUE(base.IsActive());
        EXPECT_EQ(base.CurrentAnimationGroup()->Name(), "Walk");
        EXPECT_GT(base.TorvelState()->NormalizedTime(), 0.0f) << "advanced by the zombie's clock";
        zombie.rig->Cleanup();
        zombie.rig->GetTrellin()->SetActive(false);
    }
}

// The cases share one clock and run in order, each for a single frame, so each expected scale
// depends on how much of the fade-in the frames before it used up. Reordering or adding a case
// shifts all those after it.
TEST_F(ZombieRigTest, TheClockFreezesInPauseFollowsNormalSpeedAndEasesIntoSlowMotion) {
    Zombie zombie = MakeWalker();
    Park();
    zombie.rig->cssFadeInDuration = 1.0f;
    zombie.rig->SetActive();
    zombie.rig->Activate();
    player->SetPosition({0.0f, 0.0f, 1.0f});  // within the curve's full efficiency
    RunFrames(1);
    // Read after a frame has run; the fade-in and the expected deltas are all measured in this
    // real frame time.
    const float step = Smeltry::Time::unscaledDeltaTime();

    struct Case {
        float gameScale;
        float expectedScale;  // the zombie's delta over the real frame
    };
    // A fade-in of four real frames. The pause holds it; every other frame, normal speed included,
    // moves it on. In slow motion at 0.2 the blend input is lerp(1, 0.2, eased fade-in), and the
    // minimal-time-scale curve maps an input x to 0.5 + 0.5 x.
    zombie.clock->SetCssFadeInDuration(4.0f * step);
    // The eased value is the cube of the elapsed fraction. At half, 0.125 gives a blend input of
    // 0.9 and a scale of 0.95; at three quarters, 0.421875 gives 0.6625 and 0.83125; at the end, 1
    // gives 0.2 and 0.6, where the last case shows it stays.
    const auto slowed = [](float eased) { return 0.5f + 0.5f * (1.0f - 0.8f * eased); };
    const Case cases[] = {
        {0.0f, 0.0f},
        {1.0f, 1.0f},                           // a quarter of the fade-in gone: curves not asked
        {0.2f, slowed(0.5f * 0.5f * 0.5f)},     // half
        {0.2f, slowed(0.75f * 0.75f * 0.75f)},  // three quarters
        {0.2f, slowed(1.0f)},                   // done: as slow as the distance allows
        {0.2f, slowed(1.0f)},
    };
    for (const Case& c : cases) {
        SetTimeScale(c.gameScale);
        // The clip lasts one second, so a difference in normalized time can be compared directly
        // with the zombie's delta in seconds.
        const float timeBefore =
            zombie.animation->LayerLookup(Layers::BASE_LAYER).TorvelState()->NormalizedTime();
        RunFrames(1);
        const float advanced =
            zombie.animation->LayerLookup(Layers::BASE_LAYER).TorvelState()->NormalizedTime() - timeBefore;
        EXPECT_NEAR(zombie.rig->Data().ZombieDeltaTime(), c.expectedScale * step, 1e-5f) << c.gameScale;
        EXPECT_NEAR(advanced, c.expectedScale * step, 1e-5f) << "the animation moves by exactly that";
    }
}

// Starts the clock at 3 so that an untouched value can be told from a cleared one. The second
// Activate, with 2, must also fill the running timer and not only store the duration.
TEST_F(ZombieRigTest, ActivationSetsTheFadeInOnlyForAPositiveDuration) {
    Zombie zombie = MakeWalker();
    Park();
    zombie.clock->SetCssFadeInDuration(3.0f);
    zombie.rig->cssFadeInDuration = 0.0f;
    zombie.rig->SetActive();
    zombie.rig->Activate();
    EXPECT_EQ(zombie.clock->CssFadeInDuration(), 3.0f) << "a zero duration leaves the clock as it was";
    zombie.rig->cssFadeInDuration = 2.0f;
    zombie.rig->Activate();
    EXPECT_EQ(zombie.clock->CssFadeInTimer(), 2.0f);
}

// Every rule type is tried in two orders, with the first hit either before Activate or after it.
// Whichever trigger comes first, the player may be given as target at most once in the zombie's
// life.
TEST_F(ZombieRigTest, TheActivationRuleGivesThePlayerAsTargetOnceByItsType) {
    struct Case {
        ActivationType type;
        bool targetAfterActivate;
        bool targetAfterHit;
        bool targetAfterShot;
    };
    // Each flag tells whether that trigger alone is enough. Default also answers a hit taken
    // before Activate, which is why its hit column is true.
    const Case cases[] = {
        {ActivationType::Default, true, true, true},
        {ActivationType::BulletHit, false, true, false},
        {ActivationType::None, false, false, false},
        {ActivationType::BulletFired, false, false, true},
    };
    // The player's guns, whose every shot the gun behaviour relays.
    Smeltry::TypeRegistry::Instance().Register<GunAccess>();
    // The injected behaviour is a real one, so a shot reaches the activation rule through
    // OnAnyGunFired, the event the relay below raises.
    auto* guns = Smeltry::Trellin::Create("Guns")->AddComponent<MissionPlayerGunBehaviour>();
    GunAccess gunAccess(guns);
    container->Add(&gunAccess);
    // A loaded gun whose every round reaches the behaviour's relay, as the guns it made do.
    Weapons::Testing::TestBullets arsenal;
    const Smeltry::Ref<Weapons::Testing::RoundGun> gun = arsenal.Gun(Config::GunStats());
    // Each pass fires three times and there are eight passes, so 24 of the 100 rounds are used and
    // no shot fails for want of ammunition.
    ASSERT_TRUE(gun->LoadRounds(100));
    const Smeltry::Ref<AbstractPlayerGunBehaviour> relayTo = guns;
    auto relay = gun->OnAmmoFired.Add([relayTo](Weapons::Ammo* round) {
        if (AbstractPlayerGunBehaviour* behaviour = relayTo.Get()) behaviour->OnAnyGunFired.Invoke(round);
    });
    const auto shoot = [gun] { EXPECT_TRUE(gun->Shoot()) << "a round went"; };
    for (const Case& c : cases) {
        for (bool hitFirst : {false, true}) {
            Zombie zombie = MakeWalker(c.type);
            Park();
            int targeted = 0;
            auto heard = zombie.activation->OnPlayerTargeted.Add([&targeted] { ++targeted; });
            zombie.rig->SetActive();
            // The hit carries no dealer, body part or direction. It is raised straight on
            // OnDamaged, so the rule is tested without a damage calculation.
            Damage::ZombieDamageInfo hit(nullptr, Smeltry::RaycastHit{}, nullptr, false, glm::vec3(0.0f));
            if (hitFirst) {
                zombie.health->OnDamaged.Invoke(hit);  // during the spawn delay
                EXPECT_EQ(zombie.rig->Data().PlayerTarget() != nullptr, c.targetAfterHit)
                    << static_cast<int>(c.type);
            }
            zombie.rig->Activate();
            if (!hitFirst) {
                EXPECT_EQ(zombie.rig->Data().PlayerTarget() != nullptr, c.targetAfterActivate)
                    << static_cast<int>(c.type);
            }
            // For a rule that waits for shots this is the first trigger. For Default the target is
            // already there, hence the "or" in the expectation.
            shoot();
            if (!hitFirst) {
                EXPECT_EQ(zombie.rig->Data().PlayerTarget() != nullptr,
                          c.targetAfterActivate || c.targetAfterShot)
                    << static_cast<int>(c.type);
            }
            // All the triggers come again, so every rule has now had its own at least once. A rule
            // that stayed armed would push the count to 2.
            zombie.health->OnDamaged.Invoke(hit);
            zombie.rig->Activate();
            shoot();
            const bool targetedAtAll = c.targetAfterActivate || c.targetAfterHit || c.targetAfterShot;
            EXPECT_EQ(targeted, targetedAtAll ? 1 : 0) << "armed once: " << static_cast<int>(c.type);
            EXPECT_EQ(zombie.rig->Data().PlayerTarget(), targetedAtAll ? player.Get() : nullptr);
            // A second entrance does not arm the rule again.
            zombie.rig->Data().SetPlayerTarget(nullptr);
            // The target was cleared by hand just before, so a rule armed again by this entrance
            // would show up as a non-null target.
            zombie.rig->SetActive();
            zombie.rig->Activate();
            shoot();
            EXPECT_EQ(zombie.rig->Data().PlayerTarget(), nullptr);
            RunFrames(1);
            EXPECT_EQ(zombie.rig->Data().DistanceToTarget(), 0.0f) << "no target, no distance";
        }
    }
}

// The perk is read from the loadout at injection, so the loadout is set before Park.
TEST_F(ZombieRigTest, TheSmallGuyPerkShrinksToughZombiesOnceAtInjection) {
    struct Case {
        ZombieType type;
        bool perk;
        float scale;
    };
    const Case cases[] = {
        {ZombieType::Tough, true, 0.75f},
        {ZombieType::Normal, true, 1.0f},
        {ZombieType::Tough, false, 1.0f},
    };
    for (const Case& c : cases) {
        std::vector<Config::PerkType> perks;
        if (c.perk) perks.push_back(Config::PerkType::SmallGuy);
        loadout->SetLoadout(std::make_shared<Testing::PerkLoadout>(perks));
        Zombie zombie = MakeWalker(ActivationType::Default, c.type);
        Park();
        // A second injection must not shrink the zombie again: 0.75 has to stay 0.75 and not
        // become 0.5625.
        Inject();
        EXPECT_FLOAT_EQ(zombie.rig->GetTransform()->LocalScale().x, c.scale) << static_cast<int>(c.type);
        EXPECT_FLOAT_EQ(zombie.rig->GetTransform()->LocalScale().z, c.scale);
        // Takes this case's zombie away before the next case changes the loadout and injects the
        // scene again.
        Smeltry::Object::Destroy(zombie.rig->GetTrellin());
        RunFrames(1);
    }
}

// A missing animation is an ordinary outcome and gives null, while a map that lists one id twice
// is an error and throws on lookup.
TEST_F(ZombieRigTest, AnAnimationTheMapLacksPlaysNothingAndARepeatedIdIsRefused) {
    Zombie zombie = MakeWalker();
    Park();
    EXPECT_EQ(zombie.rig->PlayAnimation(Layers::ACTION_LAYER, Animations::ATTACK), nullptr);
    EXPECT_NE(zombie.rig->GetAnimationGroup(Animations::MOVEMENT), nullptr);

    Animation::AnimationMap twice;
    // Both groups are null, so the refusal rests on the repeated id alone. The lookup must then be
    // empty, not left holding the first entry.
    twice.mapData = {{Animations::ATTACK, nullptr}, {Animations::ATTACK, nullptr}};
    zombie.rig->SetAnimationMap(&twice);
    EXPECT_THROW(zombie.rig->GetAnimationGroup(Animations::ATTACK), Smeltry::ArgumentException);
    EXPECT_TRUE(twice.GroupLookUp().empty());
    // The local map dies at the end of this test, so the rig is given back the fixture's map
    // first.
    zombie.rig->SetAnimationMap(map.get());
}

// The error is written to the log and the component still exists, so later calls on the rig must
// return quietly.
TEST_F(ZombieRigTest, ARigWithoutALogicSaysSoAtCreationAndThenStaysOutOfPlay) {
    Smeltry::Trellin* root = Smeltry::Trellin::Create("Headless");
    auto* rig = root->AddComponent<ZombieRig>();
    EXPECT_TRUE(log.Contains(
        "InvalidOperationException: ZombieRig \"Headless\" has no ZombieLogic among its children"))
        << (log.Errors().empty() ? "" : log.Errors().front());
    RunFrames(2);
    EXPECT_TRUE(root->ActiveSelf()) << "not parked: it never prepared";
    int setActive = 0;
    auto heard = rig->OnZombieSetActive.Add([&setActive] { ++setActive; });
    // The calls follow the order of a normal life; none may fail, and the entrance event must stay
    // silent.
    rig->SetActive();
    rig->Activate();
    rig->Cleanup();
    EXPECT_EQ(setActive, 0);
}

TEST_F(ZombieRigTest, OnceThePlayerIsDeadNoAnimationEventReachesAnyCallbackWhileTheAnimationsGoOn) {
    Zombie zombie = MakeWalker();
    // The group holds its own copy of the walk, so the event is added there and not to the data
    // MakeWalker started from.
    Animation::AnimationData& walk = map->mapData[0].animationGroup->animationData[0];
    walk.animationEvents.emplace_back(Animation::DynamicFloat(0.5f),
                                      Config::Identifiers::AnimationCallbacks::DAMAGE_PLAYER);
    Park();
    std::vector<int> raised(2, 0);
    std::vector<Smeltry::Subscription> callbacks;
    auto& damage = zombie.animation->RegisterCallback(Config::Identifiers::AnimationCallbacks::DAMAGE_PLAYER);
    callbacks.push_back(damage.Add(zombie.rig, [&raised](const Animation::AnimationEvent&) { ++raised[0]; }));
    zombie.rig->SetActive();
    RunUntil([&raised] { return raised[0] > 0; }, 200);
    ASSERT_EQ(raised[0], 1);

    playerHealth->TakeDamage();
    ASSERT_TRUE(playerHealth->IsPlayerDead());
    // Registered after the death, so the test covers a new callback as well as the one that was
    // already heard.
    callbacks.push_back(damage.Add(zombie.rig, [&raised](const Animation::AnimationEvent&) { ++raised[1]; }));
    const float before = zombie.animation->LayerLookup(Layers::BASE_LAYER).TorvelState()->NormalizedTime();
    // The walk must advance by more than one full loop, which is bound to pass the event's mark at
    // 0.5 again. The unchanged counts therefore mean the event was held back, not that it was not
    // reached.
    RunFrames(200);
    EXPECT_EQ(raised, (std::vector<int>{1, 0}));
    EXPECT_GT(zombie.animation->LayerLookup(Layers::BASE_LAYER).TorvelState()->NormalizedTime(),
              before + 1.0f);
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Enemies
