/*
 * Fires real rounds from a fixture gun down a lane of colliders and checks what the targets, the
 * round and the impact service saw. Helpers place slabs along +Z, Press fires, and RunFrames moves
 * the bullet through them. Two records carry the results: each DamageProbe keeps the damage of the
 * bullets that reached it, and stops keeps the hit-or-miss flag of each stop the round reports.
 * Colliders and services have to be in place before the shot. The shell tests reuse the lane with
 * a round of eight pellets, which must still report a single stop.
 */
#include "combat/weapons/bullet.h"

#include <gtest/gtest.h>

#include <vector>

#include "combat/guns/gun_test_support.h"
#include "combat/targets/collider_material_provider.h"
#include "combat/weapons/bullet_helper.h"
#include "combat/weapons/bullet_hit_receiver.h"
#include "combat/weapons/bullet_impact_service.h"
#include "combat/weapons/bullet_target.h"
#include "combat/weapons/shell.h"
#include "combat/weapons/weapon_sounds.h"
#include "core/config/bullet_impact_data_library.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/particle_system.h"
#include "engine/scene/object_queries.h"
#include "foundation/di/dependency_container.h"
#include "foundation/game_utils/physics_helper.h"
#include "mission/session/time_service.h"

namespace Grimhollow::Gameplay::Weapons {
namespace {

// Remembers the damage of every bullet that reaches it.
class DamageProbe : public Smeltry::Cogwork, public IBulletHitReceiver {
    SMELTRY_TYPE(DamageProbe, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<DamageProbe>&) {}
    void HandleBulletHit(Bullet* bullet, const Smeltry::RaycastHit&) override {
        // The damage is read during the call because the same bullet goes on with less power. Read
        // after the flight, a bullet that passed two targets would give one figure for both.
        damages.push_back(bullet->Damage());
        if (castsWhenHit) {
            Smeltry::RaycastHit* hits = nullptr;
            // This ray runs along x = 5, beside the firing lane, so it finds hits of its own when
            // a test puts posts there. Its results are not used; making the cast in the middle of
            // the bullet's walk is the point.
            Utils::PhysicsHelper::RayCastAndSort(glm::vec3(5.0f, 0.0f, -1.0f), glm::vec3(0.0f, 0.0f, 1.0f),
                                                 hits, 10.0f, Smeltry::Physics::AllLayers);
        }
    }
    std::vector<float> damages;
    bool castsWhenHit = false;
};

// A gun of damage 100 at the origin firing along +Z at 250 m/s; a lane of targets ahead.
class BulletTest : public Testing::GunFixture {
  protected:
    void SetUp() override {
        GunFixture::SetUp();
        // The probe type exists just for these tests, so it is registered here, before Target adds
        // one to a slab.
        Smeltry::TypeRegistry::Instance().Register<DamageProbe>();
        gun = MakeGun(GunConfig(9, MagazineTemplate(7), 3, kConfig));
        // The stop listener is attached as the round is fired, before any frame moves the bullet,
        // so even a stop in the first frame is recorded. Tests here press once, so one entry in
        // stops means one report.
        Keep(gun->OnAmmoFired.Add([this](Ammo* ammo) {
            Keep(ammo->OnStopFlying.Add([this](Ammo*, bool isHit) { stops.push_back(isHit); }));
        }));
    }

    // Both ends of the speed range are 250, which leaves a single possible speed and makes
    // distances per frame predictable.
    static constexpr const char* kConfig =
        R"({"gunStats": {"damage": 100}, "effectiveRange": 100, "bulletSpeed": {"from": 250, "to": 250}})";

