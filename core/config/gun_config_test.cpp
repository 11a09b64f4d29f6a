/*
 * Checks that a gun configuration loads in full, falls back to its tuning defaults, knows its kind
 * and creates its scene object. Loading tests pass JSON through the fixture and read the result
 * through the public getters, which covers the nested magazine, stats and recoil records too. The
 * instancing tests also write a template under Resources and create a parent for it. The last test
 * feeds in one wrong value at a time and expects the error to point at the exact field.
 */
#include "core/config/gun_config.h"

#include <gtest/gtest.h>

#include "core/config/config_test_support.h"
#include "core/config/gun_ids.h"
#include "engine/object/exceptions.h"
#include "engine/render/particle_system.h"

namespace Grimhollow::Config {
namespace {

class GunConfigTest : public Testing::ConfigFixture {
  protected:
    // The two templates that the full configuration refers to by path. They must exist before it
    // loads, or its references have nothing to resolve to.
    void WriteNeighbours() {
        Write("Game/Prefabs/Magazine.template.json", R"({"root": {"name": "Magazine"}})");
        Write("Game/Prefabs/Blood.template.json", R"({"root": {"name": "Blood"}})");
    }
};

TEST_F(GunConfigTest, LoadsEveryField) {
    WriteNeighbours();
    // Nearly all values here differ from the defaults checked in the next test, so a field that
    // was silently not read would show up as its default.
    const auto* gun = Load<GunConfig>("Game/Configs/B250_1.asset.json", R"({"type": "GunConfig", "fields": {
        "gunId": 5, "gunPrefabPath": "Guns/B250",
        "coolShotAbility": 6,
        "magazineConfig": {"magazinePrefab": {"path": "Game/Prefabs/Magazine.template.json"},
                           "infiniteAmmo": true, "totalMagazines": 4, "extraMagazines": 2, "magazinePoolSize": 8},
        "gunStats": {"damage": 40, "criticalDamagePercentage": 150, "criticalChancePercentage": 12.5},
        "upgradePrice": 1500,
        "recoilConfig": {"sensitivityRange": {"keys": [{"time": 0, "value": 1}]},
                         "recoverSpeedRange": {"keys": [{"time": 0, "value": 2}, {"time": 1, "value": 4}]},
                         "tiltAngle": -8, "spreadAngleRange": {"from": -1, "to": 2},
                         "recoilDistanceRange": {"from": 0.02, "to": 0.04}, "recoilCatchDuration": 0.1,
                         "stabilizerRecoilMultiplier": 0.4, "stabilizerRecoilTimeScale": 1.2,
                         "canBeAffectedBySteadyPerk": true, "steadyPerkRecoilMultiplier": 0.6,
                         "steadyPerkRecoilTimeScale": 1.3},
        "effectiveRange": 80, "bulletSpeed": {"from": 200, "to": 220}, "impactForce": 2.5,
        "bloodHitFeedbackPrefab": {"path": "Game/Prefabs/Blood.template.json"},
        "guiAkSwitch": {"wiseSwitchPair": {"switchGroupID": 7, "switchID": 9}}}})");
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->GunId(), GunIDs::B250);
    // The ability is a set of flags: the single stored number 6 reads back as two abilities
    // combined.
    EXPECT_EQ(gun->CoolShotAbility(), CoolShotAbility::DoubleTap | CoolShotAbility::HeadHunt);
    const MagazineConfig& magazines = gun->MagazineConfig();
    ASSERT_TRUE(magazines.MagazinePrefab());
    EXPECT_EQ(magazines.MagazinePrefab()->Name(), "Magazine");
    EXPECT_TRUE(magazines.InfiniteAmmo());
    // FiniteAmmo has no entry in the JSON; it is expected to be the opposite of infiniteAmmo.
    EXPECT_FALSE(magazines.FiniteAmmo());
    EXPECT_EQ(magazines.TotalMagazines(), 4);
    EXPECT_EQ(magazines.ExtraMagazines(), 2);
    EXPECT_EQ(magazines.MagazinePoolSize(), 8);
    EXPECT_FLOAT_EQ(gun->Stats().Damage(), 40.0f);
    EXPECT_FLOAT_EQ(gun->Stats().CriticalDamagePercentage(), 150.0f);
    EXPECT_FLOAT_EQ(gun->Stats().CriticalChancePercentage(), 12.5f);
    EXPECT_EQ(gun->UpgradePrice(), 1500);
    const GunRecoilConfig& recoil = gun->RecoilConfig();
    // A curve with one key is constant, so it gives that key's value, 1, at 0.5 as well.
    EXPECT_FLOAT_EQ(recoil.SensitivityRange().Evaluate(0.5f), 1.0f);
    // Halfway between the keys (0, 2) and (1, 4) the curve gives 3.
    EXPECT_FLOAT_EQ(recoil.RecoverSpeedRange().Evaluate(0.5f), 3.0f);
    EXPECT_FLOAT_EQ(recoil.TiltAngle(), -8.0f);
    EXPECT_EQ(recoil.SpreadAngleRange(), Tarsk::Utils::RangedValue(-1.0f, 2.0f));
    EXPECT_EQ(recoil.RecoilDistanceRange(), Tarsk::Utils::RangedValue(0.02f, 0.04f));
    EXPECT_FLOAT_EQ(recoil.RecoilCatchDuration(), 0.1f);
    EXPECT_FLOAT_EQ(recoil.StabilizerRecoilMultiplier(), 0.4f);
    EXPECT_FLOAT_EQ(recoil.StabilizerRecoilTimeScale(), 1.2f);
    EXPECT_TRUE(recoil.CanBeAffectedBySteadyPerk());
    EXPECT_FLOAT_EQ(recoil.SteadyPerkRecoilMultiplier(), 0.6f);
    EXPECT_FLOAT_EQ(recoil.SteadyPerkRecoilTimeScale(), 1.3f);
    EXPECT_FLOAT_EQ(gun->EffectiveRange(), 80.0f);
    EXPECT_EQ(gun->BulletSpeed(), Tarsk::Utils::RangedValue(200.0f, 220.0f));
    EXPECT_FLOAT_EQ(gun->ImpactForce(), 2.5f);
    ASSERT_TRUE(gun->BloodHitFeedbackPrefab());
    EXPECT_EQ(gun->BloodHitFeedbackPrefab()->Name(), "Blood");
    // The JSON nests both ids in wiseSwitchPair; Group comes from switchGroupID and Value from
    // switchID.
    EXPECT_EQ(gun->GuiAkSwitch().Group(), 7u);
    EXPECT_EQ(gun->GuiAkSwitch().Value(), 9u);
}

