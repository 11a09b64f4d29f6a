/*
 * Prepares one timed movement per shell and later starts the needed ones together. BakeAnimation
 * has to run before PlayInsertAmmo, because the waits that make the shells enter in turn are built
 * into each sequence and depend on the shell's place in the list. The per-shell callback is shared
 * by all the sequences and read when a shell goes in, so each play can supply its own.
 */
#include "combat/guns/magazine_ammo_animator.h"

#include <algorithm>

#include "combat/weapons/ammo.h"
#include "engine/object/debug.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/sequenced_animation.h"

namespace Grimhollow::Gameplay::Weapons {
namespace {

namespace Build = VORN::Tween::AnimationCollectionExtensions;
using VORN::Tween::AnimationCollection;
using VORN::Tween::Easings::Ease;

}  // namespace

MagazineAmmoAnimator::MagazineAmmoAnimator() = default;
MagazineAmmoAnimator::~MagazineAmmoAnimator() = default;

void MagazineAmmoAnimator::Describe(Smeltry::TypeBuilder<MagazineAmmoAnimator>& t) {
    t.Field("insertDuration", &MagazineAmmoAnimator::insertDuration);
    t.Field("insertIntervalDelay", &MagazineAmmoAnimator::insertIntervalDelay);
    t.Field("ammoDistance", &MagazineAmmoAnimator::ammoDistance);
}

void MagazineAmmoAnimator::BakeAnimation(const std::vector<Smeltry::Ref<Ammo>>& ammoList) {
    if (!animations.empty()) {
        Smeltry::Debug::LogError(kRebakeMessage, this);
        // Old sequences are stopped before they are dropped, or they could go on moving the same
        // shells.
        for (const auto& animation : animations) animation->Abort();
        animations.clear();
    }
    for (std::size_t i = 0; i < ammoList.size(); ++i) {
        Ammo* ammo = ammoList[i].Get();
        Smeltry::Transform* shell = ammo != nullptr ? ammo->GetTransform() : nullptr;
        auto sequence = std::make_shared<VORN::Tween::SequencedAnimation>();
        // Runs on unscaled time, so slowing the game does not slow the reload.
        sequence->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
        if (shell != nullptr) {
            // Shell i climbs i places before it goes in, and shell 0 goes in at once. With the
            // default distance, shell 2 moves from y -0.06 to -0.03, waits, then moves to 0.
            for (std::size_t a = i; a >= 1; --a) {
                const float step = static_cast<float>(a);
                Build::MoveLocal(*sequence, shell, ammoDistance * step, ammoDistance * (step - 1.0f),
                                 insertDuration, Ease::Back::InOut);
                // The wait covers the insertion of the shell ahead plus a gap that grows with the
                // step. With the defaults, shell 1 moves for 0.3 s and waits 0.32 s, so it starts
                // going in at 0.62 s, after shell 0 has finished at 0.3 s.
                Build::Wait(*sequence, insertDuration + insertIntervalDelay * step);
            }
            // The two path parts take 0.4 and 0.6 of the duration, so the path and the tilt end
            // together.
            Build::Parallel(*sequence, [&](AnimationCollection& together) {
                Build::Sequence(together, [&](AnimationCollection& path) {
                    Build::MoveLocal(path, shell, glm::vec3(0.0f), {0.0f, 0.035f, 0.01f},
                                     0.4f * insertDuration, Ease::Cubic::Out);
                    Build::MoveLocal(path, shell, {0.0f, 0.035f, 0.01f}, {0.0f, 0.035f, 0.1f},
                                     0.6f * insertDuration, Ease::Cubic::In);
                });
                Build::RotateLocal(together, shell, glm::vec3(0.0f), {-35.0f, 0.0f, 0.0f}, insertDuration,
                                   Ease::PingPong::Parabola);
            });
        }
        // Added even for a missing round, so that animation i still belongs to entry i of the
        // list.
        Build::Invoke(*sequence, [this] {
            if (shellInsertCallback) shellInsertCallback();
        });
        animations.push_back(std::move(sequence));
    }
}

void MagazineAmmoAnimator::PlayInsertAmmo(int ammoCount, Smeltry::Action onComplete,
                                          Smeltry::Action onEachShellInserted) {
    if (ammoCount <= 0) {
        Smeltry::Debug::LogError(kTooFewMessage, this);
        // The caller still hears that it is over, so a reload waiting for this does not hang.
        if (onComplete) onComplete();
        return;
    }
    shellInsertCallback = std::move(onEachShellInserted);
    const std::size_t n = std::min(static_cast<std::size_t>(ammoCount), animations.size());
    for (std::size_t i = 0; i < n; ++i) {
        // The last shell has the most steps and so ends last, which is why it carries the
        // completion. Asking for 5 with 3 baked plays 3 and completes with the third.
        if (i + 1 == n) {
            animations[i]->Play(onComplete);
        } else {
            animations[i]->Play();
        }
    }
    // With nothing baked no animation can report the end, so it is reported here.
    if (n == 0 && onComplete) onComplete();
}

void MagazineAmmoAnimator::OnDestroy() {
    // The sequences call back into this object, so they must not outlive it while running.
    for (const auto& animation : animations) animation->Abort();
}

}  // namespace Grimhollow::Gameplay::Weapons