    // The box is one metre wide and high and 0.1 deep, centred on z: a slab at z = 2 has its near
    // face at 1.95. A non-zero x moves it out of the lane.
    Smeltry::Trellin* Slab(const std::string& name, float z, float x = 0.0f) {
        Smeltry::Trellin* slab = Smeltry::Trellin::Create(name);
        slab->GetTransform()->SetPosition({x, 0.0f, z});
        slab->AddComponent<Smeltry::BoxCollider>()->SetSize({1.0f, 1.0f, 0.1f});
        return slab;
    }
    // The BulletTarget decides how much power the bullet loses, while the probe on the same object
    // receives the notification. The probe is returned, and its GetTrellin leads back to the
    // target.
    DamageProbe* Target(const std::string& name, float z, float stoppingPower, bool impenetrable = false) {
        Smeltry::Trellin* slab = Slab(name, z);
        auto* target = slab->AddComponent<BulletTarget>();
        target->SetStoppingPower(stoppingPower);
        target->SetIsImpenetrable(impenetrable);
        return slab->AddComponent<DamageProbe>();
    }
    Smeltry::Trellin* Wall(float z) {
        Smeltry::Trellin* wall = Slab("Wall", z);
        // With a surface material but no BulletTarget, the wall stops a round as a miss. Its
        // material is concrete while ImpactService adds an entry with no material chosen, so wall
        // effects come through the default.
        wall->AddComponent<ColliderMaterialProvider>()->surfaceMaterial = ColliderSurfaceMaterial::Concrete;
        return wall;
    }
    // The impact service with a Default entry for the gun, injected into the gun as a session does.
    BulletImpactService* ImpactService() {
        Smeltry::Trellin* particle = Smeltry::Trellin::Create("Spark");
        particle->AddComponent<Smeltry::ParticleSystem>();
        // Both templates are switched off, so they are models for the pools and not effects in the
        // scene.
        particle->SetActive(false);
        Smeltry::Trellin* decal = Smeltry::Trellin::Create("Hole");
        decal->AddComponent<Smeltry::Renderer>();
        decal->AddComponent<Smeltry::MeshFilter>();
        decal->SetActive(false);
        library = std::make_unique<Config::BulletImpactDataLibrary>();
        Config::BulletImpactDataEntry entry;
        // This 9 has to match the id of the gun made in SetUp and the one given to CreatePoolsFor
        // below, or the gun's hits would find no pool.
        entry.bulletSource = 9;
        entry.maxParticleCount = 3;
        entry.maxDecalCount = 3;
        Config::ImpactDataEntry data;
        data.particleSystem = particle;
        data.decalRenderer = decal;
        entry.impactData.push_back(data);
        library->bulletImpactDataEntries.push_back(entry);
        library->Init();
        service = std::make_unique<BulletImpactService>();
        service->SetImpactDataLibrary(library.get());
        service->CreatePoolsFor(9);
        container = std::make_unique<Sockwell::DependencyContainer>();
        container->Add(service.get());
        container->InjectToTrellin(gun->GetTrellin(), true);
        return service.get();
    }
    void TearDown() override {
        // Release runs from user to used: the container holds a plain pointer to the service, and
        // the service one to the library. Tests that never call ImpactService have no container,
        // hence the null check.
        if (container != nullptr) container->Destroy();
        container.reset();
        service.reset();
        library.reset();
        GunFixture::TearDown();
    }

