/*
 * Exercises the rig loaded from its template: the belt's reloaders, holster and following, the
 * extra magazine perk, and the guard that marks the way back and darkens the view. RigPartsFixture
 * loads the rig in SetUp and keeps pointers to it and its belt, and both suites derive from it.
 * Options live in the shared save data, so a test sets them first and then toggles the belt to
 * have them applied. Head movement goes in as a scripted device pose followed by one frame.
 */
#include "mission/player/player_belt.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "combat/guns/gun.h"
#include "combat/guns/magazine_reloader.h"
#include "core/cameras/camera_blackout.h"
#include "core/cameras/headset_camera.h"
#include "core/config/magazine_config.h"
#include "core/vr/vr_player_rig.h"
#include "engine/data/json_utility.h"
#include "engine/object/exceptions.h"
#include "engine/object/time.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "foundation/di/dependency_container.h"
#include "mission/player/extra_mag_perk_service.h"
#include "mission/player/mission_player_gun_behaviour.h"
#include "mission/player/player_guard.h"
#include "mission/player/player_rig_test_support.h"
#include "mission/session/gameplay_player_access_service.h"
#include "mission/session/loadout_service.h"

namespace Grimhollow::Gameplay {
namespace {

class RigPartsFixture : public Testing::PlayerRigFixture {
  protected:
    void SetUp() override {
        PlayerRigFixture::SetUp();
        rig = LoadRig();
        ASSERT_NE(rig, nullptr);
        belt = rig->Belt();
    }

    // Moves the tracked head through the XR device on the next frame and lets the frame run.
    void MoveHead(const glm::vec3& position) {
        // The pose is stamped with the coming frame, so the single RunFrames call below is the one
        // that plays it; at frame 10 the entry carries 11.
        Script("{\"frame\": " + std::to_string(Smeltry::Time::frameCount() + 1) +
               ", \"type\": \"pose\", \"device\": \"Head\", \"position\": [" + std::to_string(position.x) +
               ", " + std::to_string(position.y) + ", " + std::to_string(position.z) + "]}");
        RunFrames(1);
    }

    void ReEnableBelt() {
        // Off and on again makes OnEnable run with the options now set. The holster test reads the
        // position straight afterwards, without running a frame.
        belt->SetEnabled(false);
        belt->SetEnabled(true);
    }

