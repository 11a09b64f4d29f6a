#include "app/scripted_icon_prompt.h"

#include "engine/scene/object_queries.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "mission/actions/graph_node_actions.h"
#include "mission/navigation/nav_node.h"
#include "mission/navigation/player_action_icon.h"

namespace Grimhollow::Gameplay {

bool ScriptedIconPromptPoint(const NavNodes::NavNode& node, glm::vec3& point) {
    using NavNodes::Actions::LookAtPlayerActionIconAction;
    // Asked every frame of a wait for the way on: a walk with a borrowed visitor allocates nothing.
    bool found = false;
    Smeltry::ForEachLoadedComponent(false, [&](Smeltry::Component* component) {
        const auto* prompt = found ? nullptr : dynamic_cast<const LookAtPlayerActionIconAction*>(component);
        if (prompt == nullptr || !prompt->isActive || !prompt->GetTransform()->IsChildOf(node.GetTransform()))
            return;
        const Smeltry::Transform* target = prompt->overrideLookTarget.Get();
        if (target == nullptr) {
            const NavNodes::PlayerActionIcon* icon = prompt->playerActionIcon.Get();
            target = icon != nullptr ? icon->GetTransform() : nullptr;
        }
        if (target == nullptr) return;
        point = target->Position();
        found = true;
    });
    return found;
}

}  // namespace Grimhollow::Gameplay
