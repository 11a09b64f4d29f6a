#pragma once

#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/actions/i_action.h"
#include "foundation/guid_reference/reference.h"
#include "mission/world/culling_group.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

// Switches the level to the area around this node; the group may live in another scene.
class SetCullingGroupAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(SetCullingGroupAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<SetCullingGroupAction>& t);
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

    Utils::GuidReference::Reference<CullingGroup> cullingGroup;
};

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
