/*
 * Checks the fallback to Default, the behaviour for a gun without data, and the limits on live
 * impacts. A test first describes guns with Gun, then calls Service, which initialises the library
 * and builds the pools from those entries, and then sends impacts with Hit. A gun added after
 * Service would have no pools. Hit passes no target and does not attach, so positions are plain
 * world positions.
 */
#include "combat/weapons/bullet_impact_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "combat/guns/gun_test_support.h"
#include "combat/weapons/weapon_sounds.h"
#include "core/config/bullet_impact_data_library.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/object_queries.h"

namespace Grimhollow::Gameplay::Weapons {
namespace {

class BulletImpactServiceTest : public Testing::GunFixture {
  protected:
    void SetUp() override {
        GunFixture::SetUp();
        library = std::make_unique<Config::BulletImpactDataLibrary>();
    }
    void TearDown() override {
        // The service holds a handle to the library, so it goes first, and both go before the base
        // fixture is torn down.
        service.reset();
        library.reset();
        GunFixture::TearDown();
    }
    Smeltry::Trellin* Effect(const std::string& name, bool particle) {
        Smeltry::Trellin* effect = Smeltry::Trellin::Create(name);
        templates.push_back(effect);
        if (particle) {
            effect->AddComponent<Smeltry::ParticleSystem>();
        } else {
            effect->AddComponent<Smeltry::Renderer>();
        }
        effect->SetActive(false);
        return effect;
    }
    // A gun with its own Default and Wood entries, each capped at `count`.
    void Gun(int gunId, int count) {
        Config::BulletImpactDataEntry entry;
        entry.bulletSource = gunId;
        entry.maxParticleCount = count;
        entry.maxDecalCount = count;
        for (const ColliderSurfaceMaterial material :
             {ColliderSurfaceMaterial::Default, ColliderSurfaceMaterial::Wood}) {
            Config::ImpactDataEntry data;
            data.material = material;
            data.particleSystem = Effect("Spark", true);
            data.decalRenderer = Effect("Hole", false);
            data.soundSwitch.wiseSwitchPair.switchGroupID = 0;
            entry.impactData.push_back(data);
        }
        library->bulletImpactDataEntries.push_back(entry);
    }
    BulletImpactService* Service(std::initializer_list<int> gunIds) {
        library->Init();
        service = std::make_unique<BulletImpactService>();
        service->SetImpactDataLibrary(library.get());
        // Calls CreatePoolsFor directly, so no player gun behaviour is needed and a test can name
        // a gun id the library does not know.
        for (int id : gunIds) service->CreatePoolsFor(id);
        return service.get();
    }
    void Hit(int gunId, ColliderSurfaceMaterial material) {
        service->PlayParticle(nullptr, {0, 0, 1}, glm::quat(1, 0, 0, 0), gunId, material, false);
        service->LeaveHitDecal(nullptr, {0, 0, 1}, glm::quat(1, 0, 0, 0), gunId, material, false);
    }

    std::unique_ptr<Config::BulletImpactDataLibrary> library;
    std::unique_ptr<BulletImpactService> service;
    std::vector<Smeltry::Trellin*> templates;

    bool IsTemplate(const Smeltry::Trellin* t) const {
        return std::find(templates.begin(), templates.end(), t) != templates.end();
    }
};

// Glass has no entry here, so the particle and the decal come from the Default pools. The sound
// does not use the pools, so its single post also shows that the library finds a switch for Glass.
TEST_F(BulletImpactServiceTest, AMaterialWithoutItsOwnEntryUsesTheGunsDefault) {
    Gun(5, 4);
    BulletImpactService* impacts = Service({5});
    Hit(5, ColliderSurfaceMaterial::Glass);
    impacts->PlaySound(Smeltry::Trellin::Create("Bullet"), 5, ColliderSurfaceMaterial::Glass);
    EXPECT_EQ(impacts->ActiveParticleCount(), 1u);
    EXPECT_EQ(impacts->ActiveDecalCount(), 1u);
    EXPECT_EQ(Posted(WeaponSounds::PLAY_IMPACT_BULLET), 1);
    EXPECT_TRUE(log.Errors().empty());
}

// The library knows gun 5 but the pools are requested for gun 7, so the vectors stay empty. The
// particle and the decal each log their message, and the sound is left out.
TEST_F(BulletImpactServiceTest, AGunWithoutImpactDataGetsNoPoolsAndOnlyTheErrorLines) {
    Gun(5, 4);
    BulletImpactService* impacts = Service({7});
    EXPECT_TRUE(impacts->ParticlePools().empty());
    Hit(7, ColliderSurfaceMaterial::Wood);
    impacts->PlaySound(Smeltry::Trellin::Create("Bullet"), 7, ColliderSurfaceMaterial::Wood);
    EXPECT_TRUE(log.Contains(BulletImpactService::kNoParticleMessage));
    EXPECT_TRUE(log.Contains(BulletImpactService::kNoDecalMessage));
    EXPECT_EQ(Posted(WeaponSounds::PLAY_IMPACT_BULLET), 0);
}

// Pools of 40 take 30 hits each without reusing a copy, so the 60 hits use 60 different objects.
// Of the particles, 60 - 36 = 24 are cleared, leaving 6 of gun 5 and 30 of gun 2. Of the decals,
// 60 - 48 = 12 are hidden, leaving 18 and 30.
TEST_F(BulletImpactServiceTest, TheLiveImpactsAreCappedOldestFirst) {
    Gun(5, 40);
    Gun(2, 40);
    BulletImpactService* impacts = Service({5, 2});
    for (int i = 0; i < 30; ++i) Hit(5, ColliderSurfaceMaterial::Default);
    for (int i = 0; i < 30; ++i) Hit(2, ColliderSurfaceMaterial::Wood);
    EXPECT_EQ(impacts->ActiveParticleCount(), 36u);
    EXPECT_EQ(impacts->ActiveDecalCount(), 48u);
    int playing = 0;
    for (Smeltry::ParticleSystem* p : Smeltry::FindObjectsOfType<Smeltry::ParticleSystem>(true))
        playing += p->isPlaying() && !IsTemplate(p->GetTrellin());
    EXPECT_EQ(playing, 36) << "the 37th cleared the oldest";
    int shown = 0;
    for (Smeltry::Renderer* r : Smeltry::FindObjectsOfType<Smeltry::Renderer>(true)) {
        // Effect leaves the template's renderer as it was added, so templates are left out to
        // count only the service's own copies.
        shown += r->Enabled() && !IsTemplate(r->GetTrellin());
    }
    EXPECT_EQ(shown, 48);
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Weapons
