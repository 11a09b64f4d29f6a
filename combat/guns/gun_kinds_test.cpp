/*
 * Runs each gun mechanism through firing, running dry, ejecting and reloading, on guns built in
 * code instead of loaded from assets. Made wires up a gun and records the frame of its shots,
 * Press and Hold work the trigger, and the tests compare shot frames, round counts and posted
 * sounds. The shot list and the audio record are shared by all guns of a test, so they are cleared
 * wherever a count has to start from zero.
 */
#include <gtest/gtest.h>

#include <vector>

#include "combat/guns/automatic_gun.h"
#include "combat/guns/automatic_gun_animator.h"
#include "combat/guns/double_barrel_shotgun.h"
#include "combat/guns/gun_test_support.h"
#include "combat/guns/revolver_gun.h"
#include "combat/guns/semi_auto_pistol.h"
#include "combat/guns/semi_auto_shotgun.h"
#include "combat/guns/uzi_sub_machine_gun.h"
#include "combat/weapons/shell.h"
#include "combat/weapons/weapon_sounds.h"
#include "engine/object/time.h"
#include "mission/session/time_service.h"

namespace Grimhollow::Gameplay::Weapons {
namespace {

class GunKindsTest : public Testing::GunFixture {
  protected:
    // The time service goes first, while the fixture's own world still stands.
    void TearDown() override {
        timeService.reset();
        GunFixture::TearDown();
    }
    // Builds a bare gun from parts made on the spot. The magazine parent, the scanner and the
    // parts particular to a kind are set before Init, which already loads the gun: tests read its
    // rounds straight afterwards. The name must differ from nothing else, but gunId and
    // totalMagazines go into the configuration and decide the reserve.
    template <class TGun>
    TGun* Made(const std::string& name, Smeltry::Trellin* magazineTemplate, int gunId, int totalMagazines) {
        Smeltry::Trellin* root = Smeltry::Trellin::Create(name);
        root->GetTransform()->SetPosition({0.0f, 10.0f, 0.0f});
        auto* gun = root->AddComponent<TGun>();
        gun->magazineParent = Smeltry::Trellin::Create("Well", root->GetTransform())->GetTransform();
        gun->magazineScanner =
            Smeltry::Trellin::Create("Scanner", root->GetTransform())->AddComponent<MagazineScanner>();
        if constexpr (std::is_same_v<TGun, AutomaticGun>)
            gun->animator = root->AddComponent<AutomaticGunAnimator>();
        if constexpr (std::is_same_v<TGun, DoubleBarrelShotgun>) {
            Smeltry::Trellin* barrels = Smeltry::Trellin::Create("Barrels", root->GetTransform());
            gun->bulletLaunchPointLeft =
                Smeltry::Trellin::Create("Left", barrels->GetTransform())->GetTransform();
            gun->bulletLaunchPointRight =
                Smeltry::Trellin::Create("Right", barrels->GetTransform())->GetTransform();
        }
        gun->Init(Belt(), GunConfig(gunId, magazineTemplate, totalMagazines));
        // Subscribed after Init, so the list holds shots fired from the loaded state on. Keep
        // holds the subscription for the length of the test.
        Keep(gun->OnFired.Add([this] { shotFrames.push_back(Smeltry::Time::frameCount()); }));
        return gun;
    }
    // Counts since the audio record was last cleared, over all guns and not for a single one.
    int DryFires() const { return Posted(WeaponSounds::PLAY_WEAPON_SHOOT_NO_AMMO); }
    // Sends a full pull before each frame and leaves the trigger pulled at the end. A caller who
    // wants a new pull afterwards has to send zero first.
    void Hold(Gun* gun, int frames) {
        for (int i = 0; i < frames; ++i) {
            gun->UpdateTrigger(1.0f);
            RunFrames(1);
        }
    }

