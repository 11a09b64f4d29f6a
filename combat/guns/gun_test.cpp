/*
 * Tests the shared gun logic for firing, ejecting and reloading through the simplest gun kind.
 * Trigger calls act at once, while forced reloads need frames to finish, so those tests run frames
 * until a callback sets a flag. Listeners added in setup log the order of shot events and count
 * ejections.
 */
#include "combat/guns/gun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/guns/gun_test_support.h"
#include "combat/weapons/weapon_sounds.h"
#include "engine/object/object.h"

namespace Grimhollow::Gameplay::Weapons {
namespace {

class GunTest : public Testing::GunFixture {
  protected:
    void SetUp() override {
        GunFixture::SetUp();
        // Three magazines of seven give 7 rounds in the gun and 14 in reserve, which the counts
        // below rely on.
        gun = MakeGun(GunConfig(3, MagazineTemplate(7), 3, R"({"coolShotAbility": 6})"));
        gun->GetTransform()->SetPosition({3.0f, 0.0f, 0.0f});
        Keep(gun->OnFired.Add([this] { order.push_back("fired"); }));
        Keep(gun->OnAmmoFired.Add([this](Ammo* ammo) {
            // The logged text also records the round's state: it must already be spent when this
            // event is raised.
            order.push_back(ammo != nullptr && !ammo->IsLoaded() ? "ammo fired" : "ammo fired, still loaded");
        }));
        Keep(gun->OnEject.Add([this] { ++ejections; }));
    }
    float AmmoCount() const {
        // Returns -1 when the value was never set, which keeps that case apart from an empty gun's
        // 0.
        return Smeltry::AudioEngine::RTPCValue(WeaponSounds::AMMO_COUNT, gun->GetTrellin()).value_or(-1.0f);
    }

