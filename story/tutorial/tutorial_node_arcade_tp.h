#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/actions/i_action.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Gameplay::Loot {
class AbstractLootNode;
}
namespace Grimhollow::Dialogue {
class DialogueService;
}

namespace Grimhollow::Tutorial {

class AudioReminder;
class HintArrowAnimator;

// The arcade tutorial's currency lesson: shoot the marked pieces of loot. Each arrow goes with its
// piece; the step ends with the success line once every piece is collected.
class TutorialNodeArcadeTp : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAsyncAction {
    SMELTRY_TYPE(TutorialNodeArcadeTp, Smeltry::Cogwork)

  public:
    // A piece of currency loot and the arrow over it.
    struct CurrencyLootWithArrow {
        SMELTRY_TYPE(CurrencyLootWithArrow, void)

      public:
        virtual ~CurrencyLootWithArrow() = default;
        static void Describe(Smeltry::TypeBuilder<CurrencyLootWithArrow>& t);

        Smeltry::Ref<Gameplay::Loot::AbstractLootNode> currencyLoot;
        Smeltry::Ref<HintArrowAnimator> hintArrowAnimator;
    };

    static void Describe(Smeltry::TypeBuilder<TutorialNodeArcadeTp>& t);
    Smeltry::Task<> Exec(Tarsk::Utils::AsyncActions::ActionContext context) override;

    bool IsComplete() const { return isComplete; }
    std::size_t RemainingCollectables() const { return requiredCollectables.size(); }

    std::uint32_t introVoLine = 0;
    std::uint32_t successVoLine = 0;
    std::vector<CurrencyLootWithArrow> lootTargets;
    Smeltry::Ref<AudioReminder> shootReminder;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void HandleCollected(Gameplay::Loot::AbstractLootNode* node, bool collectedByShot);

    Smeltry::Ref<Dialogue::DialogueService> dialogueService;
    bool isComplete = false;
    // Each loot still to collect with its arrow, filled from `lootTargets` at creation.
    std::vector<std::pair<Smeltry::Ref<Gameplay::Loot::AbstractLootNode>, Smeltry::Ref<HintArrowAnimator>>>
        requiredCollectables;
    // Every loot target's collection; a loot no longer required is passed over as it reports again.
    Smeltry::Subscriptions lootSubscriptions;
};

}  // namespace Grimhollow::Tutorial
