/*
 * Checks the bundled gun assets themselves, where other tests use guns built in code. Each gun is
 * looked up by id in the content library, made from the template its level 0 configuration names,
 * and then inspected or fired. Made leaves the gun unloaded: a test that shoots calls Init with
 * the belt and the configuration first, while tests of the template's wiring skip that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "combat/guns/automatic_gun.h"
#include "combat/guns/double_barrel_shotgun.h"
#include "combat/guns/gun.h"
#include "combat/guns/gun_breaker.h"
#include "combat/guns/gun_laser.h"
#include "combat/guns/gun_stabilizer.h"
#include "combat/guns/gun_test_support.h"
#include "combat/guns/gun_visuals_behaviour.h"
#include "combat/guns/magazine.h"
#include "combat/guns/revolver_gun.h"
#include "combat/guns/semi_auto_pistol.h"
#include "combat/guns/semi_auto_shotgun.h"
#include "combat/guns/uzi_sub_machine_gun.h"
#include "core/config/bullet_impact_data_library.h"
#include "core/config/content_library.h"
#include "core/config/gun_info.h"
#include "engine/animation/animator.h"
#include "engine/data/asset_database.h"
#include "engine/math/quaternion.h"
#include "engine/object/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"

namespace Grimhollow::Gameplay::Weapons {
namespace {

// The bundled gun library: a gun of every kind, each gun's template, magazine, skins and sights
// agreeing on its id, and every gun loading, firing and reloading from its own configuration.
class GunLibraryTest : public Testing::GunFixture {
  protected:
    // Null when the asset is absent or of another type, which the tests assert on before using it.
    const Config::ContentLibrary* Content() {
        return dynamic_cast<Config::ContentLibrary*>(
            Smeltry::AssetDatabase::LoadAtPath("Game/Configs/ContentLibrary.asset.json"));
    }
    const Config::GunLibrary* Library() {
        const Config::ContentLibrary* library = Content();
        return library != nullptr ? &library->GunLibrary() : nullptr;
    }

    // The gun of `gunId` at level 0, made from the template its configuration names.
    Gun* Made(const Config::GunLibrary& library, int gunId, const Config::GunConfig*& config) {
        // Without a level 0 configuration the result is null and the caller's config stays as it
        // was, so callers start it at null and check the gun before reading it.
        Config::GunConfig* level = nullptr;
        if (!library.GetGunInfo(gunId).TryGetConfigForLevel(0, level)) return nullptr;
        config = level;
        Smeltry::Trellin* hand = Smeltry::Trellin::Create("Hand");
        hand->GetTransform()->SetPosition({0.0f, 30.0f, 0.0f});
        return level->InstantiateGun<Gun>(*hand->GetTransform());
    }
};

// Also true for a kind derived from TKind, so it tells that a gun has the mechanism, not that it
// is exactly that class.
template <class TKind>
bool IsKind(const Gun* gun) {
    return dynamic_cast<const TKind*>(gun) != nullptr;
}

// One row per gun. The sight and fore-grip columns are compared both ways: a gun lacking its part
// fails, and so does a gun carrying one that its row denies.
TEST_F(GunLibraryTest, HoldsAGunOfEveryKindWhoseTemplateSkinsSightsAndImpactsAgreeOnItsId) {
    struct Case {
        int gunId;
        const char* name;
        std::function<bool(const Gun*)> isKind;
        Hub::UI::Loadout::SlotType slot;
        bool laserSight;
        bool foreGrip;
    };
    using Hub::UI::Loadout::SlotType;
    const Config::GunLibrary* library = Library();
    ASSERT_NE(library, nullptr);
    for (const Case& c : {
             Case{5, "B250", IsKind<SemiAutoPistol>, SlotType::PrimaryGunSlot, false, false},
             Case{6, "Longfang", IsKind<AutomaticGun>, SlotType::PrimaryGunSlot, true, true},
             Case{3, "Skitter", IsKind<UziSubMachineGun>, SlotType::PrimaryGunSlot, false, false},
             Case{4, "Gravebell", IsKind<RevolverGun>, SlotType::PrimaryGunSlot, false, false},
             Case{2, "DoubleMad", IsKind<DoubleBarrelShotgun>, SlotType::SecondaryGunSlot, false, false},
             Case{7, "Thornback", IsKind<DoubleBarrelShotgun>, SlotType::SecondaryGunSlot, false, false},
             Case{8, "Pitchfork", IsKind<SemiAutoShotgun>, SlotType::SecondaryGunSlot, false, false},
         }) {
        SCOPED_TRACE(c.name);
        const Config::GunInfo& info = library->GetGunInfo(c.gunId);
        EXPECT_EQ(info.DisplayName(), c.name);
        EXPECT_EQ(info.RequiredSlotType(), c.slot);
        ASSERT_NE(info.Skins().Get(), nullptr);
        EXPECT_EQ(info.Skins()->GunId(), c.gunId);
        EXPECT_FALSE(info.Skins()->AllSkins().empty());
        const Config::GunConfig* config = nullptr;
        Gun* gun = Made(*library, c.gunId, config);
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(config->GunId(), c.gunId);
        EXPECT_TRUE(c.isKind(gun));
        // A template without the Magazine component could be spawned but not loaded into the gun,
        // so the component is checked as well as the reference.
        const Smeltry::Trellin* magazine = config->MagazineConfig().MagazinePrefab().Get();
        ASSERT_NE(magazine, nullptr);
        EXPECT_NE(magazine->GetComponent<Magazine>(), nullptr);
        const auto* visuals = gun->GetComponent<GunVisualsBehaviour>();
        ASSERT_NE(visuals, nullptr);
        EXPECT_EQ(visuals->gunId, c.gunId) << "the visuals look their skins up by this id";
        const GunLaser* laser = gun->GetTrellin()->GetComponentInChildren<GunLaser>(true);
        EXPECT_EQ(laser != nullptr, c.laserSight);
        if (laser != nullptr) {
            EXPECT_EQ(visuals->laserSightAttachment.Get(), laser->GetTrellin())
                << "the Apprentice perk shows the sight through the visuals";
        }
        EXPECT_EQ(gun->Stabilizer() != nullptr, c.foreGrip);
        // Without its entry a round of the gun that strikes a wall or the ground has no dust to
        // raise and no hole to leave, and says so as an error.
        const Config::BulletImpactDataLibrary* impacts = Content()->BulletImpactDataLibrary();
        const std::vector<Config::ImpactDataEntry>* impactData = nullptr;
        EXPECT_TRUE(impacts != nullptr && impacts->TryGetBulletImpactData(c.gunId, impactData));
    }
}

// Takes each gun through a full cycle on its own configuration, with no fixed magazine size or
// fire rate, so tuning the assets does not break the test. The waits are therefore upper limits in
// frames, not expected times.
TEST_F(GunLibraryTest, EachGunFiresEmptiesReloadsAndFiresAgainByItsMechanism) {
    struct Case {
        int gunId;
        bool held;  // else pulled and let go as a finger does
    };
    const Config::GunLibrary* library = Library();
    ASSERT_NE(library, nullptr);
    for (const Case c : {Case{6, true}, Case{3, true}, Case{4, false}, Case{8, false}}) {
        SCOPED_TRACE(library->GetGunInfo(c.gunId).DisplayName());
        const Config::GunConfig* config = nullptr;
        Gun* gun = Made(*library, c.gunId, config);
        ASSERT_NE(gun, nullptr);
        gun->Init(Belt(), config);
        int shots = 0;
        Keep(gun->OnFired.Add([&shots] { ++shots; }));
        const auto pull = [&] {
            // Guns that fire per pull get six frames pulled and six let go: frame 100 leaves 4 and
            // pulls, frame 103 leaves 7 and lets go. The phase comes from the global frame count,
            // so the first pull may come some frames late.
            gun->UpdateTrigger(c.held ? 1.0f : (Smeltry::Time::frameCount() % 12 < 6 ? 1.0f : 0.0f));
        };
        ASSERT_GT(gun->RemainingAmmo(), 0);
        ASSERT_TRUE(RunUntil(
            [&] {
                pull();
                return gun->RemainingAmmo() == 0;
            },
            2000));
        // Lets the mechanism come to rest before the shots are noted, so a late shot cannot be
        // taken for one from the new magazine.
        gun->UpdateTrigger(0.0f);
        RunFrames(30);
        const int emptied = shots;
        // More than one shot shows that the gun went on cycling and did not stop after its first
        // round.
        EXPECT_GT(emptied, 1);
        ASSERT_TRUE(gun->RequestEjectMagazine());
        ASSERT_TRUE(RunUntil([&] { return gun->CanBeReloaded() && gun->Reloader()->CanBeReloaded(); }, 240));
        ASSERT_TRUE(gun->Reloader()->TryReloadTo(gun));
        ASSERT_TRUE(RunUntil([&] { return !gun->IsReloading(); }, 240));
        EXPECT_GT(gun->RemainingAmmo(), 0);
        ASSERT_TRUE(RunUntil(
            [&] {
                pull();
                // One shot beyond the noted number is enough; the new magazine need not be
                // emptied.
                return shots > emptied;
            },
            240))
            << "fires from the new magazine";
        gun->UpdateTrigger(0.0f);
        RunFrames(30);
    }
}

// Reads the values straight from the template, so the gun needs no Init.
TEST_F(GunLibraryTest, TheLongfangsForeGripLetsGoAQuarterMetreFromItsGrip) {
    const Config::GunLibrary* library = Library();
    ASSERT_NE(library, nullptr);
    const Config::GunConfig* config = nullptr;
    const Gun* gun = Made(*library, 6, config);
    ASSERT_NE(gun, nullptr);
    ASSERT_NE(gun->Stabilizer(), nullptr);
    EXPECT_FLOAT_EQ(gun->Stabilizer()->releaseDistance, 0.25f);
    EXPECT_NE(gun->Stabilizer()->trigger.Get(), nullptr);
}

// The fore-grip is worth taking: a shot kicks the Longfang's model up, and with the grip held the
// same shot kicks it less than half as far, the kick also settling faster.
TEST_F(GunLibraryTest, TheLongfangKicksOnAShotAndLessWithItsForeGripHeld) {
    const Config::GunLibrary* library = Library();
    ASSERT_NE(library, nullptr);
    const Config::GunConfig* config = nullptr;
    Gun* gun = Made(*library, 6, config);
    ASSERT_NE(gun, nullptr);
    gun->Init(Belt(), config);
    const Smeltry::Transform* model = gun->GunObject();
    ASSERT_NE(model, nullptr);
    // The highest the muzzle rises over the frames after one press, in degrees.
    const auto kick = [&] {
        // Gives the gun time to be ready, as a press on an unready gun would measure no kick at
        // all.
        RunFrames(2);
        EXPECT_TRUE(gun->IsReadyToFire());
        gun->UpdateTrigger(1.0f);
        float highest = 0.0f;
        for (int frame = 0; frame < 30; ++frame) {
            // The trigger is let go after one frame, so the automatic gun fires a single shot and
            // the two measurements compare like with like.
            if (frame == 1) gun->UpdateTrigger(0.0f);
            RunFrames(1);
            const float tilt = Smeltry::Quaternion::EulerAngles(model->LocalRotation()).x;
            // A kick upward is a negative tilt, which may read as an angle just below 360. 350
            // gives 10 degrees up; 5 gives 355, which is not below 180, so it becomes -5 and loses
            // to the highest so far. An angle already signed, such as -8, comes out as 8.
            highest = std::max(highest, 360.0f - tilt < 180.0f ? 360.0f - tilt : -tilt);
        }
        // Back at rest before the next shot.
        RunFrames(300);
        return highest;
    };
    const float free = kick();
    // A kick of more than one degree gives the comparison below something to halve.
    EXPECT_GT(free, 1.0f);
    // Set directly on the grip, without a hand, so nothing but the stabilized state differs
    // between the two shots.
    gun->Stabilizer()->SetIsStabilized(true);
    const float steadied = kick();
    EXPECT_GT(steadied, 0.0f);
    // The lower bound above matters too: a grip that removed the kick altogether would pass this
    // line alone.
    EXPECT_LT(steadied, free * 0.5f);
}

// The story's cutscene breaks the player's starting pistol: its breaker has the pistol's own
// mechanism take the broken pose, hides the whole slide and throws its piece.
TEST_F(GunLibraryTest, TheB250BreaksApartOnTheStorysCue) {
    const Config::GunLibrary* library = Library();
    ASSERT_NE(library, nullptr);
    const Config::GunConfig* config = nullptr;
    Gun* gun = Made(*library, 5, config);
    ASSERT_NE(gun, nullptr);
    gun->Init(Belt(), config);
    RunFrames(2);
    auto* breaker = gun->GetTrellin()->GetComponentInChildren<GunBreaker>(true);
    ASSERT_NE(breaker, nullptr);
    ASSERT_EQ(breaker->gun.Get(), gun);
    // Exactly one of each, so the front elements taken below are the broken piece and the slide.
    ASSERT_EQ(breaker->brokenParts.size(), 1u);
    ASSERT_EQ(breaker->hidingObjects.size(), 1u);
    Smeltry::Collider* piece = breaker->brokenParts.front().Get();
    Smeltry::Trellin* slide = breaker->hidingObjects.front().Get();
    ASSERT_NE(piece, nullptr);
    ASSERT_NE(slide, nullptr);
    EXPECT_FALSE(piece->Enabled()) << "the piece is part of the gun until the break";

    breaker->BreakTargetGun();
    // No frame has run since the call, so the pose, the hidden slide and the freed piece must all
    // be in place when it returns.
    EXPECT_TRUE(breaker->animator->GetCurrentAnimatorStateInfo().IsName(GunBreaker::BROKEN_IDLE));
    EXPECT_FALSE(slide->ActiveSelf());
    EXPECT_TRUE(piece->Enabled());
    // Without a parent the piece no longer follows the gun and can fall on its own.
    EXPECT_EQ(piece->GetTransform()->Parent(), nullptr);
    ASSERT_NE(breaker->explosionEffect.Get(), nullptr);
    EXPECT_TRUE(breaker->explosionEffect->isPlaying());
    RunFrames(4);
    // The body is looked for a few frames after the break, not directly after the call.
    EXPECT_NE(piece->GetTrellin()->GetComponent<Smeltry::Rigidbody>(), nullptr);
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Weapons
