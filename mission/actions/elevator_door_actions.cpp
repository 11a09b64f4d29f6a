/*
 * Both actions hand their flags and a pair of Elevator member functions to one shared coroutine,
 * which works through the front pair and then the back pair. The two actions differ only in the
 * functions they pass.
 */
#include "mission/actions/elevator_door_actions.h"

#include "mission/actions/require_field.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

using Tarsk::Utils::AsyncActions::ActionContext;

namespace {

using PairOperation = Smeltry::SharedTask<> (Elevator::*)();

// The elevator is looked up again after each wait: it may have gone meanwhile.
Smeltry::Task<> RunPairs(Smeltry::Ref<Elevator> elevator, bool front, PairOperation frontOperation, bool back,
                         PairOperation backOperation, bool wait) {
    if (front) {
        // The operation starts the doors as soon as it is called; the returned task only serves to
        // wait for them.
        const Smeltry::SharedTask<> pair = (RequireField(elevator.Get(), "elevator").*frontOperation)();
        if (wait) co_await pair;
    }
    // Without waiting, this is reached in the same go, so both pairs move together. With the
    // default flags the front is skipped and only the back pair moves.
    if (back) {
        const Smeltry::SharedTask<> pair = (RequireField(elevator.Get(), "elevator").*backOperation)();
        if (wait) co_await pair;
    }
}

}  // namespace

void OpenElevatorDoorsAction::Describe(Smeltry::TypeBuilder<OpenElevatorDoorsAction>& t) {
    t.Field("elevator", &OpenElevatorDoorsAction::elevator);
    t.Field("frontDoors", &OpenElevatorDoorsAction::frontDoors);
    t.Field("backDoors", &OpenElevatorDoorsAction::backDoors);
    t.Field("waitBeforeContinuing", &OpenElevatorDoorsAction::waitBeforeContinuing);
}

Smeltry::Task<> OpenElevatorDoorsAction::Exec(ActionContext /*context*/) {
    // Exec is no coroutine itself: it resolves the reference and reads the flags now, and RunPairs
    // keeps its own copies, so later changes to the fields do not affect a run in progress.
    return RunPairs(Smeltry::Ref<Elevator>(elevator.ReferencedObject()), frontDoors,
                    &Elevator::OpenFrontDoors, backDoors, &Elevator::OpenBackDoors, waitBeforeContinuing);
}

void CloseElevatorDoorsAction::Describe(Smeltry::TypeBuilder<CloseElevatorDoorsAction>& t) {
    t.Field("elevator", &CloseElevatorDoorsAction::elevator);
    t.Field("frontDoors", &CloseElevatorDoorsAction::frontDoors);
    t.Field("backDoors", &CloseElevatorDoorsAction::backDoors);
    t.Field("waitBeforeContinuing", &CloseElevatorDoorsAction::waitBeforeContinuing);
}

Smeltry::Task<> CloseElevatorDoorsAction::Exec(ActionContext /*context*/) {
    // The flags are copied here too, so an opening and a closing action can run with different
    // settings.
    return RunPairs(Smeltry::Ref<Elevator>(elevator.ReferencedObject()), frontDoors,
                    &Elevator::CloseFrontDoors, backDoors, &Elevator::CloseBackDoors, waitBeforeContinuing);
}

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
