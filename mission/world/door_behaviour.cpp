/*
 * Builds both door swings once in Awake and replays them on Open and Close. Both are relative
 * turns of equal size and opposite sign, so Close undoes one completed Open.
 */
#include "mission/world/door_behaviour.h"

#include "foundation/tween/ease.h"
#include "foundation/tween/transform_animation_extensions.h"

namespace Grimhollow::Gameplay {

namespace Tweens = VORN::Tween::TransformAnimationExtensions;
using VORN::Tween::Easings::Ease;

DoorBehaviour::DoorBehaviour() = default;
DoorBehaviour::~DoorBehaviour() = default;

void DoorBehaviour::Describe(Smeltry::TypeBuilder<DoorBehaviour>& t) {
    t.Field("rightSidedHinge", &DoorBehaviour::rightSidedHinge);
    t.Field("kickAngle", &DoorBehaviour::kickAngle);
    t.Field("openAnimationDuration", &DoorBehaviour::openAnimationDuration);
    t.Field("doorTransform", &DoorBehaviour::doorTransform);
    t.Field("doorEvent", &DoorBehaviour::doorEvent);
    t.Method("Open", &DoorBehaviour::Open);
    t.Method("Close", &DoorBehaviour::Close);
}

void DoorBehaviour::Awake() {
    // Angle, hinge side, duration and leaf are read here, so they must be set before Awake. A left
    // hinge at 130 degrees opens by -130 and closes by +130.
    openAnimation = Tweens::RotateRelative(doorTransform.Get(), {0.0f, SignedKickAngle(), 0.0f},
                                           openAnimationDuration, Ease::Circ::In);
    closeAnimation = Tweens::RotateRelative(doorTransform.Get(), {0.0f, -SignedKickAngle(), 0.0f}, 0.0f);
}

void DoorBehaviour::OnDestroy() {
    // Both are still empty if Awake never ran.
    if (openAnimation) openAnimation->Abort();
    if (closeAnimation) closeAnimation->Abort();
}

void DoorBehaviour::Open() {
    doorEvent.Post(GetTrellin());
    openAnimation->Play();
}

void DoorBehaviour::Close() {
    closeAnimation->Play();
}

}  // namespace Grimhollow::Gameplay
