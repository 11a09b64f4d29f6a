/*
 * Plays the pistol and the submachine gun through the controllers loaded from their asset files
 * and checks when shots go off, what an empty gun does and what a destroyed gun leaves behind. The
 * fixture builds a gun with its animator and records the frame number of each shot in shotFrames,
 * from which the tests derive counts and intervals. A press only starts a cycle and the shot comes
 * from a later state callback, so the tests step frames between input and check. One test builds
 * its controller by hand to see a missing fire callback reported in the log.
 */
#include "combat/guns/single_cartridge_animator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/guns/gun_test_support.h"
#include "combat/guns/semi_auto_pistol.h"
#include "combat/guns/semi_auto_pistol_animator.h"
#include "combat/guns/uzi_sub_machine_gun.h"
#include "combat/guns/uzi_sub_machine_gun_animator.h"
#include "combat/weapons/weapon_sounds.h"
#include "engine/animation/animator.h"
#include "engine/data/asset_database.h"
#include "engine/math/quaternion.h"
#include "engine/object/time.h"
#include "foundation/animation/animator_state_callback.h"
#include "mission/session/time_service.h"

namespace Grimhollow::Gameplay::Weapons {
namespace {

// The pistol and the submachine gun with their mechanisms played by the game's own state machines.
class StateMachineGunFixture : public Testing::GunFixture {
  protected:
    // The time service is told that its dependencies are gone before it is released, and both
    // happen before the base fixture tears down. The pointer stays null in tests that never make a
    // service.
    void TearDown() override {
        if (timeService != nullptr) timeService->HandleDependenciesDestroyed();
        timeService.reset();
        GunFixture::TearDown();
    }

    // Builds a gun of the given kind with its animator and returns it initialised and with its
    // shots recorded. The parts are wired while the root is inactive, so the animator's Awake,
    // which registers with the state callbacks, finds its machine already set. Init has to follow
    // the activation, because the submachine gun's Init plays its cocking through the animator.
    template <class TGun, class TAnimator>
    TGun* Made(const std::string& controllerPath, int rounds, int totalMagazines) {
        Smeltry::Trellin* root = Smeltry::Trellin::Create("Gun");
        root->GetTransform()->SetPosition({0.0f, 10.0f, 0.0f});
        // Put together inactive, as a loaded template is.
        root->SetActive(false);
        auto* gun = root->AddComponent<TGun>();
        gun->magazineParent = Smeltry::Trellin::Create("Well", root->GetTransform())->GetTransform();
        gun->magazineScanner =
            Smeltry::Trellin::Create("Scanner", root->GetTransform())->AddComponent<MagazineScanner>();
        machine = root->AddComponent<Smeltry::Animator>();
        // An asset of another type casts to null, and the expectation that follows then names the
        // path.
        machine->SetController(
            dynamic_cast<Smeltry::AnimatorController*>(Smeltry::AssetDatabase::LoadAtPath(controllerPath)));
        // A fatal assertion cannot be used here, since those need a function returning void.
        EXPECT_NE(machine->Controller(), nullptr) << controllerPath;
        auto* mechanism = root->AddComponent<TAnimator>();
        mechanism->animator = machine;
        triggerPart = Smeltry::Trellin::Create("Trigger", root->GetTransform())->GetTransform();
        mechanism->triggerTransform = triggerPart;
        // These are the offsets at full pull. A trigger value of 1 is expected to put the part at
        // z = -0.01, so the position delta is taken off, and at 20 degrees around x.
        mechanism->triggerPositionZDelta = 0.01f;
        mechanism->triggerRotationXDelta = 20.0f;
        gun->animator = mechanism;
        root->SetActive(true);
        gun->Init(Belt(), GunConfig(3, MagazineTemplate(rounds), totalMagazines));
        // Only the frame number is kept; Intervals turns it into seconds later.
        Keep(gun->OnFired.Add([this] { shotFrames.push_back(Smeltry::Time::frameCount()); }));
        return gun;
    }