TEST_F(GunConfigTest, ANewConfigurationHasTheTuningDefaults) {
    // Constructed directly, without a file, so the values below come from the member initialisers
    // alone. A changed default therefore fails here, and it would also alter each stored gun that
    // leaves the field out.
    const GunConfig gun;
    EXPECT_FLOAT_EQ(gun.EffectiveRange(), 100.0f);
    EXPECT_EQ(gun.BulletSpeed(), Tarsk::Utils::RangedValue(250.0f, 280.0f));
    EXPECT_FLOAT_EQ(gun.ImpactForce(), 1.0f);
    EXPECT_EQ(gun.MagazineConfig().MagazinePoolSize(), 5);
    // Holds because infinite ammo is off unless a file turns it on.
    EXPECT_TRUE(gun.MagazineConfig().FiniteAmmo());

    const GunRecoilConfig& recoil = gun.RecoilConfig();
    EXPECT_FLOAT_EQ(recoil.TiltAngle(), -12.0f);
    EXPECT_EQ(recoil.SpreadAngleRange(), Tarsk::Utils::RangedValue(-3.0f, 3.0f));
    EXPECT_EQ(recoil.RecoilDistanceRange(), Tarsk::Utils::RangedValue(0.01f, 0.05f));
    EXPECT_FLOAT_EQ(recoil.RecoilCatchDuration(), 0.06f);
    EXPECT_FLOAT_EQ(recoil.StabilizerRecoilMultiplier(), 0.5f);
    EXPECT_FLOAT_EQ(recoil.StabilizerRecoilTimeScale(), 1.5f);
    EXPECT_FALSE(recoil.CanBeAffectedBySteadyPerk());
    EXPECT_FLOAT_EQ(recoil.SteadyPerkRecoilMultiplier(), 0.65f);
    EXPECT_FLOAT_EQ(recoil.SteadyPerkRecoilTimeScale(), 1.35f);
}

TEST_F(GunConfigTest, GunKindsFollowTheGunId) {
    struct Case {
        // The last case uses 0, the id a gun has when its file gives none; it must belong to no
        // kind.
        int gunId;
        bool handgun, shotgun, smg;
    };
    const Case cases[] = {
        {GunIDs::W1911, true, false, false},      {GunIDs::DOUBLE_MAD, false, true, false},
        {GunIDs::ZIPPY, false, false, true},      {GunIDs::HUNTER_Z, true, false, false},
        {GunIDs::B250, true, false, false},       {GunIDs::B90, false, false, true},
        {GunIDs::VANILLI_M4, false, true, false}, {0, false, false, false},
    };
    for (const auto& c : cases) {
        // The gun id is part of the file name, so the cases do not share a path.
        const auto* gun =
            Load<GunConfig>("Gun" + std::to_string(c.gunId) + ".asset.json",
                            R"({"type": "GunConfig", "fields": {"gunId": )" + std::to_string(c.gunId) + "}}");
        ASSERT_NE(gun, nullptr);
        // All three kinds are checked for each id, so a gun listed under two kinds fails as well
        // as one listed under none.
        EXPECT_EQ(gun->IsHandgun(), c.handgun) << "gun " << c.gunId;
        EXPECT_EQ(gun->IsShotgun(), c.shotgun) << "gun " << c.gunId;
        EXPECT_EQ(gun->IsSmg(), c.smg) << "gun " << c.gunId;
    }
}

