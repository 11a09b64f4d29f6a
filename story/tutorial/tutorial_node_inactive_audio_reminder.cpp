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
    if (!context.TryGetContextualData<Gameplay::NavNodes::NavNode>(node) || node == nullptr) return;
    currentNavNode = node;
    node->OnPlayerLeft.Add(this, &TutorialNodeInactiveAudioReminder::HandlePlayerLeft);
    StartIfIdle(audioReminder.Get());
}

void TutorialNodeInactiveAudioReminder::HandlePlayerLeft() {
    if (Gameplay::NavNodes::NavNode* node = currentNavNode.Get())
        node->OnPlayerLeft.Remove(this, &TutorialNodeInactiveAudioReminder::HandlePlayerLeft);
    currentNavNode = {};
    StopNow(audioReminder.Get());
}

void TutorialNodeInactiveAudioReminder::OnDestroy() {
    if (Gameplay::NavNodes::NavNode* node = currentNavNode.Get())
        node->OnPlayerLeft.Remove(this, &TutorialNodeInactiveAudioReminder::HandlePlayerLeft);
}

}  // namespace Grimhollow::Tutorial
