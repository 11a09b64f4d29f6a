/*
 * Offers copies of a hidden template item one after another. Update either counts the cooldown
 * down or puts out the next copy, and the grab handler empties the slot and starts the next
 * cooldown.
 */
#include "mission/player/player_consumable_slot.h"

#include "engine/reflect/type_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "mission/player/abstract_holdable.h"
#include "mission/session/time_service.h"

namespace Grimhollow::Gameplay {

void PlayerConsumableSlot::Describe(Smeltry::TypeBuilder<PlayerConsumableSlot>& t) {
    t.Field("consumable", &PlayerConsumableSlot::consumable);
    t.Field("uses", &PlayerConsumableSlot::uses);
    t.Field("cooldown", &PlayerConsumableSlot::cooldown);
}

void PlayerConsumableSlot::Start() {
    if (AbstractHoldable* original = consumable.Get()) original->GetTrellin()->SetActive(false);
}

void PlayerConsumableSlot::Update() {
    if (cooldownRemaining > 0.0f) {
        cooldownRemaining -= TimeService::PlayerDeltaTime();
        return;
    }
    AbstractHoldable* original = consumable.Get();
    if (nextItem.Get() != nullptr || uses == 0 || original == nullptr) return;
    AbstractHoldable* copy = Smeltry::Instantiate(original, original->GetTransform()->Parent());
    copy->GetTrellin()->SetActive(true);
    nextItem = copy;
    nextItemSubscriptions.Add(copy->OnGrabbed.Subscribe(this, &PlayerConsumableSlot::HandleItemGrabbed));
    isReady = true;
    // A start of -1 goes on to -2, -3 and so on, away from the 0 that ends the offer.
    --uses;
}

void PlayerConsumableSlot::HandleItemGrabbed(GameplayHand*) {
    // Without this, grabbing the same item again later would empty the slot under its successor
    // and restart the cooldown.
    nextItemSubscriptions.Clear();
    nextItem = nullptr;
    isReady = false;
    if (uses != 0) cooldownRemaining = cooldown;
}

}  // namespace Grimhollow::Gameplay
