/*
 * Runs the elevator's door pairs and floor moves as coroutines started on the elevator itself. The
 * four door calls share one path that raises a start event, slides both leaves together and raises
 * a finish event. A move places the cabin and the node first, then only waits out the duration,
 * raising the arrival event on the way.
 */
#include "mission/world/elevator.h"

#include "engine/async/waits.h"
#include "engine/async/when_all.h"
#include "engine/object/exceptions.h"
#include "engine/object/time.h"
#include "engine/scene/transform.h"
#include "mission/navigation/nav_node.h"

namespace Grimhollow::Gameplay {

namespace {

// A missing leaf counts as one that has already finished.
Smeltry::Task<> Slide(Smeltry::Ref<ElevatorDoor> door, bool open) {
    // The reference is resolved when the slide runs, and the coroutine keeps its own copy of it.
    ElevatorDoor* leaf = door.Get();
    if (leaf == nullptr) co_return;
    if (open) {
        co_await leaf->Open();
    } else {
        co_await leaf->Close();
    }
}

}  // namespace

void Elevator::Describe(Smeltry::TypeBuilder<Elevator>& t) {
    t.Field("frontDoorLeft", &Elevator::frontDoorLeft);
    t.Field("frontDoorRight", &Elevator::frontDoorRight);
    t.Field("backDoorLeft", &Elevator::backDoorLeft);
    t.Field("backDoorRight", &Elevator::backDoorRight);
    t.Field("floorPositions", &Elevator::floorPositions);
    t.Event("OnFrontDoorStartOpening", &Elevator::OnFrontDoorStartOpening);
    t.Event("OnFrontDoorStartClosing", &Elevator::OnFrontDoorStartClosing);
    t.Event("OnBackDoorStartOpening", &Elevator::OnBackDoorStartOpening);
    t.Event("OnBackDoorStartClosing", &Elevator::OnBackDoorStartClosing);
    t.Event("OnFloorReached", &Elevator::OnFloorReached);
    t.Event("OnFrontDoorFinishedOpening", &Elevator::OnFrontDoorFinishedOpening);
    t.Event("OnFrontDoorFinishedClosing", &Elevator::OnFrontDoorFinishedClosing);
    t.Event("OnBackDoorFinishedOpening", &Elevator::OnBackDoorFinishedOpening);
    t.Event("OnBackDoorFinishedClosing", &Elevator::OnBackDoorFinishedClosing);
}

Smeltry::SharedTask<> Elevator::OpenFrontDoors() {
    return RunDoorPair(frontDoorLeft, frontDoorRight, true, &Elevator::OnFrontDoorStartOpening,
                       &Elevator::OnFrontDoorFinishedOpening);
}

Smeltry::SharedTask<> Elevator::OpenBackDoors() {
    return RunDoorPair(backDoorLeft, backDoorRight, true, &Elevator::OnBackDoorStartOpening,
                       &Elevator::OnBackDoorFinishedOpening);
}

Smeltry::SharedTask<> Elevator::CloseFrontDoors() {
    return RunDoorPair(frontDoorLeft, frontDoorRight, false, &Elevator::OnFrontDoorStartClosing,
                       &Elevator::OnFrontDoorFinishedClosing);
}

Smeltry::SharedTask<> Elevator::CloseBackDoors() {
    return RunDoorPair(backDoorLeft, backDoorRight, false, &Elevator::OnBackDoorStartClosing,
                       &Elevator::OnBackDoorFinishedClosing);
}

// The member pointers pick which pair of events to raise, so one routine serves front and back,
// opening and closing. The start event is raised inside the call, before either leaf is told to
// move.
Smeltry::SharedTask<> Elevator::RunDoorPair(Smeltry::Ref<ElevatorDoor> left, Smeltry::Ref<ElevatorDoor> right,
                                            bool open, Smeltry::Event<> Elevator::*started,
                                            Smeltry::Event<> Elevator::*finished) {
    (this->*started).Invoke();
    return DoorPair(std::move(left), std::move(right), open, finished).Start(this);
}

Smeltry::Task<> Elevator::DoorPair(Smeltry::Ref<ElevatorDoor> left, Smeltry::Ref<ElevatorDoor> right,
                                   bool open, Smeltry::Event<> Elevator::*finished) {
    // Both leaves slide at the same time, and the finish event waits for the slower one. With both
    // leaves missing it is still raised.
    co_await Smeltry::WhenAll(Slide(std::move(left), open), Slide(std::move(right), open));
    (this->*finished).Invoke();
}

void Elevator::MoveToFloorInstant(int floorIndex, NavNodes::NavNode* navNode) {
    // With three floors the valid indices are 0 to 2; an empty list rejects every index.
    if (floorIndex < 0 || floorIndex >= static_cast<int>(floorPositions.size()))
        throw Smeltry::ArgumentOutOfRangeException("floorIndex");
    Smeltry::Transform* cabin = GetTransform();
    // The node's place must be taken in cabin space before the cabin moves. With an unrotated,
    // unscaled cabin at the origin and the node at (1, 0, 2), a move to (0, 10, 0) puts the node
    // at (1, 10, 2).
    const glm::vec3 inCabin = navNode != nullptr
                                  ? cabin->InverseTransformPoint(navNode->GetTransform()->Position())
                                  : glm::vec3(0.0f);
    cabin->SetPosition(floorPositions[static_cast<std::size_t>(floorIndex)]);
    if (navNode != nullptr) navNode->Reposition(cabin->TransformPoint(inCabin));
}

Smeltry::SharedTask<> Elevator::MoveToFloor(int floorIndex, float duration, NavNodes::NavNode* navNode) {
    // Called outside the coroutine, so a bad index throws straight to the caller and no wait is
    // started.
    MoveToFloorInstant(floorIndex, navNode);
    return AwaitArrival(duration).Start(this);
}

Smeltry::Task<> Elevator::AwaitArrival(float duration) {
    // Both waits count from the start, so the frame that ends the first does not push back the end.
    const float start = Smeltry::Time::time();
    co_await Smeltry::Delay(duration * 0.9f, Smeltry::Clock::Scaled);
    OnFloorReached.Invoke();
    // For a duration of 10 s the first wait aims at 9 s; if its frame lands on 9.05, this one
    // lasts 0.95 s instead of a full second. A frame that oversteps the whole duration makes the
    // remainder negative.
    co_await Smeltry::Delay(start + duration - Smeltry::Time::time(), Smeltry::Clock::Scaled);
}

}  // namespace Grimhollow::Gameplay
