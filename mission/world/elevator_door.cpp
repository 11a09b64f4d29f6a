/*
 * Slides a door leaf along its local X with two prepared animations, one per direction. Start
 * places the leaf in its initial state and builds both; Open and Close build them themselves when
 * called earlier, and Start then leaves the leaf alone. OnDestroy aborts both.
 */
#include "mission/world/elevator_door.h"

#include "foundation/game_utils/async_utils.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/move_animation.h"

namespace Grimhollow::Gameplay {

using VORN::Tween::Easings::Ease;

ElevatorDoor::ElevatorDoor() = default;
ElevatorDoor::~ElevatorDoor() = default;

void ElevatorDoor::Describe(Smeltry::TypeBuilder<ElevatorDoor>& t) {
    t.Field("outerDoor", &ElevatorDoor::outerDoor);
    t.Field("outerDoorMoveDistance", &ElevatorDoor::outerDoorMoveDistance);
    t.Field("moveDuration", &ElevatorDoor::moveDuration);
    t.Field("startsOpen", &ElevatorDoor::startsOpen);
    t.Method("SetDoorState", &ElevatorDoor::SetDoorState);
}

void ElevatorDoor::Start() {
    // A door already asked to move keeps that slide rather than snapping to its initial state.
    if (openAnimation) return;
    SetDoorState(startsOpen);
    BuildAnimations();
}

// Creates both animations together, which is why testing either pointer tells whether this has
// run. The end points are fixed here: with a distance of 0.6, opening runs x from 0.6 to 0 and
// closing from 0 to 0.6. A later change of the distance reaches SetDoorState but not these slides.
void ElevatorDoor::BuildAnimations() {
    const glm::vec3 closed(outerDoorMoveDistance, 0.0f, 0.0f);
    const glm::vec3 open(0.0f);
    openAnimation = std::make_shared<VORN::Tween::MoveAnimation>(outerDoor.Get(), closed, open, moveDuration,
                                                                 Ease::Cubic::InOut, true);
    closeAnimation = std::make_shared<VORN::Tween::MoveAnimation>(outerDoor.Get(), open, closed, moveDuration,
                                                                  Ease::Circ::Out, true);
}

void ElevatorDoor::OnDestroy() {
    // Both are still null if the door is destroyed before its first frame and before any request.
    if (openAnimation) openAnimation->Abort();
    if (closeAnimation) closeAnimation->Abort();
}

Smeltry::Task<> ElevatorDoor::Open() {
    // A node action may ask before the door's first frame has started it.
    if (!openAnimation) BuildAnimations();
    return Utils::AsyncUtils::PlayNow(*openAnimation);
}

Smeltry::Task<> ElevatorDoor::Close() {
    if (!closeAnimation) BuildAnimations();
    return Utils::AsyncUtils::PlayNow(*closeAnimation);
}

void ElevatorDoor::SetDoorState(bool isOpen) {
    Smeltry::Transform* leaf = outerDoor.Get();
    if (leaf == nullptr) return;
    glm::vec3 position = leaf->LocalPosition();
    position.x = isOpen ? 0.0f : outerDoorMoveDistance;
    leaf->SetLocalPosition(position);
}

}  // namespace Grimhollow::Gameplay
