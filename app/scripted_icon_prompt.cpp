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
    // Asked every frame of a walk: the first waiting prompt under the node is taken as the walk
    // meets it, with no list of the scene's prompts built on the way.
    const Smeltry::Transform* found = nullptr;
    Smeltry::ForEachLoadedComponent(false, [&node, &found](Smeltry::Component* component) {
        if (found != nullptr) return;
        const auto* prompt = dynamic_cast<const LookAtPlayerActionIconAction*>(component);
        if (prompt == nullptr || !prompt->isActive || !prompt->GetTransform()->IsChildOf(node.GetTransform()))
            return;
        const Smeltry::Transform* target = prompt->overrideLookTarget.Get();
        if (target == nullptr) {
            const NavNodes::PlayerActionIcon* icon = prompt->playerActionIcon.Get();
            target = icon != nullptr ? icon->GetTransform() : nullptr;
        }
        found = target;
    });
    if (found == nullptr) return false;
    point = found->Position();
    return true;
}

}  // namespace Grimhollow::Gameplay
