/*
 * Raises a floating object into place, lets it spin and bob, and takes it away at the first hit
 * after the rise. Awake builds both animations from the resting pose; Init plays the rise, whose
 * completion opens the target to hits and starts the idle motion. A hit then goes through
 * DisableTarget, which closes the target again, before listeners are told. The isShootable flag
 * ties these steps together, and Awake must have run before Init can raise anything.
 */
#include "range/targets/shooting_range_tactical_retreat_target.h"

#include "engine/reflect/type_registry.h"
#include "engine/render/particle_system.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/paralleled_animation.h"

namespace Grimhollow::ShootingRange {
namespace {

namespace RetreatBuild = VORN::Tween::AnimationCollectionExtensions;
using VORN::Tween::Easings::Ease;

}  // namespace

void ShootingRangeTacticalRetreatTarget::Describe(
    Smeltry::TypeBuilder<ShootingRangeTacticalRetreatTarget>& t) {
    t.Field("onHitParticleSystem", &ShootingRangeTacticalRetreatTarget::onHitParticleSystem);
    t.Field("tacticalRetreatObject", &ShootingRangeTacticalRetreatTarget::tacticalRetreatObject);
    // Scene calls find Init by this string, so renaming it here breaks the content that names it.
    t.Method("Init", &ShootingRangeTacticalRetreatTarget::Init);
}

ShootingRangeTacticalRetreatTarget::ShootingRangeTacticalRetreatTarget() = default;
ShootingRangeTacticalRetreatTarget::~ShootingRangeTacticalRetreatTarget() = default;

void ShootingRangeTacticalRetreatTarget::Awake() {
    Smeltry::Trellin* object = tacticalRetreatObject.Get();
    Smeltry::Transform* moved = object != nullptr ? object->GetTransform() : GetTransform();
    // The pose is read once, here: the rise ends at p and the idle bob starts from it, so a later
    // move of the object is not followed. With p.y at 3 the rise starts at 1, and the far end of
    // the bob is at 2.
    const glm::vec3 p = moved->Position();
    const glm::vec3 s = moved->LocalScale();
    floatUpAnimation = std::make_shared<VORN::Tween::ParalleledAnimation>();
    RetreatBuild::Move(*floatUpAnimation, moved, p - glm::vec3(0.0f, 2.0f, 0.0f), p, FLOAT_UP_TIME,
                       Ease::Back::Out);
    // 720 degrees are two whole turns, so the rise ends at the facing where the idle spin starts,
    // with no jump between them.
    RetreatBuild::Rotate(*floatUpAnimation, moved, glm::vec3(0.0f), glm::vec3(0.0f, 720.0f, 0.0f),
                         FLOAT_UP_TIME, Ease::Circ::Out);
    RetreatBuild::Scale(*floatUpAnimation, moved, glm::vec3(0.0f), s, FLOAT_UP_TIME, Ease::Back::Out);
    idleFloatAnimation = std::make_shared<VORN::Tween::ParalleledAnimation>();
    RetreatBuild::Rotate(*idleFloatAnimation, moved, glm::vec3(0.0f), glm::vec3(0.0f, 360.0f, 0.0f),
                         ROTATION_TIME);
    RetreatBuild::Move(*idleFloatAnimation, moved, p, p - glm::vec3(0.0f, 1.0f, 0.0f), ROTATION_TIME,
                       Ease::PingPong::Sine);
}

void ShootingRangeTacticalRetreatTarget::AbortAnimations() {
    if (floatUpAnimation != nullptr) floatUpAnimation->Abort();
    if (idleFloatAnimation != nullptr) idleFloatAnimation->Abort();
}

void ShootingRangeTacticalRetreatTarget::OnDestroy() {
    AbortAnimations();
}

void ShootingRangeTacticalRetreatTarget::Init() {
    isShootable = false;
    if (Smeltry::ParticleSystem* burst = onHitParticleSystem.Get())
        burst->Stop(true, Smeltry::ParticleSystemStopBehavior::StopEmittingAndClear);
    if (Smeltry::Trellin* object = tacticalRetreatObject.Get()) {
        object->SetActive(true);
        object->GetTransform()->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    if (floatUpAnimation == nullptr) return;
    floatUpAnimation->Play([this] {
        isShootable = true;
        idleFloatAnimation->Play(-1);
    });
}

void ShootingRangeTacticalRetreatTarget::HandleBulletHit(Gameplay::Weapons::Bullet*,
                                                         const Smeltry::RaycastHit&) {
    if (!isShootable) return;
    Smeltry::ParticleSystem* burst = onHitParticleSystem.Get();
    Smeltry::Trellin* object = tacticalRetreatObject.Get();
    if (burst != nullptr && object != nullptr) {
        burst->GetTransform()->SetPosition(object->GetTransform()->Position());
        burst->Play();
    }
    // The target is shut before the event goes out, so a listener may call Init at once without
    // the new rise being undone here.
    DisableTarget();
    OnBulletHit.Invoke();
}

void ShootingRangeTacticalRetreatTarget::DisableTarget() {
    isShootable = false;
    AbortAnimations();
    if (Smeltry::Trellin* object = tacticalRetreatObject.Get()) object->SetActive(false);
}

}  // namespace Grimhollow::ShootingRange
