/*
 * Runs the reloader together with guns, scanners and stacks from the shared fixture, stepping
 * frames where the pop-in or a scan needs time. Most expectations rest on one sum: three magazines
 * of 7 make a ceiling of 21, and since the first sits in the gun, 14 rounds remain in reserve.
 * Guns start away from the belt, so a reload happens only when a test moves the scanner there or
 * calls the hand-over itself.
 */
#include "combat/guns/magazine_reloader.h"

#include <gtest/gtest.h>

#include "combat/guns/gun_test_support.h"
#include "combat/guns/magazine_stack.h"
#include "combat/weapons/weapon_sounds.h"
#include "engine/object/time.h"
#include "engine/ui/text.h"

namespace Grimhollow::Gameplay::Weapons {
namespace {

class MagazineReloaderTest : public Testing::GunFixture {
  protected:
    // A gun of capacity 7 and three magazines, held far from the belt.
    Testing::TestGun* GunOnTheBelt(int totalMagazines = 3) {
        Testing::TestGun* gun = MakeGun(GunConfig(3, MagazineTemplate(7), totalMagazines));
        // Three units keep the reloader out of the scanner's reach, so no scan loads the gun
        // behind a test's back.
        gun->GetTransform()->SetPosition({3.0f, 0.0f, 0.0f});
        return gun;
    }
    std::string Text(const MagazineReloader* reloader) const { return reloader->ammoText->text(); }
};

TEST_F(MagazineReloaderTest, TheReserveIsCountedInRoundsAfterTheFirstMagazineAndShownAsOfTheCeiling) {
    Testing::TestGun* gun = GunOnTheBelt();
    MagazineReloader* reloader = gun->Reloader();
    EXPECT_EQ(reloader->GetTrellin()->Name(), "Reloader(TestGun:gunId-3)");
    EXPECT_EQ(reloader->TotalAmmoLeft(), 14);
    EXPECT_EQ(reloader->MaxAmmo(), 21);
    EXPECT_FALSE(reloader->IsShown());

    ASSERT_TRUE(gun->RequestEjectMagazine());
    EXPECT_TRUE(reloader->IsShown());
    // Showing the next magazine charges nothing, so the reserve still reads 14 here.
    EXPECT_EQ(Text(reloader), "14 / 21");
    EXPECT_TRUE(reloader->ammoText->Enabled());
}

TEST_F(MagazineReloaderTest, TheReloadRoadEjectsPopsInAfterThePopInTimeAndSeatsTheMagazineAtTheWell) {
    Testing::TestGun* gun = GunOnTheBelt();
    MagazineReloader* reloader = gun->Reloader();
    int reloads = 0;
    Keep(gun->OnReload.Add([&] { ++reloads; }));
    ASSERT_TRUE(gun->RequestEjectMagazine());
    // Marks the start of the pop-in, so that the wait can be measured in frames further down.
    const int shownAt = Smeltry::Time::frameCount();
    EXPECT_FALSE(gun->HasMagazine());
    EXPECT_TRUE(gun->CanBeReloaded());
    EXPECT_EQ(Smeltry::AudioEngine::RTPCValue(WeaponSounds::AMMO_COUNT, gun->GetTrellin()), 0.0f);

    // Brought to the belt at once: nothing can be taken during the pop-in.
    gun->MagazineScanner()->GetTransform()->SetPosition(reloader->GetTransform()->Position());
    // Twenty frames must end before the 0.35 s pop-in does, and the next twenty must carry past
    // it. That holds for a frame step of roughly 0.009 to 0.017 s; a fixture with another step
    // needs other counts here.
    RunFrames(20);
    EXPECT_FALSE(reloader->CanBeReloaded());
    EXPECT_FALSE(gun->HasMagazine());
    ASSERT_TRUE(RunUntil([&] { return gun->HasMagazine(); }, 20));
    // Turns frames into seconds with the unscaled step; the small tolerance absorbs float
    // rounding.
    EXPECT_GE(static_cast<float>(Smeltry::Time::frameCount() - shownAt) * Smeltry::Time::unscaledDeltaTime(),
              MagazineReloader::kShowDuration - 1e-4f);
    EXPECT_FALSE(reloader->IsShown());
    // Taking the magazine charges its 7 rounds: 14 - 7.
    EXPECT_EQ(reloader->TotalAmmoLeft(), 7);
    EXPECT_EQ(reloads, 1);
    EXPECT_FALSE(gun->MagazineScanner()->HintsVisible());
    EXPECT_FALSE(gun->MagazineScanner()->Enabled()) << "the scanner rests while a magazine is in";
    // A full magazine plus the round still chambered is more than full, and the parameter says 1.
    EXPECT_EQ(gun->RemainingAmmo(), 8);
    EXPECT_EQ(Smeltry::AudioEngine::RTPCValue(WeaponSounds::AMMO_COUNT, gun->GetTrellin()), 1.0f);
}

TEST_F(MagazineReloaderTest, AWaitingGunFarFromTheBeltShowsItsHintsOnlyWhileTheReserveHasRounds) {
    // The only magazine is already in the gun, so the reserve is 7 - 7 = 0.
    Testing::TestGun* gun = GunOnTheBelt(1);
    ASSERT_FALSE(gun->RequestEjectMagazine()) << "an empty reserve shows no reloader";
    EXPECT_FALSE(gun->Reloader()->IsShown());
    // Gives the scanner as many frames as the second gun gets below, so the missing hints aren't
    // just a matter of too short a wait.
    RunFrames(40);
    EXPECT_FALSE(gun->MagazineScanner()->HintsVisible());

    // With two magazines one stays in reserve, which is the difference that lets the hints appear.
    Testing::TestGun* other = MakeGun(GunConfig(4, MagazineTemplate(7, "Other"), 2), "Other");
    other->GetTransform()->SetPosition({-3.0f, 0.0f, 0.0f});
    ASSERT_TRUE(other->RequestEjectMagazine());
    EXPECT_TRUE(RunUntil([&] { return other->MagazineScanner()->HintsVisible(); }, 40));
}

TEST_F(MagazineReloaderTest, TheLastPartialMagazineAndAnInfiniteReserve) {
    Testing::TestGun* gun = GunOnTheBelt(1);
    MagazineReloader* reloader = gun->Reloader();
    ASSERT_EQ(reloader->TotalAmmoLeft(), 0);
    reloader->AddAmmo(4);
    // 4 + 40 would be 44, but one magazine of 7 sets the ceiling at 7.
    reloader->AddAmmo(40);
    EXPECT_EQ(reloader->TotalAmmoLeft(), 7) << "never above the ceiling";
    // Empties the reserve, so the 4 rounds added next are all there is and the following magazine
    // comes out partly filled.
    reloader->Stack()->TakeMagazine();
    reloader->AddAmmo(4);
    Magazine* last = reloader->TakeMagazine();
    EXPECT_EQ(last->AmmoLeft(), 4);
    EXPECT_EQ(reloader->TotalAmmoLeft(), 0);
    EXPECT_FALSE(reloader->HasAmmoLeft());
    EXPECT_EQ(reloader->TakeMagazine()->AmmoLeft(), 0)
        << "an empty finite reserve hands out an empty magazine";

    reloader->EnableInfiniteAmmoPerk();
    EXPECT_TRUE(reloader->HasAmmoLeft());
    EXPECT_TRUE(reloader->HasInfiniteAmmo());
    // Guards the next step: the infinity sign is expected from a new showing, which a reload under
    // way could prevent.
    ASSERT_FALSE(gun->IsReloading());
    gun->RequestEjectMagazine();
    EXPECT_EQ(Text(reloader), "∞");
    EXPECT_EQ(reloader->TakeMagazine()->AmmoLeft(), 7);
    // An infinite reserve reports -1 and not a count, so callers have to ask HasInfiniteAmmo
    // before trusting the total.
    EXPECT_EQ(reloader->TotalAmmoLeft(), -1);
}

TEST_F(MagazineReloaderTest, ExtraMagazinesRaiseTheCeilingAndTheReserve) {
    Config::GunConfig* config = GunConfig(5, MagazineTemplate(7), 3);
    Config::MagazineConfig magazines = config->MagazineConfig();
    Smeltry::JsonUtility::FromJsonOverwrite(R"({"extraMagazines": 2})", magazines);
    // Has to be set before MakeGun, which builds the reloader and its stack from this config.
    config->SetMagazineConfig(magazines);
    MagazineReloader* reloader = MakeGun(config)->Reloader();
    reloader->TryApplyExtraMagazines();
    // Five magazines of 7 make 35, and the one in the gun leaves 28 in reserve.
    EXPECT_EQ(reloader->MaxAmmo(), 35);
    EXPECT_EQ(reloader->TotalAmmoLeft(), 28);
}

// A hand-over the gun refuses must not cost the reserve its rounds.
TEST_F(MagazineReloaderTest, AHandOverToAGunThatCannotTakeAMagazineLeavesTheReserveUnchanged) {
    Testing::TestGun* gun = GunOnTheBelt();
    MagazineReloader* reloader = gun->Reloader();
    ASSERT_TRUE(gun->RequestEjectMagazine());
    // Waits for the gate to open, so that the refusal below comes from the gun's lock and not from
    // the pop-in.
    ASSERT_TRUE(RunUntil([&] { return reloader->CanBeReloaded(); }, 40));
    gun->LockedReload = true;
    EXPECT_FALSE(reloader->TryReloadTo(gun));
    EXPECT_EQ(reloader->TotalAmmoLeft(), 14);
    EXPECT_FALSE(gun->HasMagazine());

    Testing::TestGun* stranger = MakeGun(GunConfig(8, MagazineTemplate(7, "Stranger"), 3), "Stranger");
    // The stranger has id 8 and the reloader id 3, so the hand-over stops before a magazine is
    // taken.
    EXPECT_FALSE(reloader->TryReloadTo(stranger)) << "another gun's id";
    gun->LockedReload = false;
    // The same reloader succeeds once the lock is off, which shows that the refusals left it
    // usable: 14 - 7 = 7.
    EXPECT_TRUE(reloader->TryReloadTo(gun));
    EXPECT_EQ(reloader->TotalAmmoLeft(), 7);
}

TEST_F(MagazineReloaderTest, ALockedReloaderDoesNotShowButAShownOneStays) {
    Testing::TestGun* gun = GunOnTheBelt();
    MagazineReloader* reloader = gun->Reloader();
    reloader->SetIsLocked(true);
    gun->RequestEjectMagazine();
    EXPECT_FALSE(reloader->IsShown());
    reloader->SetIsLocked(false);
    // Called directly, since the ejection that would have shown it has already happened. The -1
    // leaves the magazine's displayed rounds as they are.
    reloader->Show(-1);
    // The lock is checked only on the way into Show, so setting it now doesn't hide anything.
    reloader->SetIsLocked(true);
    EXPECT_TRUE(reloader->IsShown());
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Weapons
