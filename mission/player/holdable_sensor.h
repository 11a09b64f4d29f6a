#pragma once

#include <vector>

#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "foundation/game_utils/abstract_scanner.h"
#include "mission/player/i_holdable_item.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Gameplay {

// A hand's reach: finds the grabbable item near the hand and tells items when they gain and lose
// the grab focus. Items that the hand must not take (the grip of the gun it holds) are black-listed.
class HoldableSensor : public Utils::AbstractScanner {
    SMELTRY_TYPE(HoldableSensor, Utils::AbstractScanner)

  public:
    static void Describe(Smeltry::TypeBuilder<HoldableSensor>& t);

    IHoldableItem* CurrentFocussedGrabbable() const { return currentFocussedGrabbable.Get(); }
    void AddToBlackList(IHoldableItem* item);
    bool RemoveFromBlackList(IHoldableItem* item);
    bool IsBlackListed(const IHoldableItem* item) const;

  protected:
    bool ProcessScanResult(Smeltry::Collider* collider) override;
    // Focus starts again after every successful scan, also for the item already in focus, so
    // receivers treat a repeated start as no change; it ends once, when the item leaves or is refused.
    void OnPostScan(bool wasScanSuccessful) override;
    void HandleScannerDisabled() override;

  private:
    void EndFocus();

    Smeltry::Ref<IHoldableItem> currentFocussedGrabbable;
    Smeltry::Ref<IHoldableItem> scanResult;
    std::vector<Smeltry::Ref<IHoldableItem>> blackList;
};

}  // namespace Grimhollow::Gameplay
