/*
 * Filters the colliders a scan offers and keeps track of the one item in focus. ProcessScanResult
 * stores the candidate and judges it, then OnPostScan moves the focus to it or clears the focus.
 * Disabling the scanner also ends the focus.
 */
#include "mission/player/holdable_sensor.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay {

void HoldableSensor::Describe(Smeltry::TypeBuilder<HoldableSensor>&) {}

// Duplicates are kept, and a removal erases one entry, so an item added twice stays black-listed
// until it is removed twice.
void HoldableSensor::AddToBlackList(IHoldableItem* item) {
    blackList.emplace_back(item);
}

bool HoldableSensor::RemoveFromBlackList(IHoldableItem* item) {
    auto found =
        std::find_if(blackList.begin(), blackList.end(),
                     [item](const Smeltry::Ref<IHoldableItem>& entry) { return entry.Get() == item; });
    if (found == blackList.end()) return false;
    blackList.erase(found);
    return true;
}

bool HoldableSensor::IsBlackListed(const IHoldableItem* item) const {
    return std::any_of(blackList.begin(), blackList.end(),
                       [item](const Smeltry::Ref<IHoldableItem>& entry) { return entry.Get() == item; });
}

bool HoldableSensor::ProcessScanResult(Smeltry::Collider* collider) {
    IHoldableItem* item = collider->GetTrellin()->GetComponentInParent<IHoldableItem>();
    // Stored before the checks, so it may hold a refused item; OnPostScan therefore reads it only
    // after a successful scan.
    scanResult = item;
    if (item == nullptr || !item->ItemEnabled()) return false;
    // An item in a hand is refused unless it is an AutoGrab item, which goes on to the remaining
    // checks.
    if (item->IsCurrentlyHeld() && !item->AutoGrab()) return false;
    if (item->IsCurrentlyGettingGrabbed()) return false;
    return !IsBlackListed(item);
}

void HoldableSensor::OnPostScan(bool wasScanSuccessful) {
    IHoldableItem* accepted = wasScanSuccessful ? scanResult.Get() : nullptr;
    IHoldableItem* focussed = currentFocussedGrabbable.Get();
    // When focus moves from one item to another, the old one is told of the end before the new one
    // is told of the start.
    if (focussed != nullptr && focussed != accepted) focussed->HandleItemFocusEnded();
    currentFocussedGrabbable = accepted;
    if (accepted != nullptr) accepted->HandleItemFocusStarted();
}

void HoldableSensor::HandleScannerDisabled() {
    AbstractScanner::HandleScannerDisabled();
    EndFocus();
}

void HoldableSensor::EndFocus() {
    IHoldableItem* focussed = currentFocussedGrabbable.Get();
    // Cleared before the callback, so the item's handler already sees no focus and a second call
    // does nothing.
    currentFocussedGrabbable = nullptr;
    if (focussed != nullptr) focussed->HandleItemFocusEnded();
}

}  // namespace Grimhollow::Gameplay
