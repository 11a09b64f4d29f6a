/*
 * Drives the cool-shot service through a shared fixture and checks what comes out: the
 * announcements, the posted sounds, the time scale, the head highlight and the slow-motion colour.
 * A test typically authors chains with `SetChain`, builds the service with `Start`, then feeds it
 * hits through `Fire` and `Hit` or calls a notify method directly. `RunFrames` and `RunUntil` move
 * the clock, while `triggered` and `finished` collect the service's events. Those two lists and
 * the audio record outlive a `Start`, so a test that builds the service more than once destroys
 * the container by hand and clears whichever records it is about to count.
 */
#include "scoring/coolshots/cool_shot_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/guns/round_gun_test_support.h"
#include "combat/weapons/ammo.h"
#include "core/config/cinematic_css_config.h"
#include "core/config/gun_config.h"
#include "engine/data/json_utility.h"
#include "engine/object/time.h"
#include "engine/render/shader.h"
#include "mission/player/handed_guns_test_support.h"
#include "scoring/coolshots/cool_shot_test_support.h"

namespace Grimhollow::Gameplay::CoolShots {
namespace {

namespace Events = WiseIds::EVENTS;
using Config::CoolShotAbility;
using Config::CoolShotType;
using Config::TimeScaleConfig;
using Testing::Step;

// Adds two helpers to the shared fixture: a reader for the slow-motion look and a way to fire a
// bullet that carries the last-round bonus.
class CoolShotServiceTest : public Testing::CoolShotFixture {
  protected:
    // The slow-motion look ends up in global shader properties, so a test can read it by property
    // name without a camera or a material.
    static float Global(const char* name) {
        return Smeltry::Shader::GetGlobalFloat(Smeltry::Shader::PropertyToID(name));
    }