    Testing::TestGun* gun = nullptr;
    std::vector<std::string> order;
    int ejections = 0;
};

TEST_F(GunTest, InitSeatsTheFirstMagazineFromTheReserveAndAShotRaisesItsEventsInOrder) {
    EXPECT_TRUE(gun->HasMagazine());
    EXPECT_EQ(gun->RemainingAmmo(), 7);
    EXPECT_EQ(gun->Reloader()->TotalAmmoLeft(), 14);
    EXPECT_FALSE(gun->CanBeReloaded()) << "only an accepted ejection starts a reload";

    Press(gun);
    EXPECT_EQ(order, (std::vector<std::string>{"fired", "ammo fired"}));
    EXPECT_EQ(Posted(WeaponSounds::PLAY_WEAPON_SHOOT), 1);
    // The audio value is the share of rounds left: one shot from 7 leaves 6 / 7.
    EXPECT_FLOAT_EQ(AmmoCount(), 6.0f / 7.0f);
}

// A pull made during the lock is used up by it. Holding the trigger after unlocking is no new
// press, so it must go back to 0 first.
TEST_F(GunTest, ATriggerHeldThroughALockFiresOnlyAfterAFreshPress) {
    gun->SetLockedFiring(true);
    gun->UpdateTrigger(1.0f);
    gun->SetLockedFiring(false);
    gun->UpdateTrigger(1.0f);
    EXPECT_TRUE(order.empty());
    gun->UpdateTrigger(0.0f);
    gun->UpdateTrigger(1.0f);
    // One shot logs two entries, so two entries mean exactly one shot.
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(GunTest, EjectionIsRefusedWhileReloadingOrLockedAndAnEmptyReserveStillLetsTheMagazineGo) {
    gun->LockedMagazineEjection = true;
    EXPECT_FALSE(gun->RequestEjectMagazine());
    EXPECT_TRUE(gun->HasMagazine());
    EXPECT_EQ(ejections, 0);
    gun->LockedMagazineEjection = false;

    EXPECT_TRUE(gun->RequestEjectMagazine());
    EXPECT_FALSE(gun->RequestEjectMagazine()) << "already reloading";
    EXPECT_EQ(ejections, 1);
    EXPECT_EQ(Posted(WeaponSounds::PLAY_WEAPON_EJECT_MAG), 1);
    EXPECT_FLOAT_EQ(AmmoCount(), 0.0f);
    EXPECT_FALSE(gun->RequestLoadMagazine(nullptr));

    // The only magazine is seated at Init, so the reserve is empty. The different gun id gives
    // this gun its own reloader.
    Testing::TestGun* dry = MakeGun(GunConfig(4, MagazineTemplate(7, "Dry"), 1), "Dry");
    // The result is false although the magazine does leave, so callers cannot read false as
    // "nothing happened".
    EXPECT_FALSE(dry->RequestEjectMagazine()) << "accepted, but the belt has nothing to offer";
    EXPECT_FALSE(dry->HasMagazine());
    EXPECT_FALSE(dry->Reloader()->IsShown());
    EXPECT_TRUE(dry->CanBeReloaded());
    dry->LockedReload = true;
    EXPECT_FALSE(dry->CanBeReloaded());
}

TEST_F(GunTest, ForceReloadEjectsAndSeatsTheNextMagazineWithoutRaisingOnReload) {
    int reloads = 0;
    Keep(gun->OnReload.Add([&] { ++reloads; }));
    Press(gun);
    const float before = AmmoCount();
    bool completed = false;
    gun->ForceReload([&] { completed = true; });
    EXPECT_EQ(ejections, 1);
    // The callback arrives after the magazine is in place but possibly before the gun has finished
    // reloading, hence the second wait before the next shot.
    ASSERT_TRUE(RunUntil([&] { return completed; }, 10));
    EXPECT_TRUE(gun->HasMagazine());
    EXPECT_EQ(reloads, 0);
    // The forced reload takes one magazine from the reserve: 14 - 7 = 7.
    EXPECT_EQ(gun->Reloader()->TotalAmmoLeft(), 7);
    EXPECT_FALSE(gun->Reloader()->IsShown());
    EXPECT_FALSE(gun->MagazineScanner()->HintsVisible());
    EXPECT_FLOAT_EQ(AmmoCount(), 0.0f) << "the ejection's value stays until the next shot";
    EXPECT_NE(before, AmmoCount());
    ASSERT_TRUE(RunUntil([&] { return !gun->IsReloading(); }, 60));
    Press(gun);
    EXPECT_GT(AmmoCount(), 0.0f);
}

TEST_F(GunTest, ForceReloadOnAGunAlreadyWaitingSkipsTheEjection) {
    ASSERT_TRUE(gun->RequestEjectMagazine());
    bool completed = false;
    gun->ForceReload([&] { completed = true; });
    ASSERT_TRUE(RunUntil([&] { return completed; }, 10));
    // The count is still the one from the manual ejection.
    EXPECT_EQ(ejections, 1);
    EXPECT_TRUE(gun->HasMagazine());
}

TEST_F(GunTest, ForceReloadWhileAMagazineIsSeatingCompletesWhenTheSeatingEnds) {
    ASSERT_TRUE(gun->RequestEjectMagazine());
    // The reloader needs some frames after the ejection before it can offer a magazine.
    ASSERT_TRUE(RunUntil([&] { return gun->Reloader()->CanBeReloaded(); }, 40));
    ASSERT_TRUE(gun->Reloader()->TryReloadTo(gun));
    ASSERT_TRUE(gun->IsReloading());
    bool completed = false;
    // Called in the middle of a normal reload, it joins that reload. The reserve of 7 at the end
    // shows that only one magazine was used.
    gun->ForceReload([&] { completed = true; });
    ASSERT_TRUE(RunUntil([&] { return completed; }, 60));
    EXPECT_FALSE(gun->IsReloading());
    EXPECT_EQ(ejections, 1) << "no second ejection";
    EXPECT_EQ(gun->Reloader()->TotalAmmoLeft(), 7);
}

TEST_F(GunTest, ForceReloadWaitsOutALockedEjectionAndEndsSilentlyWithTheGun) {
    gun->LockedMagazineEjection = true;
    bool completed = false;
    gun->ForceReload([&] { completed = true; });
    // The request stays pending while the ejection is locked; it neither fails nor forces the
    // magazine out.
    RunFrames(20);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(gun->HasMagazine());

    gun->LockedMagazineEjection = false;
    ASSERT_TRUE(gun->RequestEjectMagazine());
    EXPECT_TRUE(RunUntil([&] { return completed; }, 10));

    Testing::TestGun* doomed = MakeGun(GunConfig(6, MagazineTemplate(7, "Doomed"), 3), "Doomed");
    doomed->LockedMagazineEjection = true;
    bool doomedCompleted = false;
    doomed->ForceReload([&] { doomedCompleted = true; });
    // Lets the forced reload start waiting before the gun is disposed. Its callback must then
    // never run, and the belt must drop the reloader for that gun id.
    RunFrames(2);
    doomed->Dispose();
    RunFrames(5);
    EXPECT_FALSE(doomedCompleted);
    EXPECT_EQ(Belt()->GetReloader(6), nullptr);
}

TEST_F(GunTest, CoolShotAbilitiesAreAskedAsASet) {
    EXPECT_TRUE(gun->HasCoolShotAbility(Config::CoolShotAbility::DoubleTap));
    // A combined query succeeds if the gun has at least one of the abilities: this one passes
    // although Execution alone does not. None shares no ability with any set, so it is false.
    EXPECT_TRUE(
        gun->HasCoolShotAbility(Config::CoolShotAbility::HeadHunt | Config::CoolShotAbility::Execution));
    EXPECT_FALSE(gun->HasCoolShotAbility(Config::CoolShotAbility::Execution));
    EXPECT_FALSE(gun->HasCoolShotAbility(Config::CoolShotAbility::None));
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Weapons
