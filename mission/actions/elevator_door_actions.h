#pragma once

#include "engine/async/task.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/actions/i_action.h"
#include "foundation/guid_reference/reference.h"
#include "mission/world/elevator.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

// Opens or closes an elevator's door pairs, the front pair first. Waiting, each pair starts only
// when the one before has finished; without waiting the action is done at once and the doors move
// on their own.
class OpenElevatorDoorsAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAsyncAction {
    SMELTRY_TYPE(OpenElevatorDoorsAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<OpenElevatorDoorsAction>& t);
    Smeltry::Task<> Exec(Tarsk::Utils::AsyncActions::ActionContext context) override;

    Utils::GuidReference::Reference<Elevator> elevator;
    bool frontDoors = false;
    bool backDoors = true;
    bool waitBeforeContinuing = true;
};

class CloseElevatorDoorsAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAsyncAction {
    SMELTRY_TYPE(CloseElevatorDoorsAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<CloseElevatorDoorsAction>& t);
    Smeltry::Task<> Exec(Tarsk::Utils::AsyncActions::ActionContext context) override;

    Utils::GuidReference::Reference<Elevator> elevator;
    bool frontDoors = false;
    bool backDoors = true;
    bool waitBeforeContinuing = true;
};

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