    GameplayPlayerRig* rig = nullptr;
    PlayerBelt* belt = nullptr;
};

class PlayerBeltTest : public RigPartsFixture {
  protected:
    static Config::MagazineConfig Magazines(int total, int extra) {
        Config::MagazineConfig config;
        Smeltry::JsonUtility::FromJsonOverwrite(R"({"totalMagazines": )" + std::to_string(total) +
                                                    R"(, "extraMagazines": )" + std::to_string(extra) + "}",
                                                config);
        return config;
    }
};

TEST_F(PlayerBeltTest, ASecondReloaderForAGunIsRefusedAndTheBackdropShowsWhileAnyReloaderDoes) {
    const Config::MagazineConfig config = Magazines(2, 0);
    Weapons::MagazineReloader* first = belt->CreateReloader("A", 1, config, nullptr);
    Weapons::MagazineReloader* second = belt->CreateReloader("B", 2, config, nullptr);
    try {
        belt->CreateReloader("A again", 1, config, nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const Smeltry::InvalidOperationException& e) {
        EXPECT_EQ(std::string(e.what()), "A reloader already exists for this gun");
    }
    EXPECT_EQ(first->GetTrellin()->Name(), "Reloader(A:gunId-1)");
    EXPECT_FALSE(first->IsShown()) << "hidden until a gun asks";
    EXPECT_FALSE(belt->backgroundSprite->Enabled());

    first->Show(-1);
    second->Show(-1);
    second->Show(-1);  // already shown: no second count
    // The count goes 1, 2, stays 2 on the repeated Show and drops to 1 here, so the backdrop must
    // stay on until the second reloader hides too. The repeated Hide must not take the total to
    // -1.
    first->Hide();
    EXPECT_TRUE(belt->backgroundSprite->Enabled());
    second->Hide();
    second->Hide();
    EXPECT_FALSE(belt->backgroundSprite->Enabled());
    EXPECT_EQ(belt->TotalVisibleReloaders(), 0);

    belt->DestroyReloader(1);
    belt->DestroyReloader(1);
    EXPECT_EQ(belt->GetReloader(1), nullptr);
    EXPECT_NE(belt->CreateReloader("A", 1, config, nullptr), nullptr) << "a disposed gun's id is free again";
}

TEST_F(PlayerBeltTest, TheHolsterSideFollowsTheOptionAndTheDominantHand) {
    const float authoredX = belt->SecondaryWeaponSlot()->LocalPosition().x;
    ASSERT_LT(authoredX, 0.0f) << "the template hangs the holster on the left hip";
    struct Case {
        Save::SecondaryWeaponSide side;
        Platform::HandType dominant;
        float x;
    };
    // Default puts the holster opposite the dominant hand: the left hip for right-handers,
    // mirrored to -authoredX for left-handers. Left and Right win over the hand, so those two
    // cases use the hand for which Default would give the other side.
    for (const Case c : {Case{Save::SecondaryWeaponSide::Default, Platform::HandType::Right, authoredX},
                         Case{Save::SecondaryWeaponSide::Default, Platform::HandType::Left, -authoredX},
                         Case{Save::SecondaryWeaponSide::Left, Platform::HandType::Left, authoredX},
                         Case{Save::SecondaryWeaponSide::Right, Platform::HandType::Right, -authoredX}}) {
        SCOPED_TRACE(static_cast<int>(c.side) * 10 + static_cast<int>(c.dominant));
        Options().SetSecondaryWeaponSide(c.side);
        Options().SetDominantHand(c.dominant);
        ReEnableBelt();
        EXPECT_FLOAT_EQ(belt->SecondaryWeaponSlot()->LocalPosition().x, c.x);
    }
    // 7 is none of the sides used above, and placing the holster must reject it. With the belt
    // disabled, SetQuickdrawMode triggers the placement, so the exception reaches the test
    // directly.
    Options().SetSecondaryWeaponSide(static_cast<Save::SecondaryWeaponSide>(7));
    belt->SetEnabled(false);
    EXPECT_THROW(belt->SetQuickdrawMode(false), Smeltry::ArgumentOutOfRangeException);
}

TEST_F(PlayerBeltTest, QuickdrawPutsTheHolsterOnTheCentreLineTwiceAsFarOutAndLeavingRestoresIt) {
    const glm::vec3 authored = belt->SecondaryWeaponSlot()->LocalPosition();
    belt->SetQuickdrawMode(true);
    EXPECT_FLOAT_EQ(belt->SecondaryWeaponSlot()->LocalPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(belt->SecondaryWeaponSlot()->LocalPosition().z, authored.z * 2.0f);
    belt->SetQuickdrawMode(false);
    // Exact equality on the whole vector: leaving the mode must give back the authored position
    // itself, with no rounding.
    EXPECT_EQ(belt->SecondaryWeaponSlot()->LocalPosition(), authored);
}

TEST_F(PlayerBeltTest, TheBeltMovesAFixedFractionOfTheWayEachFrameAndSitsHigherWhenSitting) {
    // Each frame leaves 0.51 of the gap, so 40 frames shrink it to about 2e-12 of its size and the
    // belt counts as at rest.
    RunFrames(40);
    const glm::vec3 settled = belt->GetTransform()->Position();
    belt->GetTransform()->SetPosition(settled + glm::vec3(1.0f, 0.0f, 0.0f));
    RunFrames(1);
    // One frame covers kFollowFraction, 0.49, of the 1 m shift, so 1 - 0.49 = 0.51 remains.
    EXPECT_NEAR(belt->GetTransform()->Position().x, settled.x + 0.51f, 1e-4f);

    Options().SetBodyPosition(Save::BodyPosition::Sitting);
    ReEnableBelt();
    RunFrames(40);
    EXPECT_NEAR(belt->GetTransform()->Position().y, settled.y + 0.1f, 1e-4f);
}

TEST_F(PlayerBeltTest, ExtraMagazinesAreAddedToBothGunsOncePerSession) {
    auto* behaviour = dynamic_cast<MissionPlayerGunBehaviour*>(rig->GunBehaviour());
    auto loadout = std::make_shared<Testing::TestLoadout>(5, 2, Config::PerkType::ExtraMag);
    behaviour->Init(loadout.get(), Platform::HandType::Right);
    Weapons::MagazineReloader* primary = behaviour->PrimaryGun()->Reloader();
    Weapons::MagazineReloader* secondary = behaviour->SecondaryGun()->Reloader();
    // Read the ammo after Init has set up the guns and before SelfInject, where the perk adds its
    // magazines; a later reading would already hold the extra rounds.
    const int primaryBefore = primary->ReserveAmmo();
    const int primaryCeilingBefore = primary->MaxAmmo();
    const int secondaryBefore = secondary->ReserveAmmo();

    GameplayPlayerAccessService access(rig);
    LoadoutService loadoutService(loadout);
    ExtraMagPerkService perk;
    Sockwell::DependencyContainer container;
    container.Add(&access);
    container.Add(&loadoutService);
    container.Add(&perk);
    container.SelfInject();

    // The content gives each gun one extra magazine: 12 rounds for the pistol, 2 for the shotgun.
    EXPECT_EQ(primary->ReserveAmmo(), primaryBefore + 12);
    EXPECT_EQ(primary->MaxAmmo(), primaryCeilingBefore + 12);
    EXPECT_EQ(secondary->ReserveAmmo(), secondaryBefore + 2);
    container.Destroy();

    // Without the perk nothing changes.
    auto plain = std::make_shared<Testing::TestLoadout>(5, 2);
    LoadoutService plainService(plain);
    ExtraMagPerkService plainPerk;
    Sockwell::DependencyContainer second;
    second.Add(&access);
    second.Add(&plainService);
    second.Add(&plainPerk);
    second.SelfInject();
    // Still 12 above the first reading: a second injection over the same rig, without the perk,
    // neither adds another magazine nor takes the first one back.
    EXPECT_EQ(primary->ReserveAmmo(), primaryBefore + 12);
    second.Destroy();
}

class PlayerGuardTest : public RigPartsFixture {};

TEST_F(PlayerGuardTest, TheMarkerArrowAndBlackoutFadeInWithTheHorizontalDistanceOnly) {
    auto* guard = rig->GetComponentInChildren<PlayerGuard>();
    ASSERT_NE(guard, nullptr);
    Core::Cameras::CameraBlackout* blackout = Core::Cameras::HeadsetCamera::Instance()->CameraBlackout();
    const int alphaId = Smeltry::Shader::PropertyToID("_Alpha");
    struct Case {
        glm::vec3 head;
        bool shown;
        float alpha;
        float blackout;
    };
    // Alpha runs from 1 to 1.5 m and the blackout from 1 to 2.5 m, so a head 1.25 m out gives 0.25
    // / 0.5 = 0.5 and 0.95 * 0.25 / 1.5, about 0.158. At 3 m both are clamped to full. The last
    // two cases mainly change the height, to 0.4 and 2.6, and must show nothing.
    for (const Case c :
         {Case{{0.9f, 1.7f, 0.0f}, false, 0.0f, 0.0f},
          Case{{0.0f, 1.7f, 1.25f}, true, 0.5f, 0.95f * 0.25f / 1.5f},
          Case{{-3.0f, 1.7f, 0.0f}, true, 1.0f, 0.95f}, Case{{0.0f, 0.4f, 0.0f}, false, 0.0f, 0.0f},
          Case{{0.3f, 2.6f, 0.3f}, false, 0.0f, 0.0f}}) {
        SCOPED_TRACE(c.head.x + c.head.y * 10.0f + c.head.z * 100.0f);
        MoveHead(c.head);
        for (Smeltry::Renderer* renderer : {guard->standingPoint.Get(), guard->arrow.Get()}) {
            EXPECT_EQ(renderer->Enabled(), c.shown);
            EXPECT_NEAR(renderer->material().GetFloat(alphaId), c.alpha, 1e-5f);
            EXPECT_TRUE(renderer->HasMaterialInstance()) << "each renderer's own material";
        }
        EXPECT_NEAR(blackout->GuardOpacity(), c.blackout, 1e-5f);
    }
    // The arrow floats ahead of the head and points back at the standing point.
    const glm::vec3 arrow = guard->arrowParent->Position();
    // The last two cases have alpha 0 and leave the arrow where it was, so this is the pose for
    // the head at (-3, 1.7, 0): z is 0 plus the arrow distance of 1.5. Following the final head at
    // z 0.3 would have given 1.8.
    EXPECT_NEAR(arrow.z, 1.5f, 1e-4f);
    const glm::vec3 toGuard = glm::normalize(guard->GetTransform()->Position() - arrow);
    EXPECT_NEAR(glm::dot(guard->arrowParent->Forward(), toGuard), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace Grimhollow::Gameplay