TEST_F(GunConfigTest, InstantiateGunMakesTheGunObjectUnderTheParent) {
    // gunPrefabPath is relative to the Resources folder and leaves out the suffix: "Guns/B250"
    // finds Resources/Guns/B250.template.json.
    Write("Resources/Guns/B250.template.json", R"({"root": {"name": "B250",
        "transform": {"position": [0, 0.1, 0.2]}, "components": [{"type": "ParticleSystem"}]}})");
    const auto* gun = Load<GunConfig>("B250.asset.json",
                                      R"({"type": "GunConfig", "fields": {"gunPrefabPath": "Guns/B250"}})");
    ASSERT_NE(gun, nullptr);
    Smeltry::Trellin* hand = Smeltry::Trellin::Create("Hand");
    // Moves the parent away from the origin so that local and world positions differ. The
    // template's x of 0 then has to come out as 5 in world space.
    hand->GetTransform()->SetPosition({5.0f, 0.0f, 0.0f});

    // A particle system serves as the gun component, since InstantiateGun accepts whichever
    // component type it is asked for and looks for it on the new instance.
    auto* effect = gun->InstantiateGun<Smeltry::ParticleSystem>(*hand->GetTransform());
    ASSERT_NE(effect, nullptr);
    Smeltry::Transform* instance = effect->GetTrellin()->GetTransform();
    EXPECT_EQ(instance->Parent(), hand->GetTransform());
    // The template's own z offset must survive parenting unchanged.
    EXPECT_FLOAT_EQ(instance->LocalPosition().z, 0.2f) << "kept in the parent's local space";
    EXPECT_FLOAT_EQ(instance->Position().x, 5.0f);
    // Calls the untyped method again on the same parent; getting the first object back would mean
    // that two guns shared one instance.
    EXPECT_NE(gun->InstantiateGunObject(*hand->GetTransform()), effect->GetTrellin())
        << "every call makes a new instance";
}

TEST_F(GunConfigTest, InstantiateGunWithAPathThatNamesNothingThrows) {
    const auto* gun = Load<GunConfig>(
        "Gun.asset.json", R"({"type": "GunConfig", "fields": {"gunPrefabPath": "Guns/Missing"}})");
    // The load itself succeeds, because the path is stored as plain text and is not looked up
    // until an instance is requested.
    ASSERT_NE(gun, nullptr);
    Smeltry::Trellin* hand = Smeltry::Trellin::Create("Hand");
    EXPECT_THROW(gun->InstantiateGunObject(*hand->GetTransform()), Smeltry::ArgumentNullException);
}

TEST_F(GunConfigTest, AWrongValueIsRefusedNamingTheFileAndTheField) {
    WriteNeighbours();
    struct Case {
        // JSON text placed inside the "fields" object, holding a single wrong entry so that only
        // one field can be blamed.
        const char* fields;
        // The path the error must report. Nested records are joined by dots and list entries carry
        // their index, as in recoilConfig.sensitivityRange.keys[0].time. The last case gives
        // gunLevel a well-formed number and is still refused, because Describe does not list that
        // field.
        const char* field;
    };
    const Case cases[] = {
        {R"("gunId": "five")", "gunId"},
        {R"("coolShotAbility": "Sniper")", "coolShotAbility"},
        {R"("magazineConfig": {"totalMagazines": 2.5})", "magazineConfig.totalMagazines"},
        {R"("magazineConfig": {"magazinePrefab": {"path": "Game/Configs/B250Stats.asset.json"}})",
         "magazineConfig.magazinePrefab"},
        {R"("recoilConfig": {"sensitivityRange": {"keys": [{"time": "soon"}]}})",
         "recoilConfig.sensitivityRange.keys[0].time"},
        {R"("bulletSpeed": [250, 280])", "bulletSpeed"},
        {R"("guiAkSwitch": {"wiseSwitchPair": {"switchID": -1}})", "guiAkSwitch.wiseSwitchPair.switchID"},
        {R"("gunLevel": 3)", "gunLevel"},
    };
    for (const auto& c : cases) {
        // Each case overwrites the same file, so the expected file name stays fixed and only the
        // field path varies.
        Write("Bad.asset.json", std::string(R"({"type": "GunConfig", "fields": {)") + c.fields + "}}");
        try {
            Smeltry::AssetDatabase::LoadAtPath("Bad.asset.json");
            // Reports the case that loaded without stopping the loop, so the remaining cases still
            // run.
            ADD_FAILURE() << "loaded " << c.fields;
        } catch (const Smeltry::ContentException& e) {
            EXPECT_EQ(e.File(), "Bad.asset.json");
            // Prints the full error text on a mismatch, which shows which field was blamed
            // instead.
            EXPECT_EQ(e.FieldPath(), c.field) << e.what();
        }
    }
}

}  // namespace
}  // namespace Grimhollow::Config
