#pragma once

#include <string>

#include "core/loading/scene_lifecycle.h"
#include "core/save/collection_item.h"
#include "engine/event/event.h"
#include "mission/loot/abstract_loot_node.h"
#include "mission/loot/loot_feedback_animators.h"

namespace Grimhollow::Gameplay::MissionTasks {
class MissionTaskService;
}

namespace Grimhollow::Gameplay::Loot {

// A currency drop of the loot service: the service plays its feedback with the amount it counted.
class CurrencyLootNode : public AbstractLootNode {
    SMELTRY_TYPE(CurrencyLootNode, AbstractLootNode)

  public:
    static void Describe(Smeltry::TypeBuilder<CurrencyLootNode>& t);
    void PlayFeedback(Smeltry::Action) override {}
    void PlayFeedback(int collectedAmount, bool isHit);

    Smeltry::Ref<CurrencyLootFeedbackAnimator> feedbackAnimator;
};

// Ammunition for one gun.
class AmmoLootNode : public AbstractLootNode {
    SMELTRY_TYPE(AmmoLootNode, AbstractLootNode)

  public:
    static void Describe(Smeltry::TypeBuilder<AmmoLootNode>& t);
    int GunId() const { return gunId; }
    void PlayFeedback(Smeltry::Action onComplete) override;

    int gunId = 0;
    Smeltry::Ref<BasicLootFeedbackAnimator> feedbackAnimator;
};

// A hidden collectible: shown only while the player has not found it yet, and only shooting finds it.
class CollectionItemLoot : public AbstractLootNode, public Core::Loading::ISceneInitializedHandler {
    SMELTRY_TYPE(CollectionItemLoot, AbstractLootNode)

  public:
    static void Describe(Smeltry::TypeBuilder<CollectionItemLoot>& t);
    void PlayFeedback(Smeltry::Action onComplete) override;
    void HandleSceneInitialized() override;

    Smeltry::Ref<MissionTasks::MissionTaskService> missionTaskService;
    Save::CollectionItem item = Save::CollectionItem::Sunglasses;
    std::string displayText;
    Smeltry::Ref<BasicLootFeedbackAnimator> feedbackAnimator;

  protected:
    void Awake() override;
    bool CollectsOnLanding() const override { return false; }

  private:
    Smeltry::Subscription collected;
};

}  // namespace Grimhollow::Gameplay::Loot
