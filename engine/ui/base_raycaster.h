#pragma once

#include <vector>

#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/raycast_result.h"

namespace Smeltry {

class Camera;

// Something the event system asks what a pointer is over. Every active and enabled raycaster in
// the loaded scenes is asked, and their answers merged nearest first.
class BaseRaycaster : public Cogwork {
    SMELTRY_TYPE(BaseRaycaster, Cogwork)

  public:
    // Appends what the pointer hits (in any order; the event system sorts).
    virtual void Raycast(PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) = 0;
    // The camera whose screen the pointer positions are on, or null.
    virtual Camera* eventCamera() const = 0;
    virtual int sortOrderPriority() const { return 0; }
    virtual int renderOrderPriority() const { return 0; }

  protected:
    BaseRaycaster() = default;
};

}  // namespace Smeltry
