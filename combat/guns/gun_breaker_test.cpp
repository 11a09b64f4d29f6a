/*
 * Breaks a test gun and checks the result in two stages: what BreakTargetGun has done by the time
 * it returns, then what its flow has done to the loose piece some frames later. The last step
 * ejects the magazine to show that the reloader stays hidden.
 */
#include "combat/guns/gun_breaker.h"

#include <gtest/gtest.h>

#include <memory>

#include "combat/guns/gun_test_support.h"
#include "engine/animation/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"

namespace Grimhollow::Gameplay::Weapons {
namespace {

class GunBreakerTest : public Testing::GunFixture {};

TEST_F(GunBreakerTest, TheBrokenGunTakesItsBrokenPoseNeverReloadsAndItsPiecesFlyOff) {
    Testing::TestGun* gun = MakeGun(GunConfig(3, MagazineTemplate(7), 3));
    auto controller = std::make_shared<Smeltry::AnimatorController>();
    controller->AddState("Idle", 1.0f, true);
    controller->AddState(GunBreaker::BROKEN_IDLE, 1.0f, true);
    controller->Resolve();
    Smeltry::Trellin* model = Smeltry::Trellin::Create("Model", gun->GetTransform());
    auto* animator = model->AddComponent<Smeltry::Animator>();
    animator->SetController(controller);
    auto* breaker = model->AddComponent<GunBreaker>();
    breaker->animator = animator;
    breaker->gun = gun;
    Smeltry::Trellin* slide = Smeltry::Trellin::Create("Slide", model->GetTransform());
    // Off the world origin, so a piece that jumped there when detached would fail the distance
    // check.
    slide->GetTransform()->SetPosition({0.1f, 0.2f, 0.3f});
    auto* piece = slide->AddComponent<Smeltry::BoxCollider>();
    // Starts disabled, so the later check proves that the break enabled it.
    piece->SetEnabled(false);
    breaker->brokenParts.emplace_back(piece);
    Smeltry::Trellin* barrel = Smeltry::Trellin::Create("Barrel", model->GetTransform());
    breaker->hidingObjects.emplace_back(barrel);
    auto* blast =
        Smeltry::Trellin::Create("Blast", model->GetTransform())->AddComponent<Smeltry::ParticleSystem>();
    // Otherwise the effect could be playing before the break and the check would prove nothing.
    blast->playOnAwake = false;
    breaker->explosionEffect = blast;
    RunFrames(2);

    breaker->BreakTargetGun();
    // No frame runs between the break and this group of checks, so they cover only what the flow
    // does before its first wait.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName(GunBreaker::BROKEN_IDLE)) << "at once";
    EXPECT_FALSE(animator->Enabled());
    EXPECT_TRUE(gun->Reloader()->IsLocked());
    EXPECT_FALSE(gun->MagazineScanner()->GetTrellin()->ActiveSelf());
    EXPECT_TRUE(blast->isPlaying());
    EXPECT_FALSE(barrel->ActiveSelf());
    EXPECT_EQ(slide->GetTransform()->Parent(), nullptr);
    EXPECT_NEAR(glm::distance(slide->GetTransform()->Position(), glm::vec3(0.1f, 0.2f, 0.3f)), 0.0f, 1e-5f);
    EXPECT_TRUE(piece->Enabled());
    auto* body = slide->GetComponent<Smeltry::Rigidbody>();
    ASSERT_NE(body, nullptr);

    RunFrames(4);
    EXPECT_FLOAT_EQ(body->mass(), GunBreaker::kPieceMass);
    EXPECT_GT(glm::length(body->angularVelocity()), 0.0f) << "tumbling";
    // The ejection answers true only after calling Show on the reloader, so a hidden reloader
    // below is the work of the lock, not of an empty reserve.
    ASSERT_TRUE(gun->RequestEjectMagazine());
    RunFrames(30);
    EXPECT_FALSE(gun->Reloader()->IsShown()) << "the belt never offers the broken gun a magazine";
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Weapons
