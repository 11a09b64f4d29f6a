/*
 * Checks the laser against real colliders and frames: its reach, colours and hit dot, how often it
 * measures, and how the gun's sight depends on a perk. The Laser helper builds any laser type with
 * its line and dots, and the tests then move it, add walls or switch its gun off and on. Results
 * are read from the line renderer and the dots, so measuring and placing are tested together.
 */
#include "combat/guns/collision_laser.h"

#include <gtest/gtest.h>

#include <memory>

#include "combat/guns/gun_laser.h"
#include "combat/guns/gun_test_support.h"
#include "core/config/perk_type.h"
#include "engine/physics/box_collider.h"
#include "engine/render/line_renderer.h"
#include "foundation/di/dependency_container.h"
#include "mission/player/player_rig_test_support.h"
#include "mission/session/loadout_service.h"

namespace Grimhollow::Gameplay::Weapons {
namespace {

class CollisionLaserTest : public Testing::GunFixture {
  protected:
    template <class TLaser>
    TLaser* Laser(Smeltry::Transform* parent = nullptr) {
        // The object stays inactive while it is wired, so that Awake and OnEnable find the line
        // and the dots already set.
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Laser", parent);
        object->SetActive(false);
        auto* laser = object->AddComponent<TLaser>();
        laser->lineRenderer = object->AddComponent<Smeltry::LineRenderer>();
        laser->laserSourceDot =
            Smeltry::Trellin::Create("Source", object->GetTransform())->AddComponent<Smeltry::Renderer>();
        laser->laserHitDot =
            Smeltry::Trellin::Create("Dot", object->GetTransform())->AddComponent<Smeltry::Renderer>();
        // This is off by default, and the colour checks need it on.
        laser->colorChangeOnMiss = true;
        object->SetActive(true);
        return laser;
    }
    static bool HitDotShown(const CollisionLaser* laser) {
        return laser->laserHitDot->GetTrellin()->ActiveSelf();
    }
};

TEST_F(CollisionLaserTest, AMissDrawsTheFullLengthInRedAndAWallCutsItWithTheDotOnIt) {
    CollisionLaser* laser = Laser<CollisionLaser>();
    laser->GetTransform()->SetPosition({0.0f, 20.0f, 0.0f});
    // Six frames span two measuring periods of three frames, enough for the ray to be placed and
    // then cast.
    RunFrames(6);
    Smeltry::LineRenderer* line = laser->lineRenderer.Get();
    EXPECT_FLOAT_EQ(laser->LastHitDistance(), 50.0f);
    EXPECT_NEAR(line->GetPosition(2).z, 50.0f, 1e-4f);
    EXPECT_NEAR(line->GetPosition(1).z, 2.0f, 1e-4f) << "the mid point";
    EXPECT_FALSE(HitDotShown(laser));
    EXPECT_EQ(line->startColor(), Smeltry::Color::red());

    Smeltry::Trellin* wall = Smeltry::Trellin::Create("Wall");
    // The wall's centre is at 5.5 and its near face half a unit closer, which gives the expected
    // reach of 5.0.
    wall->GetTransform()->SetPosition({0.0f, 20.0f, 5.5f});
    wall->AddComponent<Smeltry::BoxCollider>();
    RunFrames(6);
    EXPECT_NEAR(laser->LastHitDistance(), 5.0f, 1e-3f);
    EXPECT_TRUE(HitDotShown(laser));
    EXPECT_NEAR(laser->laserHitDot->GetTransform()->Position().z, 5.0f, 1e-3f);
    EXPECT_EQ(line->startColor(), line->endColor());
}

TEST_F(CollisionLaserTest, TheLineFollowsEveryFrameWhileItsReachIsMeasuredOncePerPeriod) {
    CollisionLaser* laser = Laser<CollisionLaser>();
    laser->GetTransform()->SetPosition({0.0f, 20.0f, 0.0f});
    Smeltry::Trellin* wall = Smeltry::Trellin::Create("Wall");
    wall->GetTransform()->SetPosition({0.0f, 20.0f, 5.5f});
    wall->AddComponent<Smeltry::BoxCollider>();
    RunFrames(6);
    ASSERT_NEAR(laser->LastHitDistance(), 5.0f, 1e-3f);
    int measured = 0;
    float last = laser->LastHitDistance();
    for (int frame = 1; frame <= 9; ++frame) {
        // Stepping back 0.1 a frame makes the true distance differ at every cast, so a changed
        // reading marks exactly one measurement. Nine frames at one cast in three give 3.
        laser->GetTransform()->SetPosition({0.0f, 20.0f, -0.1f * static_cast<float>(frame)});
        RunFrames(1);
        EXPECT_NEAR(laser->lineRenderer->GetPosition(0).z, -0.1f * static_cast<float>(frame), 1e-5f);
        if (laser->LastHitDistance() != last) ++measured;
        last = laser->LastHitDistance();
    }
    EXPECT_EQ(measured, 3) << "every third frame at its rank";
}

TEST_F(CollisionLaserTest, TheGunsSightWorksOnlyWithApprenticeAndFollowsTheGunOnceLetGo) {
    Smeltry::TypeRegistry::Instance().Register<LoadoutService>();
    for (const Config::PerkType perk : {Config::PerkType::None, Config::PerkType::Apprentice}) {
        SCOPED_TRACE(static_cast<int>(perk));
        Testing::TestGun* gun = MakeGun(GunConfig(3 + static_cast<int>(perk), MagazineTemplate(7), 2));
        GunLaser* sight = Laser<GunLaser>(gun->GetTransform());
        // Locals are destroyed in reverse order, so the container goes before the service, and the
        // service before the loadout it borrows.
        Gameplay::Testing::TestLoadout loadout(3, 0, perk);
        auto service = std::make_unique<LoadoutService>(LoadoutService::Borrow(loadout));
        auto container = std::make_unique<Sockwell::DependencyContainer>();
        container->Add(service.get());
        container->InjectTo(sight);
        const bool apprentice = perk == Config::PerkType::Apprentice;
        EXPECT_EQ(sight->Enabled(), apprentice);
        EXPECT_EQ(sight->lineRenderer->Enabled(), apprentice);
        gun->Deactivate();
        EXPECT_FALSE(sight->Enabled());
        // Switching the gun off must also take the sight out of the update queue, not just hide
        // its line.
        EXPECT_FALSE(sight->IsRegistered());
        gun->Activate();
        // Switching the gun back on must not light the sight when the perk is absent.
        EXPECT_EQ(sight->Enabled(), apprentice);
        container->Destroy();
    }
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Weapons
