/*
 * Gives each kind of pickup its own ending once the base node reports it collected. Currency shows
 * an amount handed in by its caller and then hides itself, ammunition shows its own amount, and a
 * collection item shows a translated name. Where the feedback animator is absent, the completion
 * step runs at once, so a pickup does not wait for an animation that cannot play. The collection
 * item also decides at scene start whether it appears, and reports its find to the mission tasks.
 */
#include "mission/loot/loot_nodes.h"

#include <any>

#include "core/save/save_game_data.h"
#include "engine/scene/trellin.h"
#include "foundation/game_utils/localization_utils.h"
#include "foundation/scenes/scene_broadcaster.h"
#include "scoring/tasks/mission_task_service.h"

namespace Grimhollow::Gameplay::Loot {

void CurrencyLootNode::Describe(Smeltry::TypeBuilder<CurrencyLootNode>& t) {
    t.Field("feedbackAnimator", &CurrencyLootNode::feedbackAnimator);
}

void CurrencyLootNode::PlayFeedback(int collectedAmount, bool isHit) {
    // The callback may run after the node is destroyed, so it holds a Ref and checks it instead of
    // capturing this.
    const Smeltry::Ref<CurrencyLootNode> self(this);
    const auto done = [self] {
        if (CurrencyLootNode* node = self.Get()) {
            node->GetTrellin()->SetActive(false);
            // The model is switched back on under a node that is already off, so it is ready for
            // the next drop without showing now.
            if (Smeltry::Trellin* model = node->targetObject.Get()) model->SetActive(true);
        }
    };
    if (CurrencyLootFeedbackAnimator* animator = feedbackAnimator.Get()) {
        animator->PlayCollectedFeedback(collectedAmount, isHit, done);
    } else {
        done();
    }
}

void AmmoLootNode::Describe(Smeltry::TypeBuilder<AmmoLootNode>& t) {
    t.Field("gunId", &AmmoLootNode::gunId);
    t.Field("feedbackAnimator", &AmmoLootNode::feedbackAnimator);
}

void AmmoLootNode::PlayFeedback(Smeltry::Action onComplete) {
    if (BasicLootFeedbackAnimator* animator = feedbackAnimator.Get()) {
        // An amount of 12 reads "+12". The callback passes to the animator, which then has to end
        // the pickup.
        animator->PlayCollectedFeedback("+" + std::to_string(amount), std::move(onComplete));
    } else if (onComplete) {
        onComplete();
    }
}

void CollectionItemLoot::Describe(Smeltry::TypeBuilder<CollectionItemLoot>& t) {
    t.Inject("missionTaskService", &CollectionItemLoot::missionTaskService);
    t.Field("item", &CollectionItemLoot::item);
    t.Field("displayText", &CollectionItemLoot::displayText);
    t.Field("feedbackAnimator", &CollectionItemLoot::feedbackAnimator);
}

void CollectionItemLoot::Awake() {
    AbstractLootNode::Awake();
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
}

void CollectionItemLoot::HandleSceneInitialized() {
    Save::SaveGameData& save = *Save::SaveGameData::Instance();
    // An item already owned, or any item in arcade mode, is hidden here and gets no subscription,
    // so it can raise no task event.
    if (save.Inventory().IsItemInCollection(item) || save.IsArcadeMode()) {
        GetTrellin()->SetActive(false);
        return;
    }
    collected = OnCollected.Add([this](AbstractLootNode*, bool) {
        // Unsubscribing before the report limits this item to one task event, even if it were
        // collected again.
        collected.Unsubscribe();
        if (MissionTasks::MissionTaskService* tasks = missionTaskService.Get()) {
            tasks->ProcessMissionTaskEvent(MissionTasks::MissionTaskEvent::SecretItemFound,
                                           MissionTasks::MissionTaskEventArgs(item));
        }
    });
}

void CollectionItemLoot::PlayFeedback(Smeltry::Action onComplete) {
    if (BasicLootFeedbackAnimator* animator = feedbackAnimator.Get()) {
        animator->PlayCollectedFeedback(Utils::LocalizationUtils::GetTranslation("Menus/" + displayText),
                                        std::move(onComplete));
    } else if (onComplete) {
        onComplete();
    }
}

}  // namespace Grimhollow::Gameplay::Loot
