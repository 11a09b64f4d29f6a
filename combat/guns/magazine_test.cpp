/*
 * Checks how magazines fill, empty and hand out cartridges, how a pool cycles its instances, and
 * how the shell animator reports bad requests. Most tests copy a template and call Init before
 * touching the rounds; the holder tests build a magazine by hand from listed shells instead.
 * Rounds are used from the highest filled index down to 0, and many of the expected values rest on
 * that order. Messages in the captured log stand as proof that a fault was noticed.
 */
#include "combat/guns/magazine.h"

#include <gtest/gtest.h>

#include "combat/guns/gun_test_support.h"
#include "combat/guns/magazine_ammo_animator.h"
#include "combat/guns/magazine_pool.h"
#include "combat/weapons/cartridge.h"
#include "engine/object/object.h"
#include "engine/scene/instantiate.h"

namespace Grimhollow::Gameplay::Weapons {
namespace {

class MagazineTest : public Testing::GunFixture {
  protected:
    Magazine* Made(int capacity) {
        Magazine* magazine =
            Smeltry::Instantiate(MagazineTemplate(capacity)->GetComponent<Magazine>(), nullptr);
        magazine->Init();
        return magazine;
    }
    bool PusherShown(const Magazine* magazine) const { return magazine->ammoPusher->ActiveSelf(); }
    // The pusher is attached to the original before it is copied, so the copy already has one when
    // Init runs.
    Magazine* WithPusher(int capacity) {
        Smeltry::Trellin* original = MagazineTemplate(capacity, "Pushed");
        Smeltry::Trellin* pusher = Smeltry::Trellin::Create("Follower", original->GetTransform());
        original->GetComponent<Magazine>()->ammoPusher = pusher;
        Magazine* magazine = Smeltry::Instantiate(original->GetComponent<Magazine>(), nullptr);
        magazine->Init();
        return magazine;
    }
};

TEST_F(MagazineTest, AnAutoPooledMagazineHasASpareThatStandsInForARoundStillChambered) {
    Magazine* magazine = Made(7);
    // Capacity 7 makes eight cartridges: indices 0 to 6 are the regular rounds and index 7 is the
    // spare. Capacity() still reports 7.
    ASSERT_EQ(magazine->AmmoPool().size(), 8u);
    EXPECT_EQ(magazine->AmmoPool()[3]->GetTrellin()->Name(), "Round-3");
    EXPECT_EQ(magazine->Capacity(), 7);
    magazine->ModifyAmmoLeft(1);
    Cartridge* last = magazine->RequestAmmo<Cartridge>();
    ASSERT_EQ(last, magazine->AmmoPool()[0].Get()) << "emptied from the top index down";
    // From here round 0 counts as chambered, and the refill below has to work around it.
    last->GetLoaded(nullptr);

    magazine->ResetTransforms();
    magazine->ModifyAmmoLeft(-1);
    EXPECT_EQ(magazine->AmmoLeft(), 7);
    Cartridge* next = nullptr;
    // Six requests use up indices 6 to 1. The seventh would reach index 0, which is still
    // chambered, so index 7 is handed out in its place and the count still comes to 7.
    for (int i = 0; i < 7; ++i) next = magazine->RequestAmmo<Cartridge>();
    EXPECT_EQ(next, magazine->AmmoPool()[7].Get()) << "the spare, not the chambered round";
    EXPECT_EQ(magazine->RequestAmmo<Cartridge>(), nullptr);
    EXPECT_EQ(magazine->AmmoLeft(), 0);
}

TEST_F(MagazineTest, OnlyTheLastRoundCarriesTheLastBulletBonus) {
    Magazine* magazine = Made(3);
    magazine->EnableLastBulletPerk(true);
    magazine->ModifyAmmoLeft(-1);
    std::vector<bool> bonus;
    // The loop ends when the empty magazine returns null, so the vector holds one entry for each
    // round handed out.
    while (Cartridge* round = magazine->RequestAmmo<Cartridge>())
        bonus.push_back(round->IsBonusDamageEnabled());
    EXPECT_EQ(bonus, (std::vector<bool>{false, false, true}));
    // Index 0 leaves last, so it is the round that carries the bonus.
    EXPECT_FLOAT_EQ(magazine->AmmoPool()[0]->GetBonusDamageMultiplier(), Ammo::BONUS_DAMAGE_MULTIPLIER);
}

TEST_F(MagazineTest, FillingCapsAtTheCapacityAndThePusherShowsExactlyWhenEmpty) {
    Magazine* magazine = WithPusher(7);
    struct Case {
        int amount;
        int left;
    };
    // The amount sets the fill and does not add to it: -1 fills up, 9 is cut to 7, and 3 after a
    // full magazine leaves 3.
    for (const Case c : {Case{-1, 7}, Case{9, 7}, Case{3, 3}, Case{0, 0}}) {
        SCOPED_TRACE(c.amount);
        magazine->ModifyAmmoLeft(c.amount);
        EXPECT_EQ(magazine->AmmoLeft(), c.left);
        EXPECT_EQ(PusherShown(magazine), c.left == 0);
    }
    // The pusher must also appear when the last round is requested, not only when the magazine is
    // set to 0.
    magazine->ModifyAmmoLeft(1);
    magazine->RequestAmmo<Cartridge>();
    EXPECT_TRUE(PusherShown(magazine));
}

TEST_F(MagazineTest, VisualisingNoRoundsKeepsWhatWasShown) {
    Magazine* magazine = Made(7);
    magazine->VisualiseAmmo(3);
    // Here neither 0 nor -1 changes the display, unlike in ModifyAmmoLeft, where 0 empties and -1
    // fills.
    magazine->VisualiseAmmo(0);
    magazine->VisualiseAmmo(-1);
    int shown = 0;
    for (const auto& round : magazine->AmmoPool()) shown += round->GetTrellin()->ActiveSelf();
    EXPECT_EQ(shown, 3);
}

TEST_F(MagazineTest, APoolHandsOutItsInstancesInTurnAndReplacesABrokenOne) {
    Magazine* original = MagazineTemplate(7, "Clip")->GetComponent<Magazine>();
    MagazinePool pool(original, nullptr, 5);
    std::vector<std::string> names;
    // Seven requests on a pool of five wrap round to the first two instances, which leaves slot 2
    // next in turn.
    for (int i = 0; i < 7; ++i) names.push_back(pool.GetNextMagazine()->GetTrellin()->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Clip-0", "Clip-1", "Clip-2", "Clip-3", "Clip-4", "Clip-0",
                                               "Clip-1"}));

