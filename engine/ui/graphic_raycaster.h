#pragma once

#include <vector>

#include "engine/math/ray.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/base_raycaster.h"

namespace Smeltry {

class Canvas;

// Finds the graphics of its canvas under a pointer. A graphic is its RectTransform's world
// rectangle; it can be hit when it is active and enabled, is a raycast target, belongs to this
// canvas (not to a canvas nested inside it) and no CanvasGroup at or above it has blocksRaycasts
// off or an alpha of 0 (a page faded out is hidden, whatever its other flags). A disabled canvas is
// not hit at all.
class GraphicRaycaster : public BaseRaycaster {
    SMELTRY_TYPE(GraphicRaycaster, BaseRaycaster)

  public:
    GraphicRaycaster() = default;
    static void Describe(TypeBuilder<GraphicRaycaster>&) {}

    // Casts the ray through the pointer's screen position on the canvas's event camera. A canvas
    // without an event camera is not hit.
    void Raycast(PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) override;
    // Casts a world ray (hits up to maxDistance along it).
    void Raycast(const Ray& ray, std::vector<RaycastResult>& resultAppendList, float maxDistance);
    Camera* eventCamera() const override;
    int sortOrderPriority() const override;

    Canvas* canvas() const;
};

}  // namespace Smeltry
