#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/async/shared_task.h"
#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "mission/world/elevator_door.h"

namespace Grimhollow::Gameplay::NavNodes {
class NavNode;
}

namespace Grimhollow::Gameplay {

// A cabin with a front and a back pair of sliding doors that is sent to one of its authored floors.
// It carries the node the player stands on, and with it the player. The cabin never travels in
// sight: it jumps at once, and a move's duration only paces the arrival.
//
// Each operation runs as the elevator's own flow, so doors and moves finish even when nobody
// waits for them; the returned handle may be awaited.
class Elevator : public Smeltry::Cogwork {
    SMELTRY_TYPE(Elevator, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<Elevator>& t);

    Smeltry::SharedTask<> OpenFrontDoors();
    Smeltry::SharedTask<> OpenBackDoors();
    Smeltry::SharedTask<> CloseFrontDoors();
    Smeltry::SharedTask<> CloseBackDoors();

    // Jumps at once; OnFloorReached comes after 90 % of `duration` in game time, completion after
    // all of it, so slow motion stretches both. A floor index outside the list throws before
    // anything moves.
    Smeltry::SharedTask<> MoveToFloor(int floorIndex, float duration, NavNodes::NavNode* navNode);
    // The cabin to the floor, and `navNode` (when given) to the same place in the cabin as before.
    void MoveToFloorInstant(int floorIndex, NavNodes::NavNode* navNode);

    Smeltry::Ref<ElevatorDoor> frontDoorLeft;
    Smeltry::Ref<ElevatorDoor> frontDoorRight;
    Smeltry::Ref<ElevatorDoor> backDoorLeft;
    Smeltry::Ref<ElevatorDoor> backDoorRight;
    std::vector<glm::vec3> floorPositions;

    Smeltry::Event<> OnFrontDoorStartOpening;
    Smeltry::Event<> OnFrontDoorStartClosing;
    Smeltry::Event<> OnBackDoorStartOpening;
    Smeltry::Event<> OnBackDoorStartClosing;
    Smeltry::Event<> OnFloorReached;
    Smeltry::Event<> OnFrontDoorFinishedOpening;
    Smeltry::Event<> OnFrontDoorFinishedClosing;
    Smeltry::Event<> OnBackDoorFinishedOpening;
    Smeltry::Event<> OnBackDoorFinishedClosing;

  private:
    Smeltry::SharedTask<> RunDoorPair(Smeltry::Ref<ElevatorDoor> left, Smeltry::Ref<ElevatorDoor> right,
                                      bool open, Smeltry::Event<> Elevator::*started,
                                      Smeltry::Event<> Elevator::*finished);
    Smeltry::Task<> DoorPair(Smeltry::Ref<ElevatorDoor> left, Smeltry::Ref<ElevatorDoor> right, bool open,
                             Smeltry::Event<> Elevator::*finished);
    Smeltry::Task<> AwaitArrival(float duration);
};

}  // namespace Grimhollow::Gameplay
