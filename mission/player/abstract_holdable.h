/*
 * Stores which hand holds an item and the switches that tell a hand what it may do with it.
 * GameplayHand reads the switches through the interface and reports back through the Handle calls,
 * which are final so that a subclass cannot skip the state change. The switches only inform the
 * hand: the Handle calls here do not check them.
 */
#pragma once

#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "mission/player/i_holdable_item.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Gameplay {

// The game's holdables. The base keeps the grab state; subclasses react through the hooks, which
// run after the state has changed on a grab and before the release event on a release.
class AbstractHoldable : public Smeltry::Cogwork, public IHoldableItem {
    SMELTRY_TYPE(AbstractHoldable, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<AbstractHoldable>& t);

    bool IsCurrentlyGettingGrabbed() const override { return isCurrentlyGettingGrabbed; }
    // The hand is recorded when a grab completes, so a free item on its way to a hand reports
    // false here and true from IsCurrentlyGettingGrabbed.
    bool IsCurrentlyHeld() const override { return currentHand.Get() != nullptr; }
    GameplayHand* CurrentHand() const { return currentHand.Get(); }
    bool CanBeReleased() const override { return canBeReleased; }
    void SetCanBeReleased(bool value) { canBeReleased = value; }
    bool CanBeGrabbed() const override { return canBeGrabbed; }
    void SetCanBeGrabbed(bool value) { canBeGrabbed = value; }
    bool CanBePickedUp() const override { return canBePickedUp; }
    void SetCanBePickedUp(bool value) { canBePickedUp = value; }
    bool CanBeSwapped() const override { return canBeSwapped; }
    void SetCanBeSwapped(bool value) { canBeSwapped = value; }
    bool AutoGrab() const override { return autoGrab; }
    void SetAutoGrab(bool value) { autoGrab = value; }
    HoldableItemHandInfo* HandInfo() const override;
    HoldableItemControllerPositions* ControllerPositions() const override;
    bool ItemEnabled() const override { return Enabled(); }
    Smeltry::Transform* ItemTransform() const override { return GetTransform(); }

    void HandleGrabProcessStarted(GameplayHand* hand) final;
    void HandleItemGrabbed(GameplayHand* hand) final;
    void HandleItemReleased(GameplayHand* hand) final;
    void UpdateInput(Core::Input::HandInput*, VisualHand*) override {}
    void HandleItemFocusStarted() override {}
    void HandleItemFocusEnded() override {}

    Smeltry::Event<GameplayHand*> OnGrabbed;
    Smeltry::Event<GameplayHand*> OnReleased;

    Smeltry::Ref<HoldableItemControllerPositions> controllerPositions;
    Smeltry::Ref<HoldableItemHandInfo> holdableItemHandInfo;

  protected:
    virtual void OnGrabProcessStarted(GameplayHand*) {}
    virtual void OnItemGrabbed(GameplayHand*) {}
    virtual void OnItemReleased(GameplayHand*) {}

  private:
    bool isCurrentlyGettingGrabbed = false;
    Smeltry::Ref<GameplayHand> currentHand;
    // When false, the item stays in its place and the hand model goes to it instead.
    bool canBePickedUp = true;
    // When false, UpdateReleasing in GameplayHand keeps the item; Release itself does not look at
    // this.
    bool canBeReleased = true;
    // While false, the holding hand turns its sensor off.
    bool canBeSwapped = false;
    bool canBeGrabbed = true;
    // When true, an empty hand takes the item as soon as it is focussed, and loosening the grip
    // does not drop it.
    bool autoGrab = false;
};

}  // namespace Grimhollow::Gameplay
