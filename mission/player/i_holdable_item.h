#pragma once

namespace Smeltry {
class Transform;
}

namespace Grimhollow::Core::Input {
class HandInput;
}

namespace Grimhollow::Gameplay {

class GameplayHand;
class HoldableItemControllerPositions;
class HoldableItemHandInfo;
class VisualHand;

// Anything a tracked hand can take: guns, a gun's second-hand grip, grabbable props.
class IHoldableItem {
  public:
    virtual ~IHoldableItem() = default;
    virtual bool IsCurrentlyGettingGrabbed() const = 0;
    virtual bool IsCurrentlyHeld() const = 0;
    virtual bool CanBeReleased() const = 0;
    virtual bool CanBeGrabbed() const = 0;
    // True: the item travels into the hand. False: the hand travels to the item, which stays put.
    virtual bool CanBePickedUp() const = 0;
    // While held, the hand keeps looking for other items and may drop this one for another.
    virtual bool CanBeSwapped() const = 0;
    // An empty hand takes it as soon as it is in reach, and the grab control never lets it go.
    virtual bool AutoGrab() const = 0;
    virtual HoldableItemHandInfo* HandInfo() const = 0;
    virtual HoldableItemControllerPositions* ControllerPositions() const = 0;
    virtual bool ItemEnabled() const = 0;
    virtual Smeltry::Transform* ItemTransform() const = 0;
    virtual void HandleItemGrabbed(GameplayHand* hand) = 0;
    virtual void HandleItemReleased(GameplayHand* hand) = 0;
    virtual void HandleItemFocusStarted() = 0;
    virtual void HandleItemFocusEnded() = 0;
    virtual void UpdateInput(Core::Input::HandInput* handInput, VisualHand* visualHand) = 0;
    virtual void HandleGrabProcessStarted(GameplayHand* hand) = 0;
};

}  // namespace Grimhollow::Gameplay
