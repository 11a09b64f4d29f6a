/*
 * Tracks marked loot until none is left. Awake copies the usable targets into
 * requiredCollectables; Exec subscribes to their collection and plays the intro, whose end starts
 * the arrows and the reminder. HandleCollected shrinks the list and, once it is empty, plays the
 * success line, whose end sets isComplete. Awake has to run before Exec, since a collection is
 * matched against that list.
 */
#include "story/tutorial/tutorial_node_arcade_tp.h"

#include <algorithm>

#include "engine/reflect/type_registry.h"
#include "mission/loot/abstract_loot_node.h"
#include "story/tutorial/hint_arrow_animator.h"
#include "story/tutorial/tutorial_guns.h"

namespace Grimhollow::Tutorial {

void TutorialNodeArcadeTp::CurrencyLootWithArrow::Describe(Smeltry::TypeBuilder<CurrencyLootWithArrow>& t) {
    t.Field("currencyLoot", &CurrencyLootWithArrow::currencyLoot);
    t.Field("hintArrowAnimator", &CurrencyLootWithArrow::hintArrowAnimator);
}

void TutorialNodeArcadeTp::Describe(Smeltry::TypeBuilder<TutorialNodeArcadeTp>& t) {
    t.Inject("dialogueService", &TutorialNodeArcadeTp::dialogueService);
    t.Field("introVoLine", &TutorialNodeArcadeTp::introVoLine);
    t.Field("successVoLine", &TutorialNodeArcadeTp::successVoLine);
    t.Field("lootTargets", &TutorialNodeArcadeTp::lootTargets);
    t.Field("shootReminder", &TutorialNodeArcadeTp::shootReminder);
}

void TutorialNodeArcadeTp::Awake() {
    for (const CurrencyLootWithArrow& target : lootTargets) {
        // An entry without loot could never be collected, so listing it would keep the list from
        // emptying. Three targets with one unset give two required pieces.
        if (target.currencyLoot.Get() != nullptr)
            requiredCollectables.emplace_back(target.currencyLoot, target.hintArrowAnimator);
    }
}

Smeltry::Task<> TutorialNodeArcadeTp::Exec(Tarsk::Utils::AsyncActions::ActionContext) {
    for (const CurrencyLootWithArrow& target : lootTargets) {
        // Subscribed before the intro starts, so pieces collected while it speaks count too.
        if (Gameplay::Loot::AbstractLootNode* loot = target.currencyLoot.Get())
            lootSubscriptions.Add(loot->OnCollected.Subscribe(this, &TutorialNodeArcadeTp::HandleCollected));
    }
    PlayThen(dialogueService.Get(), introVoLine, this, [this] {
        // Loot collected while the intro spoke has lost its arrow already.
        for (const auto& required : requiredCollectables) {
            if (HintArrowAnimator* arrow = required.second.Get()) arrow->Play();
        }
        // If everything was collected during the intro, HandleCollected has already stopped the
        // reminder; starting it now would leave it with no later collection to stop it.
        if (!requiredCollectables.empty()) StartIfIdle(shootReminder.Get());
    });
    co_await WaitForFlag(this, isComplete);
}

void TutorialNodeArcadeTp::HandleCollected(Gameplay::Loot::AbstractLootNode* node, bool) {
    const auto found = std::find_if(requiredCollectables.begin(), requiredCollectables.end(),
                                    [node](const auto& required) { return required.first.Get() == node; });
    // Keeps a repeated report from erasing the end iterator or playing the success line again.
    if (found == requiredCollectables.end()) return;
    // The arrow has to be stopped before the erase, which invalidates `found`.
    if (HintArrowAnimator* arrow = found->second.Get()) arrow->Stop();
    requiredCollectables.erase(found);
    // With three pieces, the first two collections leave 2 and 1 and return here; the third leaves
    // 0 and goes on.
    if (!requiredCollectables.empty()) return;
    StopNow(shootReminder.Get());
    PlayThen(dialogueService.Get(), successVoLine, this, [this] { isComplete = true; });
}

void TutorialNodeArcadeTp::OnDestroy() {
    // A step left waiting is released with its node.
    isComplete = true;
}

}  // namespace Grimhollow::Tutorial