    Testing::TestGun* gun = nullptr;
    std::vector<bool> stops;
    std::unique_ptr<Config::BulletImpactDataLibrary> library;
    std::unique_ptr<BulletImpactService> service;
    std::unique_ptr<Sockwell::DependencyContainer> container;
};

// Each target of stopping power 40 takes 40 off what the next one receives: 100, then 60, then 20.
// The third has stopping power 0, so it is the impenetrable flag that ends the flight. The wall
// behind it would turn the stop into a miss if the bullet got through.
TEST_F(BulletTest, ARoundPassesTwoTargetsAtReducedPowerAndStopsInTheThirdAsAHit) {
    DamageProbe* first = Target("First", 2.0f, 40.0f);
    DamageProbe* second = Target("Second", 3.0f, 40.0f);
    DamageProbe* third = Target("Third", 4.0f, 0.0f, true);
    Wall(6.0f);
    RunFrames(1);
    Press(gun);
    RunFrames(3);
    ASSERT_EQ(stops, std::vector<bool>{true});
    ASSERT_EQ(first->damages.size(), 1u);
    EXPECT_FLOAT_EQ(first->damages[0], 100.0f);
    ASSERT_EQ(second->damages.size(), 1u);
    EXPECT_FLOAT_EQ(second->damages[0], 60.0f);
    ASSERT_EQ(third->damages.size(), 1u);
    EXPECT_FLOAT_EQ(third->damages[0], 20.0f) << "one fifth of the gun's damage";
}

TEST_F(BulletTest, ATargetThatUsesUpThePowerStopsItAndARepeatedBulletIsNotifiedOnce) {
    DamageProbe* target = Target("Full", 2.0f, 100.0f);
    RunFrames(1);
    Press(gun);
    RunFrames(2);
    EXPECT_EQ(stops, std::vector<bool>{true});

    BulletTarget* shared = target->GetTrellin()->GetComponent<BulletTarget>();
    Smeltry::Trellin* probeObject = Smeltry::Trellin::Create("Bullet");
    auto* fake = probeObject->AddComponent<Bullet>();
    // No gun and no callback are needed here; launching gives this bullet an identity different
    // from the one the gun fired.
    fake->Launch(nullptr, 1, 0.0f, {});
    Smeltry::RaycastHit hit;
    // The same bullet is reported twice and must count once. With the gun's own bullet that makes
    // two entries, where counting each call would give three.
    shared->NotifyBulletHit(fake, hit);
    shared->NotifyBulletHit(fake, hit);
    EXPECT_EQ(target->damages.size(), 2u) << "the gun's bullet once, the second bullet once";
}

TEST_F(BulletTest, AWallHitPlaysTheSurfaceEffectsAndIsAMiss) {
    BulletImpactService* impacts = ImpactService();
    // The round passes this target first and still counts as a miss, so the flag tells what ended
    // the flight and not whether anything was struck. The single particle and decal also show that
    // the target left no surface effect.
    Target("Thin", 2.0f, 10.0f);
    Wall(5.0f);
    RunFrames(1);
    Press(gun);
    RunFrames(3);
    EXPECT_EQ(stops, std::vector<bool>{false});
    EXPECT_EQ(Posted(WeaponSounds::PLAY_IMPACT_BULLET), 1);
    EXPECT_EQ(impacts->ActiveParticleCount(), 1u);
    EXPECT_EQ(impacts->ActiveDecalCount(), 1u);
}

TEST_F(BulletTest, ARoundOutOfRangeIsAMissWithoutEffects) {
    ImpactService();
    Config::GunConfig* shortRange =
        GunConfig(10, MagazineTemplate(7, "Short"), 3,
                  R"({"effectiveRange": 5, "bulletSpeed": {"from": 250, "to": 250}})");
    Testing::TestGun* pistol = MakeGun(shortRange, "Short");
    // The listener in SetUp watches the other gun, so this one needs its own record.
    std::vector<bool> shortStops;
    Keep(pistol->OnAmmoFired.Add([&](Ammo* ammo) {
        Keep(ammo->OnStopFlying.Add([&](Ammo*, bool isHit) { shortStops.push_back(isHit); }));
    }));
    // The wall stands at 40 against an effective range of 5, so the flight has to end before
    // reaching it. Were the wall struck, the impact sound would be posted.
    Wall(40.0f);
    RunFrames(1);
    Press(pistol);
    RunFrames(20);
    EXPECT_EQ(shortStops, std::vector<bool>{false});
    EXPECT_EQ(Posted(WeaponSounds::PLAY_IMPACT_BULLET), 0);
}

TEST_F(BulletTest, ABulletOutlivingItsCartridgeStopsWithoutReportingToIt) {
    Wall(6.0f);
    Smeltry::Ref<Smeltry::Trellin> round;
    Keep(gun->OnAmmoFired.Add([&](Ammo* ammo) { round = ammo->GetTrellin(); }));
    RunFrames(1);
    Press(gun);
    ASSERT_NE(round.Get(), nullptr);
    // The magazine and its rounds can go (a scene change, a dropped gun) while the bullet flies.
    Smeltry::Object::Destroy(round.Get());
    // The wall ends the flight after the round is gone. The listener from SetUp would have filled
    // stops if the bullet had still reported to it.
    RunFrames(3);
    EXPECT_TRUE(stops.empty());
    for (Bullet* b : Smeltry::FindObjectsOfType<Bullet>()) EXPECT_FALSE(b->IsFlying());
}

TEST_F(BulletTest, BulletsFlyOnThePlayersClock) {
    RunFrames(1);
    Press(gun);
    Smeltry::Trellin* flying = nullptr;
    for (Bullet* b : Smeltry::FindObjectsOfType<Bullet>()) {
        if (b->IsFlying()) flying = b->GetTrellin();
    }
    ASSERT_NE(flying, nullptr);
    const float start = flying->GetTransform()->Position().z;
    SetTimeScale(0.25f);
    RunFrames(1);
    const float step = flying->GetTransform()->Position().z - start;
    // The delta is read after the frame, so it is the one the bullet just moved by. A player delta
    // of 0.004 s, for example, calls for a step of 1 m.
    EXPECT_NEAR(step, 250.0f * TimeService::PlayerDeltaTime(), 1e-3f);
}

// A receiver that casts while the bullet walks its hits must not change the walk.
TEST_F(BulletTest, AReceiverThatCastsDoesNotCutTheBulletsWalkShort) {
    DamageProbe* first = Target("First", 2.0f, 40.0f);
    first->castsWhenHit = true;
    DamageProbe* second = Target("Second", 3.0f, 40.0f);
    // The posts stand on the probe's ray and 5 m to the side of the lane. From its origin at z =
    // -1 the ray meets their near faces at 0.95 and 1.95 m, so the nested cast has two results
    // that could displace the bullet's own.
    Slab("PostA", 0.0f, 5.0f);
    Slab("PostB", 1.0f, 5.0f);
    RunFrames(1);
    Press(gun);
    RunFrames(3);
    EXPECT_EQ(second->damages.size(), 1u) << "the second target was still reached";
}

class ShellTest : public BulletTest {
  protected:
    Testing::TestGun* Shotgun() {
        Smeltry::Trellin* root = Smeltry::Trellin::Create("Shells");
        auto* magazine = root->AddComponent<Magazine>();
        // The magazine is assembled by hand with one shell, and automatic pooling is turned off
        // for it.
        magazine->isAutoPooled = false;
        Smeltry::Trellin* shellObject = Smeltry::Trellin::Create("Shell", root->GetTransform());
        auto* shell = shellObject->AddComponent<Shell>();
        for (int i = 0; i < 8; ++i) {
            auto* pellet =
                Smeltry::Trellin::Create("Pellet", shellObject->GetTransform())->AddComponent<Bullet>();
            shell->pellets.emplace_back(pellet);
        }
        magazine->serializedAmmo.emplace_back(shell);
        // Switched off once complete, the assembled magazine serves as the template in the gun's
        // config.
        root->SetActive(false);
        return MakeGun(GunConfig(11, root, 2, kConfig), "Shotgun");
    }
};

TEST_F(ShellTest, EightPelletsReportOneStopEitherWay) {
    Testing::TestGun* shotgun = Shotgun();
    std::vector<bool> shellStops;
    std::vector<std::uint32_t> detonations;
    Keep(shotgun->OnAmmoFired.Add([&](Ammo* ammo) {
        // The id is read while the shot is being announced, so it must already be set by then. The
        // loop below expects the same id on the pellets, which makes them one detonation.
        detonations.push_back(ammo->GetDetonationId());
        Keep(ammo->OnStopFlying.Add([&](Ammo*, bool isHit) { shellStops.push_back(isHit); }));
    }));
    Target("Big", 3.0f, 100.0f);
    RunFrames(1);
    Press(shotgun);
    RunFrames(3);
    EXPECT_EQ(shellStops, std::vector<bool>{true});
    ASSERT_EQ(detonations.size(), 1u);
    for (Bullet* pellet : Smeltry::FindObjectsOfType<Bullet>()) {
        // Pellets with id 0 have not been launched and have no detonation to compare.
        if (pellet->GetTrellin()->Name() == "Pellet" && pellet->ID() != 0) {
            EXPECT_EQ(pellet->DetonationID(), detonations[0]);
        }
    }
}

TEST_F(ShellTest, AllPelletsMissingReportOneMiss) {
    Testing::TestGun* shotgun = Shotgun();
    std::vector<bool> shellStops;
    Keep(shotgun->OnAmmoFired.Add([&](Ammo* ammo) {
        Keep(ammo->OnStopFlying.Add([&](Ammo*, bool isHit) { shellStops.push_back(isHit); }));
    }));
    RunFrames(1);
    Press(shotgun);
    // With nothing to hit, the shell can report only after its last pellet has run out of range. A
    // range of 100 m at 250 m/s already takes 0.4 s, hence many more frames than in the tests with
    // a target.
    RunFrames(40);
    EXPECT_EQ(shellStops, std::vector<bool>{false});
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Weapons
