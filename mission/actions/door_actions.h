/*
 * Declares two synchronous steps that differ only in the door call they make. Neither is a
 * coroutine, so a sequence goes on without waiting for the door.
 */
#pragma once

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/actions/i_action.h"
#include "mission/world/door_behaviour.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

// Kicks a hinged door open.
class OpenDoorAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(OpenDoorAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<OpenDoorAction>& t);
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

    // Must point at the door before Exec runs; it is not looked up elsewhere.
    Smeltry::Ref<DoorBehaviour> doorBehaviour;
};

// Snaps a hinged door shut.
class CloseDoorAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(CloseDoorAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<CloseDoorAction>& t);
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

    // Set separately from the opening action's field, even when both work on the same door.
    Smeltry::Ref<DoorBehaviour> doorBehaviour;
};

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
