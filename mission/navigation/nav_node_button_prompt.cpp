/*
 * Switches a prompt object on and off as a node gains and loses focus. Awake connects both
 * handlers to the node's events, and from then on the node drives them.
 */
#include "mission/navigation/nav_node_button_prompt.h"

#include "engine/scene/trellin.h"
#include "mission/navigation/nav_node.h"

namespace Grimhollow::Gameplay::NavNodes {

void NavNodeButtonPrompt::Describe(Smeltry::TypeBuilder<NavNodeButtonPrompt>& t) {
    t.Field("navNode", &NavNodeButtonPrompt::navNode);
    t.Field("buttonPrompt", &NavNodeButtonPrompt::buttonPrompt);
}

void NavNodeButtonPrompt::Awake() {
    NavNode* node = navNode.Get();
    if (node == nullptr) {
        // Without a node no focus event can arrive, so the prompt is hidden now rather than left
        // as authored.
        HandleLostFocus();
        return;
    }
    focusSubscriptions.Add(node->OnReceivedFocus.Subscribe(this, &NavNodeButtonPrompt::HandleReceivedFocus));
    focusSubscriptions.Add(node->OnLostFocus.Subscribe(this, &NavNodeButtonPrompt::HandleLostFocus));
}

void NavNodeButtonPrompt::HandleReceivedFocus() {
    if (Smeltry::Trellin* prompt = buttonPrompt.Get()) prompt->SetActive(true);
}

void NavNodeButtonPrompt::HandleLostFocus() {
    if (Smeltry::Trellin* prompt = buttonPrompt.Get()) prompt->SetActive(false);
}

}  // namespace Grimhollow::Gameplay::NavNodes
