/*
 * Starts a reminder and stops it when the player leaves the nav node found in the action context.
 * Exec only sets this up and returns; the node's event later calls HandlePlayerLeft.
 */
#include "story/tutorial/tutorial_node_inactive_audio_reminder.h"

#include "engine/reflect/type_registry.h"
#include "mission/navigation/nav_node.h"
#include "story/tutorial/audio_reminder.h"
#include "story/tutorial/tutorial_guns.h"

namespace Grimhollow::Tutorial {

void TutorialNodeInactiveAudioReminder::Describe(Smeltry::TypeBuilder<TutorialNodeInactiveAudioReminder>& t) {
    t.Field("audioReminder", &TutorialNodeInactiveAudioReminder::audioReminder);
}

void TutorialNodeInactiveAudioReminder::Exec(Tarsk::Utils::AsyncActions::ActionContext& context) {
    Gameplay::NavNodes::NavNode* node = nullptr;
    // Without a node there is no leaving to stop the reminder, so it is not started.
    if (!context.TryGetContextualData<Gameplay::NavNodes::NavNode>(node) || node == nullptr) return;
    nodeSubscriptions.Add(
        node->OnPlayerLeft.Subscribe(this, &TutorialNodeInactiveAudioReminder::HandlePlayerLeft));
    StartIfIdle(audioReminder.Get());
}

void TutorialNodeInactiveAudioReminder::HandlePlayerLeft() {
    // One departure is enough; the next Exec subscribes again.
    nodeSubscriptions.Clear();
    StopNow(audioReminder.Get());
}

}  // namespace Grimhollow::Tutorial