    // Frame numbers of the shots of every gun built by Made, in firing order.
    std::vector<int> shotFrames;
    std::unique_ptr<TimeService> timeService;
};

// Measures the gaps between shots in player time at normal and at slowed world speed. The same
// bounds hold for both, which shows that the fire rate follows the player's clock and not the
// world's.
TEST_F(GunKindsTest, TheAutomaticGunFiresOncePerFireCycleOfPlayerTimeAlsoInSlowMotion) {
    AutomaticGun* gun = Made<AutomaticGun>("Rifle", MagazineTemplate(200), 3, 2);
    for (const float worldScale : {1.0f, 0.2f}) {
        SCOPED_TRACE(worldScale);
        timeService = std::make_unique<TimeService>();
        timeService->TransitionToTimeScale(worldScale, 0.0f);
        RunFrames(1);
        shotFrames.clear();
        Hold(gun, 60);
        gun->UpdateTrigger(0.0f);
        RunFrames(10);
        const float playerStep = TimeService::PlayerDeltaTime();
        // More than three shots give at least three gaps to check; with one shot the loop below
        // would pass without checking anything.
        ASSERT_GT(shotFrames.size(), 3u);
        for (std::size_t i = 1; i < shotFrames.size(); ++i) {
            // Shots fall on whole frames, so a gap may overshoot the cycle by less than one step.
            // With a cycle of 0.09 and a step of 0.02, shots land five frames apart: 0.10, inside
            // the bounds of 0.09 and 0.11.
            const float interval = static_cast<float>(shotFrames[i] - shotFrames[i - 1]) * playerStep;
            EXPECT_GE(interval, AutomaticGunAnimator::kFireCycle - 1e-5f);
            EXPECT_LT(interval, AutomaticGunAnimator::kFireCycle + playerStep + 1e-5f);
        }
        // The next pass builds its service before the assignment destroys this one, so this one is
        // shut down before the two overlap.
        timeService->HandleDependenciesDestroyed();
    }
    // If the player's clock were not slowed at this world scale, the second pass would only repeat
    // the first.
    EXPECT_LT(TimeService::EvaluatePlayerTimeScale(0.2f), 1.0f) << "the second round ran slowed";
}

// One magazine of three rounds and 40 frames of steady pull give three shots and two dry fires.
// Letting go and pulling again for ten frames adds one more, not ten.
TEST_F(GunKindsTest, TheAutomaticGunHeldThroughItsLastRoundDryFiresOnceMoreAndThenOncePerHold) {
    AutomaticGun* gun = Made<AutomaticGun>("Rifle", MagazineTemplate(3), 3, 1);
    Hold(gun, 40);
    EXPECT_EQ(shotFrames.size(), 3u);
    EXPECT_EQ(DryFires(), 2) << "the failed chambering, then the held trigger once";
    gun->UpdateTrigger(0.0f);
    // A frame with the trigger let go separates the two holds.
    RunFrames(1);
    Hold(gun, 10);
    EXPECT_EQ(DryFires(), 3);
}

// Two rounds and five presses per gun: the first two fire and the other three find it empty.
TEST_F(GunKindsTest, PressFiredKindsDryFireOncePerPressWhenEmpty) {
    struct Case {
        const char* kind;
        Gun* gun;
        int rounds;
    };
    SemiAutoPistol* pistol = Made<SemiAutoPistol>("Pistol", MagazineTemplate(2, "Clip"), 3, 1);
    DoubleBarrelShotgun* shotgun = Made<DoubleBarrelShotgun>("Shotgun", Shells(2), 4, 1);
    RevolverGun* revolver = Made<RevolverGun>("Revolver", MagazineTemplate(2, "Cylinder"), 5, 1);
    SemiAutoShotgun* tube = Made<SemiAutoShotgun>("Tube", Shells(2), 6, 1);
    for (const Case c : {Case{"pistol", pistol, 2}, Case{"double barrel", shotgun, 2},
                         Case{"revolver", revolver, 2}, Case{"tube shotgun", tube, 2}}) {
        SCOPED_TRACE(c.kind);
        // All four guns exist already and share these records, so the previous gun's shots and
        // clicks are dropped first.
        shotFrames.clear();
        Smeltry::AudioEngine::ClearRecord();
        for (int press = 0; press < c.rounds + 3; ++press) Press(c.gun);
        EXPECT_EQ(static_cast<int>(shotFrames.size()), c.rounds);
        // A lower bound: a kind may click more often than the three empty presses, as when a round
        // fails to chamber.
        EXPECT_GE(DryFires(), 3);
        EXPECT_EQ(c.gun->RemainingAmmo(), 0);
    }
}

// Follows the ammo value sent to the audio engine through a magazine change. It has to drop to
// zero with the ejection request itself, stay there while the gun waits, and return to 1 when the
// new magazine is taken.
TEST_F(GunKindsTest, TheSingleCartridgeKindsReadNoAmmoFromTheAcceptedEjectionUntilAMagazineIsTaken) {
    struct Case {
        const char* kind;
        Gun* gun;
    };
    const Case cases[] = {
        {"pistol", Made<SemiAutoPistol>("Pistol", MagazineTemplate(7, "Clip"), 3, 2)},
        {"uzi", Made<UziSubMachineGun>("Uzi", MagazineTemplate(7, "Stick"), 4, 2)},
        // Its own eject motion plays before the magazine leaves.
        {"automatic gun", Made<AutomaticGun>("Rifle", MagazineTemplate(7, "Box"), 5, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Read for this gun's own object. A value that was never set reads as -1, so it cannot
        // pass for an empty gun.
        const auto ammoCount = [&c] {
            return Smeltry::AudioEngine::RTPCValue(WeaponSounds::AMMO_COUNT, c.gun->GetTrellin())
                .value_or(-1.0f);
        };
        ASSERT_TRUE(c.gun->RequestEjectMagazine());
        EXPECT_EQ(ammoCount(), 0.0f);
        // Both sides have to be ready, the gun with its well free and the reserve with a magazine
        // to give; TryReloadTo is called only then.
        ASSERT_TRUE(
            RunUntil([&] { return c.gun->CanBeReloaded() && c.gun->Reloader()->CanBeReloaded(); }, 120));
        EXPECT_EQ(ammoCount(), 0.0f);
        ASSERT_TRUE(c.gun->Reloader()->TryReloadTo(c.gun));
        EXPECT_EQ(ammoCount(), 1.0f) << "a full magazine";
    }
}

// Of seven rounds one is fired, leaving six with one of them in the chamber. The ejected magazine
// takes five along, and a new one of seven on top of the chambered round makes eight.
TEST_F(GunKindsTest, ThePistolKeepsItsChamberedRoundAcrossAMagazineChange) {
    SemiAutoPistol* pistol = Made<SemiAutoPistol>("Pistol", MagazineTemplate(7, "Clip"), 3, 3);
    Press(pistol);
    ASSERT_EQ(pistol->RemainingAmmo(), 6);
    ASSERT_TRUE(pistol->RequestEjectMagazine());
    ASSERT_TRUE(RunUntil([&] { return !pistol->HasMagazine(); }, 60));
    EXPECT_EQ(pistol->RemainingAmmo(), 1) << "the chambered round stays";
    ASSERT_TRUE(RunUntil([&] { return pistol->CanBeReloaded() && pistol->Reloader()->CanBeReloaded(); }, 60));
    ASSERT_TRUE(pistol->Reloader()->TryReloadTo(pistol));
    ASSERT_TRUE(RunUntil([&] { return !pistol->IsReloading(); }, 60));
    EXPECT_EQ(pistol->RemainingAmmo(), 8);
    // The chamber was never emptied, so the reload needs no cocking before this shot.
    Press(pistol);
    EXPECT_EQ(shotFrames.size(), 2u) << "ready at once";
}

TEST_F(GunKindsTest, TheDoubleBarrelFiresLeftThenRightAndASingleShellLeavesTheRightEmpty) {
    DoubleBarrelShotgun* shotgun = Made<DoubleBarrelShotgun>("Shotgun", Shells(2), 4, 1);
    ASSERT_EQ(shotgun->RemainingAmmo(), 2);
    std::vector<Smeltry::Transform*> parents;
    // The parent is noted while the event runs, when the shell still sits at the launch point of
    // its barrel.
    Keep(shotgun->OnAmmoFired.Add([&](Ammo* shell) { parents.push_back(shell->GetTransform()->Parent()); }));
    Press(shotgun);
    Press(shotgun);
    ASSERT_EQ(parents.size(), 2u);
    EXPECT_EQ(parents[0], shotgun->bulletLaunchPointLeft.Get());
    EXPECT_EQ(parents[1], shotgun->bulletLaunchPointRight.Get());

    // One shell fills the left barrel, so the first press fires and the second reaches the empty
    // right one.
    DoubleBarrelShotgun* single = Made<DoubleBarrelShotgun>("Single", Shells(1), 5, 1);
    EXPECT_EQ(single->RemainingAmmo(), 1);
    shotFrames.clear();
    Smeltry::AudioEngine::ClearRecord();
    Press(single);
    Press(single);
    EXPECT_EQ(shotFrames.size(), 1u);
    EXPECT_EQ(DryFires(), 1);
}

// An open-bolt gun holds its bolt back between shots and chambers nothing, so a press on an empty
// magazine makes two sounds while the bolt is back and one once it is forward. The dry-fire counts
// run on through the test: 0, then 2, then 3.
TEST_F(GunKindsTest, TheUziPressedEmptyWithItsBoltBackDryFiresTwiceAndCocksOnReload) {
    UziSubMachineGun* uzi = Made<UziSubMachineGun>("Uzi", MagazineTemplate(2, "Stick"), 3, 3);
    EXPECT_EQ(uzi->RemainingAmmo(), 2) << "nothing chambered in an open-bolt gun";
    Press(uzi);
    Press(uzi);
    ASSERT_EQ(shotFrames.size(), 2u);
    EXPECT_EQ(DryFires(), 0) << "the bolt is back after the last shot";

    Press(uzi);
    EXPECT_EQ(DryFires(), 2) << "the failed pick-up and the bolt striking nothing";
    Press(uzi);
    EXPECT_EQ(DryFires(), 3) << "the bolt is forward: once per hold";

    ASSERT_TRUE(uzi->RequestEjectMagazine());
    ASSERT_TRUE(RunUntil([&] { return uzi->CanBeReloaded() && uzi->Reloader()->CanBeReloaded(); }, 60));
    ASSERT_TRUE(uzi->Reloader()->TryReloadTo(uzi));
    ASSERT_TRUE(RunUntil([&] { return !uzi->IsReloading(); }, 60));
    EXPECT_EQ(Posted(WeaponSounds::PLAY_WEAPON_RELOAD_FULL), 1) << "cocked by the reload";
    // The fresh magazine holds two rounds; firing at the first press, without a cocking pull,
    // leaves one.
    Press(uzi);
    EXPECT_EQ(shotFrames.size(), 3u);
    EXPECT_EQ(uzi->RemainingAmmo(), 1);
}

// Three chambers give three shots: one from a pull kept for 20 frames and two from separate
// presses. The fourth press turns to a spent chamber and clicks.
TEST_F(GunKindsTest, TheRevolverFiresOncePerPullAndDryFiresAtTheHammerFallPastItsLastChamber) {
    RevolverGun* revolver = Made<RevolverGun>("Revolver", MagazineTemplate(3, "Cylinder"), 3, 2);
    ASSERT_EQ(revolver->RemainingAmmo(), 3);
    Hold(revolver, 20);
    EXPECT_EQ(shotFrames.size(), 1u) << "a kept pull fires once";
    revolver->UpdateTrigger(0.0f);
    Press(revolver);
    Press(revolver);
    EXPECT_EQ(shotFrames.size(), 3u);
    EXPECT_EQ(DryFires(), 0);
    Press(revolver);
    EXPECT_EQ(shotFrames.size(), 3u);
    EXPECT_EQ(DryFires(), 1);

    ASSERT_TRUE(revolver->RequestEjectMagazine());
    // No frames are run between the request and this check, unlike for the pistol, whose magazine
    // takes time to leave.
    EXPECT_FALSE(revolver->HasMagazine()) << "the cylinder swings out and throws every case at once";
    EXPECT_EQ(revolver->RemainingAmmo(), 0);
    ASSERT_TRUE(
        RunUntil([&] { return revolver->CanBeReloaded() && revolver->Reloader()->CanBeReloaded(); }, 60));
    ASSERT_TRUE(revolver->Reloader()->TryReloadTo(revolver));
    // The magazine has been accepted, but its rounds count only after the reload has ended.
    EXPECT_EQ(revolver->RemainingAmmo(), 0) << "nothing counts while the cylinder closes";
    ASSERT_TRUE(RunUntil([&] { return !revolver->IsReloading(); }, 60));
    EXPECT_EQ(revolver->RemainingAmmo(), 3);
    Press(revolver);
    EXPECT_EQ(shotFrames.size(), 4u);
}

// Shells are added to the tube instead of replacing its content. After one shot two are left in
// the tube and one in the chamber; the reload offers four, two fit, and the other two go back, so
// the gun holds five and the reserve falls by two.
TEST_F(GunKindsTest, TheTubeShotgunTopsUpItsTubeAndSendsTheSurplusBackToTheReserve) {
    SemiAutoShotgun* shotgun = Made<SemiAutoShotgun>("Tube", Shells(4), 3, 3);
    MagazineReloader* reserve = shotgun->Reloader();
    ASSERT_EQ(shotgun->RemainingAmmo(), 4) << "three in the tube, one chambered";
    const int reserveBefore = reserve->TotalAmmoLeft();
    Press(shotgun);
    ASSERT_EQ(shotFrames.size(), 1u);
    ASSERT_EQ(shotgun->RemainingAmmo(), 3);

    ASSERT_TRUE(shotgun->RequestEjectMagazine());
    EXPECT_EQ(shotgun->RemainingAmmo(), 3) << "the open tube keeps its shells";
    ASSERT_TRUE(RunUntil([&] { return shotgun->CanBeReloaded() && reserve->CanBeReloaded(); }, 60));
    ASSERT_TRUE(reserve->TryReloadTo(shotgun));
    ASSERT_TRUE(RunUntil([&] { return !shotgun->IsReloading(); }, 120));
    EXPECT_EQ(shotgun->RemainingAmmo(), 5) << "a full tube and the chambered shell";
    EXPECT_EQ(reserve->TotalAmmoLeft(), reserveBefore - 2) << "only the two missing shells were spent";
    // With the tube full there is nothing to add, so the request is refused; the shot below makes
    // room and it is accepted again.
    EXPECT_FALSE(shotgun->RequestEjectMagazine()) << "locked until the next shot cycle";
    Press(shotgun);
    EXPECT_EQ(shotFrames.size(), 2u);
    EXPECT_TRUE(shotgun->RequestEjectMagazine());
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Weapons
