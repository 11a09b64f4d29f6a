/*
 * Drives the shooting targets by handing made-up hits straight to HandleBulletHit, then checks
 * what can be seen from outside: active models, particles, recorded sounds, events, cool shots and
 * velocity. ShootingTargetFixture supplies the session, the sound bank and one launched bullet,
 * which the target tests share between their shots. Each test builds its own target under an
 * inactive object and switches it on once its references are set. The last test needs no bullet
 * and covers the destroy sound and the surface material instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat/guns/round_gun_test_support.h"
#include "combat/targets/basic_shooting_target.h"
#include "combat/targets/collider_material_provider.h"
#include "combat/targets/css_trigger_shooting_target.h"
#include "combat/targets/play_sound_event_on_destroy.h"
#include "combat/weapons/bullet.h"
#include "core/config/gun_config.h"
#include "engine/data/json_utility.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "ingame_ui/hud/css_text.h"
#include "mission/actions/scene_exit_test_support.h"
#include "mission/session/session_test_support.h"
#include "mission/world/world_test_support.h"
#include "scoring/coolshots/cool_shot_recorder_test_support.h"
#include "scoring/coolshots/cool_shot_service.h"
#include "story/tutorial/hint_arrow_animator.h"

namespace Grimhollow::Gameplay::Targets {
namespace {

using Testing::SoundId;

// A mission session (for the cool shots), the world's sound bank and a bullet to shoot with.
// On the core scene, so the session's services read the game's content.
class ShootingTargetFixture : public Testing::SceneExitFixture {
  protected:
    // The bank is loaded before the session is made, because the session posts sounds as it
    // starts. The gun needs its config and the bullet needs its gun, which fixes the order of the
    // rest.
    void SetUp() override {
        SceneExitFixture::SetUp();
        ASSERT_TRUE(Smeltry::AudioEngine::LoadBank(Testing::kMissionWorldBank));
        MakeSession(GameMode::Mission);
        // The push a bullet gives comes from its gun's level.
        Weapons::Testing::RegisterRoundGunTypes();
        gunConfig = std::make_unique<Config::GunConfig>();
        // This 6 is the impulse that the test with a body later divides by the target's mass.
        Smeltry::JsonUtility::FromJsonOverwrite(R"({"impactForce": 6})", *gunConfig);
        auto* gun = Smeltry::Trellin::Create("Gun")->AddComponent<Weapons::Testing::RoundGun>();
        gun->Init(nullptr, gunConfig.get());
        Smeltry::Trellin* round = Smeltry::Trellin::Create("Bullet");
        bullet = round->AddComponent<Weapons::Bullet>();
        bullet->Launch(gun, 1, 0.0f, {});
        // The tests pass the bullet to the target themselves, so it only has to carry its launch
        // data and need not stay active in the scene.
        round->SetActive(false);
    }
    void TearDown() override {
        gunConfig.reset();
        SceneExitFixture::TearDown();
    }

    // Fills in just the point and the normal, the two parts of a hit that the targets and
    // PlayHitVfx read.
    static Smeltry::RaycastHit HitAt(const glm::vec3& point, const glm::vec3& normal) {
        Smeltry::RaycastHit hit;
        hit.point = point;
        hit.normal = normal;
        return hit;
    }
    static Smeltry::ParticleSystem* MakeVfx(Smeltry::Trellin* parent) {
        auto* vfx = Smeltry::Trellin::Create("HitVfx", parent->GetTransform())
                        ->AddComponent<Smeltry::ParticleSystem>();
        // With this off, particles that are found playing were started by a hit and not by the
        // object being switched on.
        vfx->playOnAwake = false;
        vfx->loop = false;
        return vfx;
    }

    Smeltry::Ref<Weapons::Bullet> bullet;
    // The gun receives a raw pointer to this, so the fixture keeps ownership and the config lasts
    // through the test body.
    std::unique_ptr<Config::GunConfig> gunConfig;
};

class BasicShootingTargetTest : public ShootingTargetFixture {
  protected:
    // Builds a fully wired target under a parent of its own, so that a test can tell whether the
    // break detached it. Without withBody, targetRigidbody stays null and Break leaves the target
    // where it is.
    BasicShootingTarget* MakeTarget(int hitsRequired, bool withBody) {
        holder = Smeltry::Trellin::Create("Range");
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Target", holder->GetTransform());
        // Kept inactive until the end of the method, so the object is switched on with its
        // references already in place.
        object->SetActive(false);
        auto* target = object->AddComponent<BasicShootingTarget>();
        target->hitsRequired = hitsRequired;
        target->hitVfx = MakeVfx(object);
        target->beforeHit = Smeltry::Trellin::Create("Intact", object->GetTransform());
        target->afterHit = Smeltry::Trellin::Create("Broken", object->GetTransform());
        // The starting state must be intact shown and broken hidden, or the checks after hits 1
        // and 2 would fail.
        target->afterHit->SetActive(false);
        auto* collider = object->AddComponent<Smeltry::SphereCollider>();
        target->hitCollider = collider;
        if (withBody) {
            auto* body = object->AddComponent<Smeltry::Rigidbody>();
            // Gravity would add a downward speed during the simulated step, and the velocity check
            // allows an error of only 1e-4.
            body->SetUseGravity(false);
            body->SetMass(2.0f);
            target->targetRigidbody = body;
        }
        Smeltry::Trellin* arrowObject = Smeltry::Trellin::Create("Arrow", object->GetTransform());
        arrowObject->SetActive(false);
        target->hintArrow = arrowObject->AddComponent<::Grimhollow::Tutorial::HintArrowAnimator>();
        target->breakSfx = SoundId("PLAY_SFX_TARGET_BREAK");
        object->SetActive(true);
        return target;
    }
    Smeltry::Ref<Smeltry::Trellin> holder;
};

// Fires five bullets at a target that needs three, so the loop covers hits before, at and after
// the break.
TEST_F(BasicShootingTargetTest, ShowsEveryCountedHitBreaksOnTheLastOneNeededAndIgnoresTheRest) {
    BasicShootingTarget* target = MakeTarget(3, false);
    int destroyed = 0;
    auto heard = target->OnDestroyed.Add([&] { ++destroyed; });
    target->ShowHintArrow();
    ASSERT_TRUE(target->hintArrow->IsPlaying());
    Smeltry::ParticleSystem* vfx = target->hitVfx.Get();
    for (int hit = 1; hit <= 5; ++hit) {
        // Clears the particles of the previous hit, so isPlaying answers for this hit alone.
        // Otherwise hit 4 could seem to play what hit 3 had started.
        vfx->Stop(true, Smeltry::ParticleSystemStopBehavior::StopEmittingAndClear);
        // The point moves with each hit, 0.1, 0.2, then 0.3 along X, so a vfx left at an earlier
        // point would be noticed.
        const glm::vec3 point(0.1f * static_cast<float>(hit), 1.0f, 0.0f);
        target->HandleBulletHit(bullet.Get(), HitAt(point, {0.0f, 0.0f, -1.0f}));
        EXPECT_EQ(vfx->isPlaying(), hit <= 3) << "hit " << hit;
        if (hit <= 3) {
            EXPECT_EQ(vfx->GetTransform()->Position(), point);
            // The hit normal is (0, 0, -1) and PlayHitVfx looks along its negation, which gives a
            // forward of (0, 0, 1).
            EXPECT_NEAR(glm::distance(vfx->GetTransform()->Forward(), glm::vec3(0.0f, 0.0f, 1.0f)), 0.0f,
                        1e-5f)
                << "faces against the hit normal";
        }
        EXPECT_EQ(target->beforeHit->ActiveSelf(), hit < 3) << "hit " << hit;
        EXPECT_EQ(target->afterHit->ActiveSelf(), hit >= 3) << "hit " << hit;
        EXPECT_EQ(destroyed, hit >= 3 ? 1 : 0) << "hit " << hit;
    }
    EXPECT_FALSE(target->hintArrow->IsPlaying()) << "the break stops the arrow";
    // Comparing with a list of one entry also proves that five hits posted the sound just once.
    EXPECT_EQ(PostedOn(target->GetTrellin()), std::vector<std::uint32_t>{SoundId("PLAY_SFX_TARGET_BREAK")});
    EXPECT_EQ(target->GetTransform()->Parent(), holder->GetTransform()) << "no body: it breaks in place";

    // totalHits stands at 5 by now, since ignored hits are counted too, so IsBroken holds as 5 >=
    // 3.
    target->ShowHintArrow();
    EXPECT_FALSE(target->hintArrow->IsPlaying()) << "a broken target gets no arrow";
    target->SetCollision(false);
    EXPECT_FALSE(target->hitCollider->Enabled());
}

// One hit is enough here, so the same call counts it, breaks the target, detaches it and pushes
// it.
TEST_F(BasicShootingTargetTest, ABrokenTargetWithABodyIsDetachedAndFliesOffAgainstTheHitNormal) {
    BasicShootingTarget* target = MakeTarget(1, true);
    target->HandleBulletHit(bullet.Get(), HitAt({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}));
    EXPECT_EQ(target->GetTransform()->Parent(), nullptr);
    // Steps the physics once so that the impulse shows in the body's velocity: 6 / 2 = 3, along +Z
    // because the normal points to -Z.
    Smeltry::Physics::Simulate(0.125f);
    // An impulse of 6 on 2 kg.
    EXPECT_NEAR(glm::distance(target->targetRigidbody->velocity(), glm::vec3(0.0f, 0.0f, 3.0f)), 0.0f, 1e-4f);
}

class CssTriggerShootingTargetTest : public ShootingTargetFixture {};

// Shoots the standee twice and expects the results of one shot: one sound, one cool shot and the
// head gone.
TEST_F(CssTriggerShootingTargetTest, AStandeeActsOnItsFirstBulletOnlyWithAVengeanceCoolShotAtItsText) {
    Smeltry::Trellin* object = Smeltry::Trellin::Create("Standee");
    object->SetActive(false);
    auto* standee = object->AddComponent<CssTriggerShootingTarget>();
    standee->hitVfx = MakeVfx(object);
    standee->headObject = Smeltry::Trellin::Create("Head", object->GetTransform());
    standee->breakSfx = SoundId("PLAY_SFX_STANDEE_BREAK");
    Smeltry::Trellin* textObject = Smeltry::Trellin::Create("CssText");
    textObject->GetTransform()->SetPositionAndRotation({2.0f, 1.5f, 0.0f},
                                                       Smeltry::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    standee->cssText = textObject->AddComponent<UI::Gameplay::CssText>();
    standee->cssTextoffset = {0.0f, 0.0f, 1.0f};
    object->SetActive(true);
    // The standee is built by hand and its coolShotService is private, so injection is what fills
    // it. With a null service the text would still animate, but no cool shot would be recorded.
    session->DependencyContainer().InjectTo(standee);
    // Set up before the shots, so that it is listening when the first one triggers the cool shot.
    CoolShots::Testing::CoolShotRecorder coolShots(*Service<CoolShots::CoolShotService>());

    for (int shot = 0; shot < 2; ++shot)
        standee->HandleBulletHit(bullet.Get(), HitAt({0.0f, 1.6f, 0.0f}, {0.0f, 0.0f, -1.0f}));

    EXPECT_TRUE(standee->HasBeenHit());
    EXPECT_FALSE(standee->headObject->ActiveSelf());
    EXPECT_TRUE(standee->hitVfx->isPlaying());
    EXPECT_EQ(PostedOn(object), std::vector<std::uint32_t>{SoundId("PLAY_SFX_STANDEE_BREAK")});
    ASSERT_EQ(coolShots.started.size(), 1u);
    // The Style type comes out of TriggerStandeeCss, while Vengeance, checked below, is what the
    // standee passes to the text's animation.
    EXPECT_EQ(coolShots.started[0].CssType, Config::CoolShotType::Style);
    // The offset turned with the text: its forward is +X.
    EXPECT_NEAR(glm::distance(coolShots.started[0].Position, glm::vec3(3.0f, 1.5f, 0.0f)), 0.0f, 1e-5f);
    EXPECT_EQ(standee->cssText->PreviousCss, Config::CoolShotAbility::Vengeance);
    // Pins the number behind the name, so renumbering the enum fails here.
    EXPECT_EQ(static_cast<int>(Config::CoolShotAbility::Vengeance), 512);
}

class PlaySoundEventOnDestroyTest : public ShootingTargetFixture {};

// Checks two unrelated components on one crate: the surface a material provider reports, and the
// sound posted when the crate is destroyed.
TEST_F(PlaySoundEventOnDestroyTest,
       AnObjectWithADestroySoundPlaysItAsItGoesAndAMaterialProviderNamesItsSurface) {
    Smeltry::Trellin* crate = Smeltry::Trellin::Create("Crate");
    crate->AddComponent<Audio::PlaySoundEventOnDestroy>()->destroyEvent = SoundId("PLAY_SFX_CRATE_DESTROYED");
    auto* material = crate->AddComponent<ColliderMaterialProvider>();
    EXPECT_EQ(material->SurfaceMaterial(), ColliderSurfaceMaterial::Default);
    material->SetMaterial(ColliderSurfaceMaterial::Wood);
    EXPECT_EQ(material->SurfaceMaterial(), ColliderSurfaceMaterial::Wood);
    // Taken while the crate still exists, because the recorded post is matched to it by id after
    // it has gone.
    const Smeltry::InstanceId crateId = crate->GetInstanceID();
    Smeltry::AudioEngine::ClearRecord();  // what the session posted as it started
    Smeltry::Object::Destroy(crate);
    EXPECT_TRUE(PostedOn(nullptr).empty());
    // Destroy does not post the sound at once; the crate's OnDestroy runs within this frame, so
    // the record is read only afterwards.
    RunFrames(1);
    const auto posted = Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::Posted);
    // Stops the test when the count is wrong, since the next lines index the first entry.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].id, SoundId("PLAY_SFX_CRATE_DESTROYED"));
    EXPECT_EQ(posted[0].objectId, crateId);
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Targets
