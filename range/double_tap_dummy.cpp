/*
 * Tracks one attempt at a time in two fields, the id of the expected bullet and the time left for
 * it; an id of 0 means no attempt is open. A head hit either completes the pair or opens an
 * attempt for the following id, and Update counts the time down and closes the attempt.
 * HandleGunFired follows the expected round once it is fired, and a round that stops flying
 * without completing the pair runs the timer out early.
 */
#include "range/double_tap_dummy.h"

#include <algorithm>

#include "combat/weapons/ammo.h"
#include "combat/weapons/bullet.h"
#include "combat/weapons/bullet_target.h"
#include "core/config/cool_shot_config.h"
#include "engine/math/quaternion.h"
#include "engine/physics/raycast_hit.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/transform.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/sequenced_animation.h"
#include "mission/player/abstract_player_gun_behaviour.h"
#include "mission/session/i_player_gun_behaviour_access_service.h"
#include "mission/session/time_service.h"
#include "scoring/coolshots/cool_shot_service.h"

namespace Grimhollow::ShootingRange {
namespace {

namespace NodBuild = VORN::Tween::AnimationCollectionExtensions;
using VORN::Tween::Easings::Ease;
constexpr float kDefaultDoubleTapWindow = 0.9f;

}  // namespace

void DoubleTapDummy::Describe(Smeltry::TypeBuilder<DoubleTapDummy>& t) {
    t.Field("hitVfx", &DoubleTapDummy::hitVfx);
    t.Field("headRenderer", &DoubleTapDummy::headRenderer);
    t.Field("headTarget", &DoubleTapDummy::headTarget);
    t.Field("cssSuccessAnimationTransform", &DoubleTapDummy::cssSuccessAnimationTransform);
    t.Inject("gunBehaviourAccess", &DoubleTapDummy::gunBehaviourAccess);
    t.Inject("coolShotService", &DoubleTapDummy::coolShotService);
}

DoubleTapDummy::DoubleTapDummy() = default;
DoubleTapDummy::~DoubleTapDummy() = default;

void DoubleTapDummy::Awake() {
    if (Smeltry::Transform* nodding = cssSuccessAnimationTransform.Get()) {
        // The nod is built once around the rotation found here: x goes to 25 below its start in
        // 0.15 s, then springs back over 0.6 s. Without a transform successAnimation stays null,
        // which is why its users check it.
        const glm::vec3 e = Smeltry::Quaternion::EulerAngles(nodding->LocalRotation());
        successAnimation = std::make_shared<VORN::Tween::SequencedAnimation>();
        NodBuild::RotateLocal(*successAnimation, nodding, e, e - glm::vec3(25.0f, 0.0f, 0.0f), 0.15f,
                              Ease::Quad::Out);
        NodBuild::RotateLocal(*successAnimation, nodding, e - glm::vec3(25.0f, 0.0f, 0.0f), e, 0.6f,
                              Ease::Elastic::Out);
    }
    if (Gameplay::Weapons::BulletTarget* head = headTarget.Get()) head->AddReceiver(this);
}

void DoubleTapDummy::OnDestroy() {
    // Guns and rounds can outlive the dummy, so their subscriptions are dropped along with the
    // running nod.
    if (successAnimation != nullptr) successAnimation->Abort();
    firedSubscriptions.Clear();
    roundSubscriptions.Clear();
}

void DoubleTapDummy::HandleDependencyInjectionComplete() {
    // Clearing first keeps a repeated injection from subscribing twice. With no gun behaviour
    // nothing is subscribed: double taps still count by id and time, and only the early end for a
    // missed round is lost.
    firedSubscriptions.Clear();
    Gameplay::IPlayerGunBehaviourAccessService* access = gunBehaviourAccess.Get();
    if (Gameplay::AbstractPlayerGunBehaviour* guns = access != nullptr ? access->GunBehaviour() : nullptr)
        firedSubscriptions.Add(guns->OnAnyGunFired.Subscribe(this, &DoubleTapDummy::HandleGunFired));
}

// Falls back to 0.9 s when the service or its config is absent. Update divides by this value, so a
// configured window has to be above zero.
float DoubleTapDummy::TimeWindow() const {
    const Gameplay::CoolShots::CoolShotService* coolShots = coolShotService.Get();
    const Config::CoolShotConfig* config = coolShots != nullptr ? coolShots->Config() : nullptr;
    return config != nullptr ? config->DoubleTapConfig().TimeWindow() : kDefaultDoubleTapWindow;
}

void DoubleTapDummy::HandleBulletHit(Gameplay::Weapons::Bullet* bullet, const Smeltry::RaycastHit& hit) {
    HandleHeadHit(bullet != nullptr ? bullet->ID() : 0u, hit);
}

void DoubleTapDummy::HandleHeadHit(std::uint32_t bulletId, const Smeltry::RaycastHit& hit) {
    // The effect comes before the enabled check, so a disabled dummy still shows its hits.
    if (Smeltry::ParticleSystem* vfx = hitVfx.Get()) {
        vfx->GetTransform()->SetPositionAndRotation(hit.point,
                                                    Smeltry::Quaternion::LookRotation(-hit.normal));
        vfx->Play();
    }
    if (!isDoubleTapEnabled) return;
    // After a hit by bullet 41 the expected id is 42: 42 succeeds, while 43 opens a new attempt
    // that expects 44. Success zeroes the timer and leaves the id, so the next Update takes the
    // glow to zero and then closes the attempt.
    if (doubleTapBulletId != 0 && doubleTapBulletId == bulletId) {
        doubleTapTimeWindowTimer = 0.0f;
        if (successAnimation != nullptr) successAnimation->Play();
        if (Gameplay::CoolShots::CoolShotService* coolShots = coolShotService.Get())
            coolShots->StartTutorialDoubleTapCss(hit.point);
        OnDoubleTapSucceeded.Invoke();
        return;
    }
    doubleTapBulletId = bulletId + 1;
    doubleTapTimeWindowTimer = TimeWindow();
}

void DoubleTapDummy::HandleGunFired(Gameplay::Weapons::Ammo* ammo) {
    if (ammo == nullptr || doubleTapBulletId == 0 || ammo->GetBulletId() != doubleTapBulletId) return;
    // Only one round is followed at a time, so an earlier subscription goes first.
    roundSubscriptions.Clear();
    roundSubscriptions.Add(ammo->OnStopFlying.Subscribe(this, &DoubleTapDummy::HandleRoundStopped));
}

// The id is compared again because another head hit may have moved the expectation to a different
// bullet while this round was in the air.
void DoubleTapDummy::HandleRoundStopped(Gameplay::Weapons::Ammo* ammo, bool) {
    roundSubscriptions.Clear();
    // The expected bullet is spent; had it struck the head, that hit was handled before now.
    if (ammo != nullptr && ammo->GetBulletId() == doubleTapBulletId) doubleTapTimeWindowTimer = 0.0f;
}

void DoubleTapDummy::Update() {
    if (doubleTapBulletId == 0) return;
    // Worked through with 0.125 s frames and a 0.9 s window: after four frames 0.4 s is left and
    // the glow is about 0.44; after eight the timer is below zero, the glow is clamped to 0 and
    // the attempt closes. The glow is written before the id is cleared, since later frames return
    // at the top and would leave it lit.
    doubleTapTimeWindowTimer -= Gameplay::TimeService::PlayerDeltaTime();
    if (Smeltry::Renderer* head = headRenderer.Get()) {
        static const int rimPower = Smeltry::Shader::PropertyToID("_RimPower");
        head->material().SetFloat(rimPower, std::clamp(doubleTapTimeWindowTimer / TimeWindow(), 0.0f, 1.0f));
    }
    if (doubleTapTimeWindowTimer <= 0.0f) doubleTapBulletId = 0;
}

}  // namespace Grimhollow::ShootingRange
