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
    for (const LookAtPlayerActionIconAction* prompt :
         Smeltry::FindObjectsOfType<LookAtPlayerActionIconAction>()) {
        if (!prompt->isActive || !prompt->GetTransform()->IsChildOf(node.GetTransform())) continue;
        const Smeltry::Transform* target = prompt->overrideLookTarget.Get();
        if (target == nullptr) {
            const NavNodes::PlayerActionIcon* icon = prompt->playerActionIcon.Get();
            target = icon != nullptr ? icon->GetTransform() : nullptr;
        }
        if (target == nullptr) continue;
        point = target->Position();
        return true;
    }
    return false;
}

}  // namespace Grimhollow::Gameplay
