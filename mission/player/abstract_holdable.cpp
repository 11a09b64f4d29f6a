/*
 * Registers the item's settings with the type builder and applies the notices a hand sends while
 * it takes an item and lets it go. The grab state is updated before a hook or an event runs, so
 * code reacting there already reads the new state. The hand sets the order: process started,
 * grabbed, released.
 */
#include "mission/player/abstract_holdable.h"

#include "engine/reflect/type_registry.h"
#include "mission/player/gameplay_hand.h"
#include "mission/player/holdable_item_controller_positions.h"
#include "mission/player/holdable_item_hand_info.h"

namespace Grimhollow::Gameplay {

void AbstractHoldable::Describe(Smeltry::TypeBuilder<AbstractHoldable>& t) {
    t.Field("canBePickedUp", &AbstractHoldable::canBePickedUp);
    t.Field("canBeReleased", &AbstractHoldable::canBeReleased);
    t.Field("canBeSwapped", &AbstractHoldable::canBeSwapped);
    t.Field("canBeGrabbed", &AbstractHoldable::canBeGrabbed);
    t.Field("autoGrab", &AbstractHoldable::autoGrab);
    t.Field("controllerPositions", &AbstractHoldable::controllerPositions);
    t.Field("holdableItemHandInfo", &AbstractHoldable::holdableItemHandInfo);
}

HoldableItemHandInfo* AbstractHoldable::HandInfo() const {
    return holdableItemHandInfo.Get();
}

HoldableItemControllerPositions* AbstractHoldable::ControllerPositions() const {
    return controllerPositions.Get();
}

void AbstractHoldable::HandleGrabProcessStarted(GameplayHand* hand) {
    isCurrentlyGettingGrabbed = true;
    OnGrabProcessStarted(hand);
}

void AbstractHoldable::HandleItemGrabbed(GameplayHand* hand) {
    currentHand = hand;
    isCurrentlyGettingGrabbed = false;
    OnGrabbed.Invoke(hand);
    OnItemGrabbed(hand);
}

void AbstractHoldable::HandleItemReleased(GameplayHand* hand) {
    // The holder is cleared first, so the hook and the listeners have to take the hand from the
    // argument; CurrentHand is already null for them.
    currentHand = nullptr;
    OnItemReleased(hand);
    OnReleased.Invoke(hand);
}

}  // namespace Grimhollow::Gameplay