    Magazine* broken = pool.Magazines()[2].Get();
    // Only one cartridge is destroyed; the magazine object itself lives on, so the pool has to
    // look at the rounds to notice.
    Smeltry::Object::DestroyImmediate(broken->AmmoPool()[4]->GetTrellin());
    Magazine* replacement = pool.GetNextMagazine();
    EXPECT_TRUE(log.Contains(MagazinePool::kDestroyedBulletMessage));
    EXPECT_EQ(replacement->GetTrellin()->Name(), "Clip-Mystery Destroyed Replacement");
    EXPECT_NE(replacement, broken);
    EXPECT_TRUE(broken->IsAlive()) << "the broken one is left alone";

    // A round still there whose bullet is gone breaks its magazine too.
    for (int i = 0; i < 4; ++i) pool.GetNextMagazine();
    // Four more requests pass slots 3, 4, 0 and 1, so slot 2 is due again, and it now holds the
    // replacement.
    Magazine* hollow = pool.Magazines()[2].Get();
    ASSERT_EQ(hollow, replacement);
    auto* cartridge = dynamic_cast<Cartridge*>(hollow->AmmoPool()[0].Get());
    ASSERT_NE(cartridge, nullptr);
    Smeltry::Object::DestroyImmediate(cartridge->Bullet()->GetTrellin());
    // The log still holds the message from the first breakage, which would satisfy the check below
    // without a new one.
    log.Clear();
    EXPECT_NE(pool.GetNextMagazine(), hollow);
    EXPECT_TRUE(log.Contains(MagazinePool::kDestroyedBulletMessage));
    pool.Dispose();
}

TEST_F(MagazineTest, AShellHolderLogsItsErrorsAndPlaysAllItsShellsForTooManyAsked) {
    Smeltry::Trellin* holder = Smeltry::Trellin::Create("Holder");
    auto* magazine = holder->AddComponent<Magazine>();
    // With pooling off the magazine works with the shells listed in serializedAmmo, so there are
    // exactly three and no spare.
    magazine->isAutoPooled = false;
    for (int i = 0; i < 3; ++i) {
        auto* round = Smeltry::Trellin::Create("Shell", holder->GetTransform())->AddComponent<Cartridge>();
        magazine->serializedAmmo.emplace_back(round);
    }
    auto* shells = holder->AddComponent<MagazineAmmoAnimator>();
    magazine->ammoAnimator = shells;
    magazine->Init();
    EXPECT_EQ(shells->BakedCount(), 3u);
    // Init has already baked the shells, so a second bake must be reported.
    shells->BakeAnimation(magazine->AmmoPool());
    EXPECT_TRUE(log.Contains(MagazineAmmoAnimator::kRebakeMessage));

    bool done = false;
    // Asking for no shells is logged, yet completion is still called at once, so a caller waiting
    // on it does not hang.
    shells->PlayInsertAmmo(0, [&] { done = true; }, {});
    EXPECT_TRUE(done);
    EXPECT_TRUE(log.Contains(MagazineAmmoAnimator::kTooFewMessage));

    int inserted = 0;
    done = false;
    shells->PlayInsertAmmo(
        9, [&] { done = true; }, [&] { ++inserted; });
    ASSERT_TRUE(RunUntil([&] { return done; }, 200));
    EXPECT_EQ(inserted, 3);
}

TEST_F(MagazineTest, AHolderAskedForTheRoundStillChamberedLogsAndHandsItOutAnyway) {
    Smeltry::Trellin* holder = Smeltry::Trellin::Create("Holder");
    auto* magazine = holder->AddComponent<Magazine>();
    magazine->isAutoPooled = false;
    auto* only = Smeltry::Trellin::Create("Shell", holder->GetTransform())->AddComponent<Cartridge>();
    magazine->serializedAmmo.emplace_back(only);
    magazine->Init();
    magazine->ModifyAmmoLeft(-1);
    magazine->RequestAmmo<Cartridge>()->GetLoaded(nullptr);
    // The only shell is still chambered when the magazine is refilled and there is no spare to
    // stand in. The request logs the conflict and returns the same shell, not null.
    magazine->ResetTransforms();
    magazine->ModifyAmmoLeft(-1);
    EXPECT_EQ(magazine->RequestAmmo<Cartridge>(), only);
    EXPECT_TRUE(log.Contains(Magazine::kLoadedAmmoMessage));
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Weapons
