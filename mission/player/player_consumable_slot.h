#pragma once

#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Gameplay {

class AbstractHoldable;
class GameplayHand;

// A small belt slot that offers copies of a consumable one at a time: taking one starts a cooldown
// on the player's clock, after which the next is offered, for as many uses as the slot has.
class PlayerConsumableSlot : public Smeltry::Cogwork {
    SMELTRY_TYPE(PlayerConsumableSlot, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<PlayerConsumableSlot>& t);

    bool IsReady() const { return isReady; }
    AbstractHoldable* NextItem() const { return nextItem.Get(); }
    int Uses() const { return uses; }
    float CooldownRemaining() const { return cooldownRemaining; }

    Smeltry::Ref<AbstractHoldable> consumable;
    // -1: without end; a positive count is the number of items still to offer.
    int uses = -1;
    float cooldown = 5.0f;

  protected:
    void Start() override;
    void Update() override;

  private:
    void HandleItemGrabbed(GameplayHand* hand);

    float cooldownRemaining = 0.0f;
    bool isReady = false;
    Smeltry::Ref<AbstractHoldable> nextItem;
    Smeltry::Subscriptions nextItemSubscriptions;
};

}  // namespace Grimhollow::Gameplay
