/*
 * Runs the blood effect against a real gun rig and a real feedback service, calling the target's
 * handler directly instead of letting rounds fly into it. SetUp gives the pistol a blood template,
 * registers the services and injects them into the target. Each test then makes rounds with Round,
 * hands them over with a hit made by At, and counts the effects on show with Bursts.
 */
#include "combat/weapons/bullet_target_impact_particle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "combat/guns/gun.h"
#include "combat/guns/gun_rig_test_support.h"
#include "combat/weapons/bullet.h"
#include "combat/weapons/bullet_helper.h"
#include "combat/weapons/impact_feedback_service.h"
#include "core/config/gun_config.h"
#include "core/save/save_game_data.h"
#include "engine/math/quaternion.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/particle_system.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "foundation/di/dependency_container.h"
#include "foundation/reflection/reflection_utils.h"
#include "mission/player/gameplay_player_rig.h"
#include "mission/session/gameplay_player_access_service.h"

namespace Grimhollow::Gameplay::Weapons {
namespace {

// The real rig's pistol given a blood effect, the session's impact pool made from the rig's guns,
// and a target that takes the pistol's rounds.
class BulletTargetImpactParticleTest : public Testing::GunRigFixture {
  protected:
    void SetUp() override {
        GunRigFixture::SetUp();
        pistol = behaviour->PrimaryGun();
        ASSERT_NE(pistol, nullptr);
        blood = Smeltry::Trellin::Create("BloodHit");
        blood->AddComponent<Smeltry::ParticleSystem>();
        blood->SetActive(false);
        // The template goes into the gun's config before the feedback service is made, so a pool
        // built from the guns' configs finds it there.
        Tarsk::Utils::Reflection::ReflectionUtils::SetField(
            const_cast<Config::GunConfig*>(pistol->GunConfig()), "bloodHitFeedbackPrefab",
            Smeltry::Ref<Smeltry::Trellin>(blood));
        access = std::make_unique<GameplayPlayerAccessService>(
            behaviour->GetTrellin()->GetComponent<GameplayPlayerRig>());
        feedback = std::make_unique<ImpactFeedbackService>();
        container->Add(access.get());
        container->Add(feedback.get());
        // Both services are registered before injection starts, so either can be given the other.
        container->SelfInject();
        target = Smeltry::Trellin::Create("Target")->AddComponent<BulletTargetImpactParticle>();
        // The target is not in the container and needs its own injection. Without it the feedback
        // handle would be null and no hit would bleed.
        container->InjectTo(target);
    }
    void TearDown() override {
        // The container was given plain pointers to the services, so it is destroyed before they
        // are, and the rig they work with goes last.
        container->Destroy();
        container.reset();
        feedback.reset();
        access.reset();
        GunRigFixture::TearDown();
    }

    // A round of the pistol flying along `direction`, parked at once.
    Bullet* Round(std::uint32_t detonationId, const glm::vec3& direction = {0.0f, 0.0f, 1.0f}) {
        Smeltry::Trellin* round = Smeltry::Trellin::Create("Bullet");
        // This rotation is the only place where the direction enters the round; the burst is later
        // expected to face the same way.
        round->GetTransform()->SetRotation(Smeltry::Quaternion::LookRotation(direction));
        auto* bullet = round->AddComponent<Bullet>();
        bullet->Launch(pistol, detonationId, 0.0f, {});
        round->SetActive(false);
        return bullet;
    }
    static Smeltry::RaycastHit At(const glm::vec3& point) {
        Smeltry::RaycastHit hit;
        hit.point = point;
        return hit;
    }
    // The blood effects handed out and still showing.
    std::vector<Smeltry::Transform*> Bursts() const {
        std::vector<Smeltry::Transform*> shown;
        for (auto* effect : Smeltry::FindObjectsOfType<Smeltry::ParticleSystem>()) {
            const Smeltry::Trellin* object = effect->GetTrellin();
            // A name that starts with the template's name marks a copy of it. The rfind from
            // position 0 tests just the start, so other particle systems of the rig are left out.
            if (object != blood && object->Name().rfind(blood->Name(), 0) == 0)
                shown.push_back(effect->GetTransform());
        }
        return shown;
    }

    Gun* pistol = nullptr;
    Smeltry::Trellin* blood = nullptr;
    std::unique_ptr<GameplayPlayerAccessService> access;
    std::unique_ptr<ImpactFeedbackService> feedback;
    std::unique_ptr<Sockwell::DependencyContainer> container =
        std::make_unique<Sockwell::DependencyContainer>();
    BulletTargetImpactParticle* target = nullptr;
};

TEST_F(BulletTargetImpactParticleTest, OneBurstAShotWhereTheRoundStruckFacingItsFlight) {
    // Taken from the global counter, so it differs from the ids handed out before it, whichever
    // tests ran earlier.
    const std::uint32_t shell = BulletHelper::NextDetonateID();
    // A diagonal, about (0.71, 0, 0.71), tells a turned burst from one left facing +Z, whose dot
    // product with it would be about 0.71 instead of 1.
    const glm::vec3 sideways = glm::normalize(glm::vec3(1.0f, 0.0f, 1.0f));
    for (int pellet = 0; pellet < 8; ++pellet) target->HandleBulletHit(Round(shell, sideways), At({1, 2, 3}));
    std::vector<Smeltry::Transform*> bursts = Bursts();
    ASSERT_EQ(bursts.size(), 1u) << "eight pellets of one shell bleed once";
    EXPECT_EQ(bursts[0]->Position(), glm::vec3(1, 2, 3));
    EXPECT_NEAR(glm::dot(bursts[0]->Forward(), sideways), 1.0f, 1e-4f) << "it sprays along the shot";

    target->HandleBulletHit(Round(BulletHelper::NextDetonateID()), At({0, 1, 0}));
    EXPECT_EQ(Bursts().size(), 2u) << "the next shot bleeds again";

    // A pooled round comes back under a new id: its next shot at the same target bleeds too.
    Bullet* pooled = Round(BulletHelper::NextDetonateID());
    target->HandleBulletHit(pooled, At({0, 1, 0}));
    // The same Bullet object with a new detonation id: the target must compare ids, not pointers.
    // The counts run 1 for the shell, 2 after the single round, then 4 after the pooled round's
    // two shots.
    pooled->Launch(pistol, BulletHelper::NextDetonateID(), 0.0f, {});
    target->HandleBulletHit(pooled, At({0, 1, 0}));
    EXPECT_EQ(Bursts().size(), 4u);
}

TEST_F(BulletTargetImpactParticleTest, NothingBleedsWithBloodOffInTheOptions) {
    // Both rounds below use this one id, so the second bleeds only if the first was not
    // remembered.
    const std::uint32_t shell = BulletHelper::NextDetonateID();
    Save::SaveGameData::Instance()->OptionsData().SetBloodEnabled(false);
    target->HandleBulletHit(Round(shell), At({0, 1, 0}));
    EXPECT_TRUE(Bursts().empty());

    // A pellet that found blood off is not remembered: turned back on, the same shell's next one bleeds.
    Save::SaveGameData::Instance()->OptionsData().SetBloodEnabled(true);
    target->HandleBulletHit(Round(shell), At({0, 1, 0}));
    EXPECT_EQ(Bursts().size(), 1u);
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Weapons