    // Tells only where the machine is at this moment; a test that has to wait for a transition
    // uses RunUntilState.
    bool InState(const char* name) const { return machine->GetCurrentAnimatorStateInfo().IsName(name); }
    // Runs frames until the machine is in the named state; false when it never gets there.
    bool RunUntilState(const char* name, int frames = 120) {
        return RunUntil([&] { return InState(name); }, frames);
    }
    // Counts over the whole audio record, so the number keeps growing until the record is cleared:
    // 1 after the pistol's last shot, 2 after a press on the locked slide.
    int DryFires() const { return Posted(WeaponSounds::PLAY_WEAPON_SHOOT_NO_AMMO); }
    // Takes the gun through a whole reload. TryReloadTo has to succeed at its first call, so both
    // the gun and its reloader must be able to reload before it is tried. The mechanism may still
    // be moving when this returns, so tests wait for the state they need.
    void Reload(Gun* gun) {
        ASSERT_TRUE(gun->RequestEjectMagazine());
        ASSERT_TRUE(RunUntil([&] { return gun->CanBeReloaded() && gun->Reloader()->CanBeReloaded(); }, 120));
        ASSERT_TRUE(gun->Reloader()->TryReloadTo(gun));
        ASSERT_TRUE(RunUntil([&] { return !gun->IsReloading(); }, 120));
    }
    // Seconds of player time between shots, from the recorded frames.
    std::vector<float> Intervals() const {
        std::vector<float> out;
        // One step is used for all intervals, so the recorded frames must have run at a single
        // time scale.
        const float step = TimeService::PlayerDeltaTime();
        // Starts at the second shot: three shots give two intervals, and fewer than two give an
        // empty list, over which a checking loop would pass without checking anything.
        for (std::size_t i = 1; i < shotFrames.size(); ++i)
            out.push_back(static_cast<float>(shotFrames[i] - shotFrames[i - 1]) * step);
        return out;
    }