    // A bullet of the gun of `ability` fired as a magazine's last round, with its bonus: the parked
    // bullet is launched once more, as a round's pooled bullet is, now carrying it.
    Weapons::Bullet& FireLastRound(CoolShotAbility ability) {
        // The gun and detonation id are read back from the bullet just fired, so the second launch
        // keeps both and the bonus multiplier is what sets it apart.
        Weapons::Bullet& bullet = Fire(ability);
        bullet.Launch(bullet.FiringGun(), bullet.DetonationID(), Weapons::Ammo::BONUS_DAMAGE_MULTIPLIER, {});
        return bullet;
    }
};

// No frames run between the hits, so the second and third land while the first slow motion is
// still going. That is what makes them combo steps rather than fresh starts.
TEST_F(CoolShotServiceTest, GunCoolShotsChainIntoACombo) {
    Start();
    // Three separate zombies are needed because a zombie that has just earned a killing blow does
    // not earn another; its next hit is judged by the later rules.
    auto* first = MakeZombie("First");
    auto* second = MakeZombie("Second");
    auto* third = MakeZombie("Third");

    EXPECT_TRUE(Hit(first, Fire(CoolShotAbility::KillingBlow), torso, true));
    ASSERT_EQ(triggered.size(), 1u);
    EXPECT_EQ(triggered[0].CurrentChainIndex, 0);
    EXPECT_EQ(triggered[0].CssType, CoolShotType::Gun);
    EXPECT_EQ(triggered[0].CssAbility, CoolShotAbility::KillingBlow);
    EXPECT_EQ(triggered[0].ZombieRig.Get(), first);
    EXPECT_EQ(triggered[0].Position, glm::vec3(1.0f, 1.5f, 4.0f));
    EXPECT_FLOAT_EQ(triggered[0].TotalDuration, 1.5f);
    // The announcement carries the position that was used, 0, while the service already holds the
    // position the next gun or style shot will use, 1.
    EXPECT_EQ(coolShots->CurrentChainIndex(), 1);
    EXPECT_FLOAT_EQ(Smeltry::Time::timeScale(), 0.5f);
    EXPECT_EQ(CountPosted(Events::CSS_ENTRY), 1);

    // A shot during slow motion posts the combo sound in place of the entry sound, which is why
    // the entry count is still 1 at the end of the test.
    EXPECT_TRUE(Hit(second, Fire(CoolShotAbility::KillingBlow), torso, true));
    EXPECT_EQ(triggered.back().CurrentChainIndex, 1);
    EXPECT_FLOAT_EQ(Smeltry::Time::timeScale(), 0.25f) << "the chain's second step";
    EXPECT_EQ(CountPosted(Events::CSS_COMBO), 1);

    // The reported index goes on counting past the authored steps, here to 2, although the step
    // itself stays the last one. Code that reads the index must not use it unchecked to look up a
    // step.
    EXPECT_TRUE(Hit(third, Fire(CoolShotAbility::KillingBlow), torso, true));
    EXPECT_EQ(triggered.back().CurrentChainIndex, 2);
    EXPECT_FLOAT_EQ(Smeltry::Time::timeScale(), 0.25f) << "past its end the chain keeps its last step";
    EXPECT_EQ(CountPosted(Events::CSS_ENTRY), 1);
}

// Brackets the threshold from both sides: a chain of 3 ends silently and a chain of 4 ends with
// one break sound. In both cases the danger itself reports index 0 and leaves the chain at 0.
TEST_F(CoolShotServiceTest, AChainLongerThanTheThresholdBreaksWithASound) {
    struct Case {
        int styleShots;
        int breaks;
    };
    for (const Case c : {Case{3, 0}, Case{4, 1}}) {
        SCOPED_TRACE(c.styleShots);
        Start();
        // Cleared after the service is built, so the break count covers this pass alone.
        Smeltry::AudioEngine::ClearRecord();
        // Each explosion is a style shot and moves the chain on by one. They come back to back
        // with no frames between them, so the slow motion cannot end and reset the chain early.
        for (int i = 0; i < c.styleShots; ++i) coolShots->NotifyExplosion({0.0f, 0.0f, 2.0f});
        EXPECT_EQ(coolShots->CurrentChainIndex(), c.styleShots);
        coolShots->NotifyZombieAttacking({0.0f, 0.0f, 1.0f}, false);
        EXPECT_EQ(CountPosted(Events::CSS_BREAK), c.breaks);
        EXPECT_EQ(triggered.back().CssType, CoolShotType::Danger);
        EXPECT_EQ(triggered.back().CurrentChainIndex, 0);
        EXPECT_EQ(coolShots->CurrentChainIndex(), 0);
        // The old service has to go before the next pass builds another, and `triggered` is
        // emptied because it would otherwise carry this pass's events over.
        container->Destroy();
        container.reset();
        triggered.clear();
    }
}

// Pellets of one shell share a detonation id, and that id decides whether a hit may earn something
// new.
TEST_F(CoolShotServiceTest, OneShotgunDetonationEarnsOneCoolShot) {
    Start();
    auto* left = MakeZombie("Left");
    auto* right = MakeZombie("Right");
    EXPECT_TRUE(Hit(left, Fire(CoolShotAbility::Shattered, 7), torso, false));
    // The second pellet of detonation 7 still reports a cool shot, but nothing more is announced:
    // `triggered` stays at 1 even though this pellet kills with a head hit. Detonation 8 then
    // earns its own.
    EXPECT_TRUE(Hit(right, Fire(CoolShotAbility::Shattered, 7), head, true)) << "the shell's cool shot";
    EXPECT_EQ(triggered.size(), 1u);
    EXPECT_EQ(triggered[0].CssAbility, CoolShotAbility::Shattered);
    EXPECT_TRUE(Hit(right, Fire(CoolShotAbility::Shattered, 8), torso, false));
    EXPECT_EQ(triggered.size(), 2u) << "the next shell";
}

// Covers the order of the rules. A last-round kill counts as a killing blow even from a double-tap
// gun, but not twice in a row on the same zombie.
TEST_F(CoolShotServiceTest, TheLastKillingBlowZombieIsJudgedByTheLaterRules) {
    Start();
    auto* zombie = MakeZombie("Zombie");
    Weapons::Bullet& lastRound = FireLastRound(CoolShotAbility::DoubleTap);
    ASSERT_TRUE(lastRound.HasLastBulletBonusDamage());
    EXPECT_TRUE(Hit(zombie, lastRound, torso, true));
    ASSERT_EQ(triggered.size(), 1u);
    EXPECT_EQ(triggered[0].CssAbility, CoolShotAbility::KillingBlow);

    Weapons::Bullet& again = FireLastRound(CoolShotAbility::DoubleTap);
    // The same zombie took the last killing blow, so this hit falls through to the double-tap
    // rule. It is a first head hit there, so it arms and starts no slow motion.
    EXPECT_FALSE(Hit(zombie, again, head, true)) << "a double tap is armed instead";
    EXPECT_EQ(triggered.size(), 1u);
    // An armed double tap waits for one exact bullet id, the one straight after the round that
    // hit.
    EXPECT_EQ(coolShots->DoubleTapBulletId(), again.ID() + 1);
}

// The first row meets every condition and each later row breaks one of them, so a failing row
// points at the condition that was lost.
TEST_F(CoolShotServiceTest, ADoubleTapIsAHeadHitAndAKillingHeadHitByTheNextRound) {
    struct Case {
        const char* name;
        bool otherRoundBetween;
        float waitSeconds;
        bool secondOnHead;
        bool secondKills;
        bool triggers;
    };
    const Case cases[] = {
        {"next round kills the head within the window", false, 0.5f, true, true, true},
        {"another round was fired between", true, 0.5f, true, true, false},
        {"after the window", false, 1.0f, true, true, false},
        {"the torso", false, 0.5f, false, true, false},
        {"not lethal", false, 0.5f, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        auto* zombie = MakeZombie("Zombie");
        // The first head hit must not kill if the highlight is to show. It arms the double tap and
        // returns false, since arming is not yet a cool shot.
        EXPECT_FALSE(Hit(zombie, Fire(CoolShotAbility::DoubleTap), head, false));
        EXPECT_TRUE(coolShots->Visualiser().IsHighlightPlaying());
        // Firing any other round uses up the awaited id. If the first hit was bullet 5, the double
        // tap waits for 6; this round takes 6 and the next double-tap round is 7, which no longer
        // matches.
        if (c.otherRoundBetween) Fire(CoolShotAbility::Shattered);
        // The cast drops a part frame. A wait of 0.5 s leaves the window open, while 1.0 s is
        // already too late.
        RunFrames(static_cast<int>(c.waitSeconds / kFrame));
        const bool started =
            Hit(zombie, Fire(CoolShotAbility::DoubleTap), c.secondOnHead ? head : torso, c.secondKills);
        EXPECT_EQ(started, c.triggers);
        EXPECT_EQ(triggered.size(), c.triggers ? 1u : 0u);
        if (c.triggers) {
            EXPECT_EQ(triggered[0].CssAbility, CoolShotAbility::DoubleTap);
            // Completing the double tap disarms it and ends the highlight together, so a third
            // head hit cannot complete it again.
            EXPECT_EQ(coolShots->DoubleTapBulletId(), 0u);
            EXPECT_FALSE(coolShots->Visualiser().IsHighlightPlaying());
        }
        container->Destroy();
        container.reset();
        triggered.clear();
    }
}

// The gun's one round comes back shot after shot, as a magazine's pooled rounds do: each time it
// is the completing round its stop ends the head's highlight, and a stop of the round while it
// completes nothing leaves a new double tap's highlight alone.
TEST_F(CoolShotServiceTest, TheCompletingRoundIsHeardUntilItStopsEachTimeItComesBack) {
    // The gun is built from real parts here because the service must hear `OnAnyGunFired` and the
    // round's own `OnStopFlying`, in place of the direct calls the other tests rely on.
    Gameplay::Testing::RegisterHandedGunTypes();
    Weapons::Testing::RegisterRoundGunTypes();
    Config::GunConfig gunConfig;
    Smeltry::JsonUtility::FromJsonOverwrite(R"({"coolShotAbility": 2})", gunConfig);
    auto* gun = Smeltry::Trellin::Create("Gun")->AddComponent<Weapons::Testing::RoundGun>();
    gun->Init(nullptr, &gunConfig);
    gun->LoadRounds(10);
    auto* guns = Smeltry::Trellin::Create("Guns")->AddComponent<Gameplay::Testing::HandedGuns>();
    guns->Hand(gun);
    // Filled by the listener below with the round most recently fired, so the test can raise that
    // round's stop itself.
    Smeltry::Ref<Weapons::Ammo> round;
    Smeltry::Subscription fired =
        guns->OnAnyGunFired.Add(guns, [&round](Weapons::Ammo* ammo) { round = ammo; });
    Gameplay::Testing::HandedGunAccess access(guns);
    Start({}, {&access});
    auto* zombie = MakeZombie("Zombie");
    // Passes after the first matter most: the service already listens to this pooled round, so
    // they show that being heard once does not stop it from being watched again under a new bullet
    // id.
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_FALSE(Hit(zombie, Fire(CoolShotAbility::DoubleTap), head, false));
        ASSERT_TRUE(coolShots->Visualiser().IsHighlightPlaying());
        // The hit above armed the double tap, so this shot has to come straight after it for the
        // round to take the awaited id.
        ASSERT_TRUE(gun->Shoot());
        ASSERT_NE(round.Get(), nullptr);
        ASSERT_EQ(round->GetBulletId(), coolShots->DoubleTapBulletId()) << "the completing round";
        // Raised by hand with false for a miss. The highlight must end on the stop itself, without
        // waiting for the window to run out.
        round->OnStopFlying.Invoke(round.Get(), false);
        EXPECT_FALSE(coolShots->Visualiser().IsHighlightPlaying()) << "the completing round missed";
    }
    // Arms a new double tap without firing the gun. The pooled round still has a listener but is
    // not the watched one, so its stop must change nothing.
    EXPECT_FALSE(Hit(zombie, Fire(CoolShotAbility::DoubleTap), head, false));
    round->OnStopFlying.Invoke(round.Get(), false);
    EXPECT_TRUE(coolShots->Visualiser().IsHighlightPlaying()) << "the stop of a round not watched";
    // The listener writes to the local `round`, so it is removed before that variable goes out of
    // scope.
    fired.Unsubscribe();
    // The container was handed a pointer to the local `access`, so it is torn down here while
    // `access` still exists.
    container->Destroy();
    container.reset();
}

// Arming and highlighting are separate decisions. A lethal first hit or hard mode suppresses the
// highlight alone, and the next bullet id is awaited in all three rows.
TEST_F(CoolShotServiceTest, NoHeadHighlightForALethalFirstHitOrInHardMode) {
    struct Case {
        const char* name;
        bool hardMode;
        bool lethal;
        bool highlight;
    };
    for (const Case& c : {Case{"lethal", false, true, false}, Case{"hard mode", true, false, false},
                          Case{"plain", false, false, true}}) {
        SCOPED_TRACE(c.name);
        Start(c.hardMode ? std::vector<Config::PerkType>{Config::PerkType::HardMode}
                         : std::vector<Config::PerkType>{});
        auto* zombie = MakeZombie("Zombie");
        Weapons::Bullet& round = Fire(CoolShotAbility::DoubleTap);
        EXPECT_FALSE(Hit(zombie, round, head, c.lethal));
        EXPECT_EQ(coolShots->DoubleTapBulletId(), round.ID() + 1) << "armed in every case";
        EXPECT_EQ(coolShots->Visualiser().IsHighlightPlaying(), c.highlight);
        container->Destroy();
        container.reset();
    }
}

TEST_F(CoolShotServiceTest, TheHighlightStopsWhenTheHeadRendererGoes) {
    Start();
    auto* zombie = MakeZombie("Zombie");
    EXPECT_FALSE(Hit(zombie, Fire(CoolShotAbility::DoubleTap), head, false));
    // Gives the highlight time to raise the rim value, which proves that it was really drawing on
    // this renderer before the renderer is destroyed.
    RunFrames(10);
    Smeltry::Renderer* renderer = headRenderers[zombie];
    const int rimPower = Smeltry::Shader::PropertyToID("_RimPower");
    EXPECT_GT(renderer->material().GetFloat(rimPower), 0.2f);
    Smeltry::Object::DestroyImmediate(renderer->GetTrellin());
    // The highlight outlives the renderer by at most one frame, so its update has to notice the
    // loss before it touches the material.
    RunFrames(1);
    EXPECT_FALSE(coolShots->Visualiser().IsHighlightPlaying());
}

TEST_F(CoolShotServiceTest, TheApprenticeSoftensGunStepsButNotDangers) {
    SetChain("zombieKillConfig", {Step(0.2f, 0.0f, 0.2f, 0.0f, 1.0f, 0.5f)});
    SetChain("zombieAttackConfig", {Step(0.2f, 0.0f, 0.2f, 0.0f, 1.0f, 0.5f)});
    Start({Config::PerkType::Apprentice});
    auto* zombie = MakeZombie("Zombie");
    EXPECT_TRUE(Hit(zombie, Fire(CoolShotAbility::KillingBlow), torso, true));
    EXPECT_FLOAT_EQ(Smeltry::Time::timeScale(), 0.4f);
    EXPECT_FLOAT_EQ(triggered[0].TotalDuration, 1.125f);
    // 46 frames fall just short of the softened hold and 50 frames just pass it. An unsoftened
    // hold of 1.0 s would still be running at 50.
    RunFrames(46);
    EXPECT_EQ(CountPosted(Events::CSS_EXIT_BEGIN), 0) << "held 0.75 s";
    RunFrames(4);
    EXPECT_EQ(CountPosted(Events::CSS_EXIT_BEGIN), 1);

    coolShots->NotifyZombieAttacking({0.0f, 0.0f, 1.0f}, false);
    EXPECT_FLOAT_EQ(Smeltry::Time::timeScale(), 0.2f);
    EXPECT_FLOAT_EQ(triggered.back().TotalDuration, 1.5f);
}

// The sign of a step's duration picks the ending: zero exits as soon as the step has settled, and
// a negative value holds until something outside ends it.
TEST_F(CoolShotServiceTest, AStepOfNoDurationExitsAtOnceAndANegativeOneWaitsToBeEnded) {
    SetChain("tutorialDoubleTapConfig", {Step(0.25f, 0.0f, 0.5f, 0.0f, 0.0f, 0.5f)});
    Start();
    coolShots->StartTutorialDoubleTapCss({});
    EXPECT_EQ(CountPosted(Events::CSS_EXIT_BEGIN), 1) << "the exit follows the settling at once";
    RunUntil([&] { return !finished.empty(); }, 64);
    // False means that the slow motion ended by itself or was ended by a call; true is reported
    // when leaving a node ended it.
    EXPECT_EQ(finished, std::vector<bool>{false});
    EXPECT_FLOAT_EQ(Smeltry::Time::timeScale(), 1.0f);
    container->Destroy();
    container.reset();

    SetChain("tutorialDoubleTapConfig", {Step(0.25f, 0.0f, 0.5f, 0.0f, -1.0f, 0.5f)});
    // The first half posted an exit sound and recorded a finish, and both would spoil the checks
    // below.
    Smeltry::AudioEngine::ClearRecord();
    finished.clear();
    Start();
    coolShots->StartTutorialDoubleTapCss({});
    // The negative duration shows through in the announced total, so listeners must treat a total
    // below zero as open-ended and not as a length.
    EXPECT_LT(triggered.back().TotalDuration, 0.0f);
    RunFrames(64 * 10);
    EXPECT_EQ(CountPosted(Events::CSS_EXIT_BEGIN), 0);
    EXPECT_FLOAT_EQ(Smeltry::Time::timeScale(), 0.5f);
    coolShots->EndTutorialDoubleTapCss();
    RunFrames(static_cast<int>(1.2f / kFrame) + 2);
    EXPECT_EQ(finished, std::vector<bool>{false});
    EXPECT_FLOAT_EQ(Smeltry::Time::timeScale(), 1.0f);
}

// The two explosions bring the chain to 2 before the danger drops it to 0. The slow motion itself
// has no end here, but its colour still needs one.
TEST_F(CoolShotServiceTest, ADangerResetsTheChainAndAnEndlessOneColoursTwoSeconds) {
    SetChain("zombieAttackConfig", {Step(0.25f, 0.0f, 0.5f, 0.0f, -1.0f, 0.5f)});
    Start();
    coolShots->NotifyExplosion({});
    coolShots->NotifyExplosion({});
    coolShots->NotifyZombieAttacking({0.0f, 0.0f, 1.0f}, false);
    EXPECT_EQ(coolShots->CurrentChainIndex(), 0);
    EXPECT_EQ(triggered.back().CssType, CoolShotType::Danger);
    // Checks either side of two seconds: the colour is still present at about 1.9 s and gone at
    // about 2.1 s.
    RunFrames(static_cast<int>(1.9f / kFrame));
    EXPECT_GT(Global("SlowMo_EnvColorStrength"), 0.0f);
    RunFrames(static_cast<int>(0.2f / kFrame));
    EXPECT_EQ(Global("SlowMo_EnvColorStrength"), 0.0f);
}

// One list collects all three events, so the test checks their order as well as their number. The
// penalty is announced after its slow motion has started, and the bonus starts none.
TEST_F(CoolShotServiceTest, ADunderkinBonusOnlyReportsAndAPenaltySlowsFirst) {
    Start();
    std::vector<std::string> order;
    auto bonus = coolShots->OnDunderkinBonus.Add([&](Enemies::ZombieRig*, float s) {
        order.push_back("bonus " + std::to_string(static_cast<int>(s)));
    });
    auto penalty = coolShots->OnDunderkinPenalty.Add([&](Enemies::ZombieRig*, float s) {
        order.push_back("penalty " + std::to_string(static_cast<int>(s)));
    });
    auto slow = coolShots->OnCssTriggered.Add([&](const CoolShotInfo& info) {
        order.push_back(info.CssType == CoolShotType::Cancel ? "cancel" : "other");
    });
    auto* dunderkin = MakeZombie("Dunderkin", Enemies::ZombieType::Dunderkin);
    coolShots->NotifyDunderkinKilled(dunderkin, {}, 2.0f, true);
    coolShots->NotifyDunderkinKilled(dunderkin, {}, 3.0f, false);
    EXPECT_EQ(order, (std::vector<std::string>{"bonus 2", "cancel", "penalty 3"}));
    EXPECT_EQ(CountPosted(Events::CSS_ENTRY), 0) << "a cancel has no entry sound";
}

TEST_F(CoolShotServiceTest, APauseHoldsTheExitTimer) {
    Start();
    coolShots->NotifyExplosion({});
    // The 32 frames before the pause and the 30 after it make 62, still short of the hold. Four
    // more make 66 and end it, so the 192 paused frames count for nothing.
    RunFrames(32);
    time->SetPauseState(true);
    RunFrames(64 * 3);
    EXPECT_EQ(CountPosted(Events::CSS_EXIT_BEGIN), 0);
    time->SetPauseState(false);
    EXPECT_EQ(CountPosted(Events::CSS_EXIT_BEGIN), 0) << "resuming never ends the hold";
    RunFrames(30);
    EXPECT_EQ(CountPosted(Events::CSS_EXIT_BEGIN), 0);
    RunFrames(4);
    EXPECT_EQ(CountPosted(Events::CSS_EXIT_BEGIN), 1);
}

// Leaving a node resets the chain at once but ends the slow motion only after a short delay. The
// adrenaline perk prevents both.
TEST_F(CoolShotServiceTest, LeavingANodeEndsTheSlowMotionShortlyAfter) {
    struct Case {
        const char* name;
        bool adrenaline;
    };
    for (const Case& c : {Case{"plain", false}, Case{"adrenaline shot", true}}) {
        SCOPED_TRACE(c.name);
        Start(c.adrenaline ? std::vector<Config::PerkType>{Config::PerkType::AdrenalineShot}
                           : std::vector<Config::PerkType>{});
        Smeltry::AudioEngine::ClearRecord();
        finished.clear();
        coolShots->NotifyExplosion({});
        movement->OnLeft.Invoke();
        if (c.adrenaline) {
            EXPECT_EQ(coolShots->CurrentChainIndex(), 1) << "the slow motion carries on across the move";
        } else {
            EXPECT_EQ(coolShots->CurrentChainIndex(), 0);
            // 0.15 s of the player's clock, which runs slower than real time in slow motion.
            RunFrames(static_cast<int>(0.15f / kFrame) - 1);
            EXPECT_EQ(CountPosted(Events::CSS_EXIT_BEGIN), 0);
            // The delay runs on the slowed clock, so the frame on which it ends depends on the
            // time scale. Waiting for the sound avoids fixing that number here.
            ASSERT_TRUE(RunUntil([&] { return CountPosted(Events::CSS_EXIT_BEGIN) == 1; }, 64));
            // The exit then takes 0.5 s. One frame before that nothing has finished, and two
            // frames later the finish has arrived with true.
            RunFrames(static_cast<int>(0.5f / kFrame) - 1);
            EXPECT_TRUE(finished.empty());
            RunFrames(2);
            EXPECT_EQ(finished, std::vector<bool>{true});
            EXPECT_FLOAT_EQ(Smeltry::Time::timeScale(), 1.0f);
        }
        container->Destroy();
        container.reset();
    }
}

TEST_F(CoolShotServiceTest, ANodeLeftWhileAStepSettlesStillEndsFromTheNode) {
    // The settling ends after 0.1 s, long before the node's exit a second of player time later.
    SetChain("explosionConfig", {Step(0.25f, 0.0f, 0.5f, 0.1f, 0.25f, 1.5f)});
    // The field is reached through its type record, which hands back an untyped address, so the
    // cast must match the field's declared type exactly.
    const Smeltry::TypeInfo* type = Smeltry::TypeRegistry::Instance().Find<Config::CoolShotConfig>();
    *static_cast<float*>(type->FindField("leaveNodeEndingDelay")->address(config.get())) = 1.0f;
    Start();
    coolShots->NotifyExplosion({});
    movement->OnLeft.Invoke();
    // A hold begun when the step settled at 0.1 s would end 0.25 s later, well within these 32
    // frames. Silence here shows that the pending exit from the node was not replaced.
    RunFrames(32);
    EXPECT_EQ(CountPosted(Events::CSS_EXIT_BEGIN), 0) << "no hold starts once the step has settled";
    ASSERT_TRUE(RunUntil([&] { return !finished.empty(); }, 64 * 4));
    EXPECT_EQ(finished, std::vector<bool>{true});
    // One exit in total: the settling and the node must not each start their own.
    EXPECT_EQ(CountPosted(Events::CSS_EXIT_BEGIN), 1);
}

TEST_F(CoolShotServiceTest, AnEmptyChainStartsNothingAndNamesItsField) {
    SetChain("zombieKillConfig", {});
    Start();
    auto* zombie = MakeZombie("Zombie");
    // Cleared after the set-up, so the one error counted below comes from the hit.
    log.Clear();
    // With no step to run, the hit must not be marked as a cool shot, or the damage events would
    // report slow motion that never began.
    EXPECT_FALSE(Hit(zombie, Fire(CoolShotAbility::KillingBlow), torso, true));
    EXPECT_TRUE(triggered.empty());
    EXPECT_FALSE(coolShots->IsInSlowMotion());
    EXPECT_FLOAT_EQ(Smeltry::Time::timeScale(), 1.0f);
    const std::vector<std::string> errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("zombieKillConfig"), std::string::npos);
}

// Ending the session is a cut, not an exit: the reset is the one sound posted and time returns to
// 1.0 without a transition.
TEST_F(CoolShotServiceTest, TheSessionsEndPutsTimeBackAtOnceWithoutAFinish) {
    Start();
    coolShots->NotifyExplosion({});
    Smeltry::AudioEngine::ClearRecord();
    coolShots->HandleSessionEnd();
    EXPECT_EQ(Posted(), std::vector<std::uint32_t>{Events::CSS_RESET});
    EXPECT_FLOAT_EQ(Smeltry::Time::timeScale(), 1.0f);
    // Long enough for the explosion's own hold and exit to have run out, so a timer left running
    // would show up as a finish.
    RunFrames(64 * 3);
    EXPECT_TRUE(finished.empty());
}

TEST_F(CoolShotServiceTest, ACinematicSetsItsOwnSwitchAndStartsAfresh) {
    Start();
    // Leaves a slow motion running and the chain at 1, so the checks below show that the cinematic
    // drops both before it starts.
    coolShots->NotifyExplosion({});
    const Smeltry::TypeInfo* type = Smeltry::TypeRegistry::Instance().Find<Config::CinematicCssConfig>();
    Config::CinematicCssConfig cinematic;
    *static_cast<TimeScaleConfig*>(type->FindField("timeScaleChain")->address(&cinematic)) =
        Step(0.1f, 0.0f, 0.2f, 0.0f, 1.0f, 0.5f);
    auto* css = static_cast<Utils::VellumDropdowns::WiseSwitch*>(
        type->FindField("cssTriggerSwitch")->address(&cinematic));
    css->wiseSwitchPair.switchGroupID = 1u;
    css->wiseSwitchPair.switchID = WiseIds::SWITCHES::CSSTRIGGER::SWITCH::INTRO;
    *static_cast<CoolShotType*>(type->FindField("coolShotType")->address(&cinematic)) =
        CoolShotType::Cinematic;
    // Removes the explosion's own sounds, so the count below belongs to the cinematic.
    Smeltry::AudioEngine::ClearRecord();
    coolShots->StartCinematicCss({}, cinematic);
    // The entry sound follows from the switch in the cinematic's record, and it plays because the
    // service has left the earlier slow motion first. Carrying on from it would have made this a
    // combo step.
    EXPECT_EQ(CountPosted(Events::CSS_ENTRY_ZOMBIE_INTRO), 1) << "from rest, on the intro switch";
    EXPECT_EQ(triggered.back().CssType, CoolShotType::Cinematic);
    EXPECT_EQ(triggered.back().CurrentChainIndex, 0);
    EXPECT_EQ(coolShots->CurrentChainIndex(), 0) << "a cinematic does not extend the chain";
    EXPECT_FLOAT_EQ(Smeltry::Time::timeScale(), 0.2f);
}

}  // namespace
}  // namespace Grimhollow::Gameplay::CoolShots
