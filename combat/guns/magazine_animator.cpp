/*
 * Moves a magazine's transform between an eject pose and the local origin with two sequences that
 * are built together on first need and replayed after that. The sequences stay generic because
 * what changes from run to run is kept in members: PlayEject stores the detach callback before
 * playing, and the load sequence records its own start pose as its first step. Both use a driver
 * on unscaled time. Their callbacks hold raw pointers to this object and its transform, so
 * destruction aborts them.
 */
#include "combat/guns/magazine_animator.h"

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/sequenced_animation.h"
#include "foundation/utils/math_utils.h"

namespace Grimhollow::Gameplay::Weapons {
namespace {

namespace Build = VORN::Tween::AnimationCollectionExtensions;
using VORN::Tween::Easings::Ease;

}  // namespace

MagazineAnimator::MagazineAnimator() = default;
MagazineAnimator::~MagazineAnimator() = default;

void MagazineAnimator::Describe(Smeltry::TypeBuilder<MagazineAnimator>& t) {
    t.Field("ejectLocalPosition", &MagazineAnimator::ejectLocalPosition);
    t.Field("ejectLocalRotation", &MagazineAnimator::ejectLocalRotation);
    t.Field("ejectDuration", &MagazineAnimator::ejectDuration);
    t.Field("reloadDelay", &MagazineAnimator::reloadDelay);
    t.Field("inPlaceDuration", &MagazineAnimator::inPlaceDuration);
    t.Field("loadDuration", &MagazineAnimator::loadDuration);
}

void MagazineAnimator::Awake() {
    // Build creates both sequences, so testing one pointer is enough. The play methods repeat the
    // test and therefore also work before Awake has run.
    if (loadAnimation == nullptr) Build();
}

void MagazineAnimator::Build() {
    Smeltry::Transform* own = GetTransform();
    ejectAnimation = std::make_shared<VORN::Tween::SequencedAnimation>();
    ejectAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
    Build::Parallel(*ejectAnimation, [&](VORN::Tween::AnimationCollection& out) {
        Build::MoveLocal(out, own, glm::vec3(0.0f), ejectLocalPosition, ejectDuration, Ease::Circ::Out);
        Build::RotateLocal(out, own, glm::vec3(0.0f), ejectLocalRotation, ejectDuration, Ease::Circ::Out);
    });
    // Reads the member when the step fires instead of capturing a callback, so one sequence serves
    // a different detach on each run. An empty callback is skipped.
    Build::Invoke(*ejectAnimation, [this] {
        if (onRigidbodyDetach) onRigidbodyDetach();
    });
    // As the last step, this holds back completion: with the defaults, detach comes at 0.15 s and
    // onComplete at 0.25 s.
    Build::Wait(*ejectAnimation, reloadDelay);

    loadAnimation = std::make_shared<VORN::Tween::SequencedAnimation>();
    loadAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
    // Has to come before the blend below, which starts from these two values. The angles are
    // normalised so that the blend takes the short way: 350 degrees, taken as -10, turns by 10 to
    // reach 0 and not by 350.
    Build::Invoke(*loadAnimation, [this, own] {
        loadStartPosition = own->LocalPosition();
        loadStartAngles =
            VORN::Utils::MathUtils::NormalizeAngle180(Smeltry::Quaternion::EulerAngles(own->LocalRotation()));
    });
    Build::Custom(
        *loadAnimation,
        [this, own](float t) {
            own->SetLocalPosition(Smeltry::Vector3::LerpUnclamped(loadStartPosition, ejectLocalPosition, t));
            own->SetLocalRotation(Smeltry::Quaternion::Euler(
                Smeltry::Vector3::LerpUnclamped(loadStartAngles, ejectLocalRotation, t)));
        },
        0.0f, 1.0f, inPlaceDuration, Ease::Quad::In);
    // Starts at the eject pose, where the blend above ends at t = 1, so the two legs join without
    // a jump.
    Build::Parallel(*loadAnimation, [&](VORN::Tween::AnimationCollection& out) {
        Build::MoveLocal(out, own, ejectLocalPosition, glm::vec3(0.0f), loadDuration, Ease::Expo::In);
        Build::RotateLocal(out, own, ejectLocalRotation, glm::vec3(0.0f), loadDuration, Ease::Expo::In);
    });
}

void MagazineAnimator::PlayLoad(Smeltry::Action onComplete) {
    if (loadAnimation == nullptr) Build();
    loadAnimation->Play(std::move(onComplete));
}

void MagazineAnimator::InstantLoad() {
    Smeltry::Transform* own = GetTransform();
    own->SetLocalPosition(glm::vec3(0.0f));
    // glm's constructor takes w first, so this is the identity rotation, matching the zero angles
    // at the end of the load sequence.
    own->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void MagazineAnimator::PlayEject(Smeltry::Action detach, Smeltry::Action onComplete) {
    if (ejectAnimation == nullptr) Build();
    onRigidbodyDetach = std::move(detach);
    ejectAnimation->Play(std::move(onComplete));
}

void MagazineAnimator::OnDestroy() {
    if (ejectAnimation != nullptr) ejectAnimation->Abort();
    if (loadAnimation != nullptr) loadAnimation->Abort();
}

}  // namespace Grimhollow::Gameplay::Weapons