    // Each call of Made replaces this pointer, so InState answers for the gun made last.
    Smeltry::Animator* machine = nullptr;
    Smeltry::Transform* triggerPart = nullptr;
    // One entry per shot in firing order, so its size is also the number of shots since it was
    // last cleared.
    std::vector<int> shotFrames;
    std::unique_ptr<TimeService> timeService;
};

// The state names the tests ask for, such as "SlideLocked" and "BoltBack", have to match those in
// these two assets.
constexpr const char* kPistolMechanism = "Game/Configs/Guns/SemiAutoPistol_Mechanism.asset.json";
constexpr const char* kUziMechanism = "Game/Configs/Guns/UziSubMachineGun_Mechanism.asset.json";

using SemiAutoPistolAnimatorTest = StateMachineGunFixture;

// Runs the same press pattern at world scale 1 and at 0.2 and holds both to the same interval of
// 0.18 seconds, measured on the player's clock.
TEST_F(SemiAutoPistolAnimatorTest, EachShotWaitsForTheSlideCycleOnThePlayersClockAlsoInSlowMotion) {
    SemiAutoPistol* pistol = Made<SemiAutoPistol, SemiAutoPistolAnimator>(kPistolMechanism, 30, 1);
    // Fire, then the slide brings the next round forward: the cycle's two authored state lengths.
    constexpr float kCycle = 0.1f + 0.08f;
    for (const float worldScale : {1.0f, 0.2f}) {
        SCOPED_TRACE(worldScale);
        // The old service is wound down before its successor is constructed; the old object itself
        // is destroyed only by the assignment, after the new one exists.
        if (timeService != nullptr) timeService->HandleDependenciesDestroyed();
        timeService = std::make_unique<TimeService>();
        timeService->TransitionToTimeScale(worldScale, 0.0f);
        RunFrames(30);
        // Shots of the previous scale are dropped, otherwise one interval would span both runs and
        // be computed with the wrong step.
        shotFrames.clear();
        // The finger pulls as fast as it can: a press every other frame.
        for (int frame = 0; frame < 90; ++frame) {
            pistol->UpdateTrigger(frame % 2 == 0 ? 1.0f : 0.0f);
            RunFrames(1);
        }
        const float step = TimeService::PlayerDeltaTime();
        // The 90 frames hold 45 presses, and three shots are the least that leave two intervals to
        // check.
        ASSERT_GE(shotFrames.size(), 3u);
        for (const float interval : Intervals()) {
            EXPECT_GE(interval, kCycle - 1e-4f);
            // Five frames of slack above the 0.18 seconds leave room for the wait for the next
            // press, which comes only every other frame, and for state changes that fall on whole
            // frames.
            EXPECT_LE(interval, kCycle + 5.0f * step + 1e-4f);
        }
    }
    // With a player clock at full speed the second round would only repeat the first and say
    // nothing about slow motion.
    EXPECT_LT(TimeService::EvaluatePlayerTimeScale(0.2f), 1.0f) << "the second round ran slowed";
}

// Separates the press from the shot: UpdateTrigger moves the trigger part within the call, while
// the shot is recorded some frames later.
TEST_F(SemiAutoPistolAnimatorTest, TheShotGoesOffInTheFireStateAndTheTriggerFollowsTheFinger) {
    SemiAutoPistol* pistol = Made<SemiAutoPistol, SemiAutoPistolAnimator>(kPistolMechanism, 5, 1);
    RunFrames(2);
    ASSERT_TRUE(InState(SemiAutoPistolAnimator::DEFAULT_IDLE));
    pistol->UpdateTrigger(1.0f);
    EXPECT_TRUE(shotFrames.empty()) << "the press only starts the cycle";
    EXPECT_NEAR(triggerPart->LocalPosition().z, -0.01f, 1e-5f);
    EXPECT_NEAR(Smeltry::Quaternion::EulerAngles(triggerPart->LocalRotation()).x, 20.0f, 1e-3f);
    // The wait ends with the frame of the shot, so the state checked next is the one in which it
    // went off.
    ASSERT_TRUE(RunUntil([&] { return !shotFrames.empty(); }, 10));
    EXPECT_TRUE(InState("Fire"));
    pistol->UpdateTrigger(0.0f);
    // The part is back at rest right after the release, without waiting for the running cycle to
    // end.
    EXPECT_NEAR(triggerPart->LocalPosition().z, 0.0f, 1e-5f);
}

TEST_F(SemiAutoPistolAnimatorTest, TheLastShotLocksTheSlideAndAReloadRunsItForward) {
    SemiAutoPistol* pistol = Made<SemiAutoPistol, SemiAutoPistolAnimator>(kPistolMechanism, 2, 2);
    RunFrames(2);
    // Read from the gun, so the loop fires it exactly empty.
    const int rounds = pistol->RemainingAmmo();
    for (int shot = 0; shot < rounds; ++shot) {
        Press(pistol);
        ASSERT_TRUE(RunUntil([&] { return static_cast<int>(shotFrames.size()) == shot + 1; }, 30));
        // Lets the cycle finish, so that the next press meets a ready gun and the dry-fire sound
        // after the last shot is already in the record.
        RunFrames(30);
    }
    EXPECT_TRUE(InState("SlideLocked"));
    EXPECT_EQ(DryFires(), 1) << "the failed chambering after the last shot";
    Press(pistol);
    RunFrames(20);
    EXPECT_EQ(static_cast<int>(shotFrames.size()), rounds) << "a locked slide does not fire";
    EXPECT_EQ(DryFires(), 2);

    // Uses the second of the two magazines given to Made.
    Reload(pistol);
    EXPECT_TRUE(RunUntilState(SemiAutoPistolAnimator::DEFAULT_IDLE));
    Press(pistol);
    EXPECT_TRUE(RunUntil([&] { return static_cast<int>(shotFrames.size()) == rounds + 1; }, 30));
}

using UziSubMachineGunAnimatorTest = StateMachineGunFixture;

TEST_F(UziSubMachineGunAnimatorTest, TheBoltIsCockedBeforeTheFirstShotAndEachShotSwingsItFirst) {
    UziSubMachineGun* uzi = Made<UziSubMachineGun, UziSubMachineGunAnimator>(kUziMechanism, 40, 1);
    // Taken right after Made, whose Init has already started the cocking, so the delay to the
    // first shot includes it.
    const int start = Smeltry::Time::frameCount();
    for (int frame = 0; frame < 90; ++frame) {
        uzi->UpdateTrigger(1.0f);
        RunFrames(1);
    }
    ASSERT_GE(shotFrames.size(), 3u);
    const float step = TimeService::PlayerDeltaTime();
    // The first shot may come no sooner than 0.3 seconds of cocking plus 0.02 of swing, 0.32
    // together.
    EXPECT_GE(static_cast<float>(shotFrames.front() - start) * step, 0.3f + 0.02f - 1e-4f)
        << "cocking, then the bolt's swing onto the magazine";
    for (const float interval : Intervals()) {
        // Later shots skip the cocking: 0.02 for the swing and 0.05 for the fire state make 0.07
        // seconds at least.
        EXPECT_GE(interval, 0.02f + 0.05f - 1e-4f);
        EXPECT_LE(interval, 0.02f + 0.05f + 5.0f * step + 1e-4f);
    }
}

TEST_F(UziSubMachineGunAnimatorTest, AnEmptyPressSwingsTheBoltForwardAndTheReloadCocksItAgain) {
    UziSubMachineGun* uzi = Made<UziSubMachineGun, UziSubMachineGunAnimator>(kUziMechanism, 2, 2);
    ASSERT_TRUE(RunUntilState("BoltBack"));
    const int rounds = uzi->RemainingAmmo();
    // Stops holding once the last round is gone; holding on would swing the bolt onto the empty
    // magazine too early.
    for (int frame = 0; frame < 60 && static_cast<int>(shotFrames.size()) < rounds; ++frame) {
        uzi->UpdateTrigger(1.0f);
        RunFrames(1);
    }
    uzi->UpdateTrigger(0.0f);
    ASSERT_TRUE(RunUntilState("BoltBack"));
    ASSERT_EQ(uzi->RemainingAmmo(), 0);
    // From here on the counts belong to the empty press and the reload alone.
    Smeltry::AudioEngine::ClearRecord();

    Press(uzi);
    // PlayOutOfAmmo has no completion action, so once the bolt rests forward nothing makes the gun
    // ready until it is cocked.
    EXPECT_TRUE(RunUntilState("OutOfAmmo"));
    EXPECT_TRUE(RunUntilState("BoltForward"));
    EXPECT_EQ(DryFires(), 2) << "the failed chambering and the empty strike";
    EXPECT_EQ(static_cast<int>(shotFrames.size()), rounds);

    Reload(uzi);
    // The sound shows that HandleOnMagazineLoaded found the gun not ready, the one case in which
    // it posts this event and cocks.
    EXPECT_EQ(Posted(WeaponSounds::PLAY_WEAPON_RELOAD_FULL), 1);
    // Both states are accepted, since the cocking trigger may not have moved the machine yet.
    EXPECT_TRUE(InState("Cocking") || InState("BoltForward")) << "the reload cocks before the gun fires";
    Press(uzi);
    RunFrames(3);
    EXPECT_EQ(static_cast<int>(shotFrames.size()), rounds) << "not cocked yet";
    ASSERT_TRUE(RunUntilState("BoltBack"));
    Press(uzi);
    EXPECT_TRUE(RunUntil([&] { return static_cast<int>(shotFrames.size()) == rounds + 1; }, 30));
}

using SingleCartridgeAnimatorTest = StateMachineGunFixture;

// The state machines' callback behaviours are shared by every gun of the kind: a destroyed gun
// takes all of its registrations away and leaves another mechanism's alone.
TEST_F(SingleCartridgeAnimatorTest, ADestroyedGunLeavesNothingInItsSharedStateMachine) {
    // makeGun builds a complete gun and addMechanism puts just the animator on a bare object; both
    // use the same controller, so they meet in the same callback behaviours.
    struct Case {
        const char* name;
        std::function<Gun*()> makeGun;
        std::function<void(Smeltry::Trellin*)> addMechanism;
        const char* controller;
    };
    const Case cases[] = {
        {"pistol", [this] { return Made<SemiAutoPistol, SemiAutoPistolAnimator>(kPistolMechanism, 3, 1); },
         [](Smeltry::Trellin* root) { root->AddComponent<SemiAutoPistolAnimator>(); }, kPistolMechanism},
        {"uzi", [this] { return Made<UziSubMachineGun, UziSubMachineGunAnimator>(kUziMechanism, 3, 1); },
         [](Smeltry::Trellin* root) { root->AddComponent<UziSubMachineGunAnimator>(); }, kUziMechanism},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Another gun's mechanism on the same state machine, without a gun around it.
        Smeltry::Trellin* other = Smeltry::Trellin::Create("Other");
        // Wired while inactive for the same reason as in Made: Awake needs the machine.
        other->SetActive(false);
        auto* otherMachine = other->AddComponent<Smeltry::Animator>();
        otherMachine->SetController(
            dynamic_cast<Smeltry::AnimatorController*>(Smeltry::AssetDatabase::LoadAtPath(c.controller)));
        c.addMechanism(other);
        other->GetComponent<SingleCartridgeAnimator>()->animator = otherMachine;
        other->SetActive(true);

        Gun* gone = c.makeGun();
        // Taken while the machine still exists, because its registrations are looked up by this id
        // after it is gone.
        const Smeltry::InstanceId goneMachine = machine->GetInstanceID();
        const auto behaviours = machine->GetBehaviours<Tarsk::Utils::AnimatorStateCallback>();
        // Lists the identifiers of the callbacks on which the given machine has a registration.
        // The behaviours are shared, so the same list answers for both machines.
        const auto holding = [&](Smeltry::InstanceId id) {
            std::vector<std::string> names;
            for (const auto* behaviour : behaviours) {
                if (behaviour->HasRegistrations(id)) names.push_back(behaviour->Identifier());
            }
            return names;
        };
        const Smeltry::InstanceId othersMachine = otherMachine->GetInstanceID();
        const std::vector<std::string> registered = holding(othersMachine);
        // Without these two checks, the comparison that follows would also hold for two empty
        // lists.
        EXPECT_NE(std::find(registered.begin(), registered.end(), "ReadyToFire"), registered.end());
        EXPECT_NE(std::find(registered.begin(), registered.end(), "Fire"), registered.end());
        EXPECT_EQ(holding(goneMachine), registered);

        gone->Dispose();  // as the player's guns go: its belt's reloader with it
        // The registrations are checked a frame after Dispose, so a destruction put off to the end
        // of the frame has taken place by then.
        RunFrames(1);
        EXPECT_TRUE(holding(goneMachine).empty());
        EXPECT_EQ(holding(othersMachine), registered);
        // No frame is run here, so OnDestroy has to remove the registrations before this call
        // returns.
        Smeltry::Object::DestroyImmediate(other);
        EXPECT_TRUE(holding(othersMachine).empty());
    }
}

// The controller has one state and no callback behaviour, so the lookup of "Fire" fails in the
// base Awake. The error is expected in the log and not as an exception out of SetActive.
TEST_F(UziSubMachineGunAnimatorTest, AStateMachineWithoutTheFireCallbackIsReportedAtCreation) {
    auto controller = std::make_shared<Smeltry::AnimatorController>();
    controller->AddState("Idle", 1.0f, true);
    controller->Resolve();
    Smeltry::Trellin* root = Smeltry::Trellin::Create("Gun");
    root->SetActive(false);
    auto* machineOnly = root->AddComponent<Smeltry::Animator>();
    machineOnly->SetController(controller);
    root->AddComponent<UziSubMachineGunAnimator>()->animator = machineOnly;
    root->SetActive(true);
    bool reported = false;
    for (const auto& entry : log.Entries()) {
        // Only this part of the message is matched, so the rest of its wording can change freely.
        reported = reported || entry.message.find("no \"Fire\" state callback") != std::string::npos;
    }
    EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Weapons
