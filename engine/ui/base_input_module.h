#pragma once

#include <vector>

#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/raycast_result.h"

namespace Smeltry {

class EventSystem;

// Turns some input device into UI events. It sits on the event system's object; the event system
// calls Process() once a frame, in the update phase, while the module is active and enabled.
// A module keeps a PointerEventData per pointer, fills it from its device, asks
// eventSystem()->RaycastAll for what the pointer is over, takes FindFirstRaycast, and sends
// events with ExecuteEvents; HandlePointerExitAndEnter does the hover bookkeeping.
class BaseInputModule : public Cogwork {
    SMELTRY_TYPE(BaseInputModule, Cogwork)

  public:
    virtual void Process() = 0;

    // The event system on the same object, or null.
    EventSystem* eventSystem() const;

    // The first result that hit an object, or an empty result.
    static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& candidates);
    // The deepest object that both have at or above them, or null.
    static Trellin* FindCommonRoot(Trellin* a, Trellin* b);

  protected:
    BaseInputModule() = default;

    // Moves the pointer's hover to `newEnterTarget` (null: over nothing). Objects it leaves (the
    // old one and its ancestors up to, not including, the deepest one shared with the new) get
    // exit events, leaf first; objects it reaches (the new one and its ancestors up to the shared
    // one) get enter events, leaf first. Nothing is sent when the target is unchanged.
    void HandlePointerExitAndEnter(PointerEventData& currentPointerData, Trellin* newEnterTarget);
    // Clears the selection when pressing on something that would not itself be selected.
    void DeselectIfSelectionChanged(Trellin* currentOverGo, BaseEventData& pointerEvent);

    std::vector<RaycastResult> raycastResultCache;
};

}  // namespace Smeltry
