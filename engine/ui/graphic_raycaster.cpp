#include "engine/ui/graphic_raycaster.h"

#include <vector>

#include <glm/geometric.hpp>

#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace Smeltry {

namespace {

// A CanvasGroup at or above the graphic lets rays through it when its blocksRaycasts is off or it
// has faded the graphic out entirely: a page hidden by its group alone, without a canvas of its own
// to switch off, must not catch the pointer meant for what shows behind it.
bool BlockedByGroups(const Trellin& start) {
    for (const Trellin* t = &start; t != nullptr; t = t->ParentTrellin()) {
        for (const auto& component : t->Components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (group == nullptr || !group->IsActiveAndEnabled()) continue;
            if (!group->blocksRaycasts() || group->alpha() <= 0.0f) return true;
        }
    }
    return false;
}

// The graphics under the canvas being cast against, gathered again on every cast into room kept
// from the last: a pointer over a menu casts every frame. A cast reads the hierarchy and never
// casts again inside itself.
std::vector<Graphic*>& GraphicsUnderCanvas() {
    thread_local std::vector<Graphic*> graphics;
    return graphics;
}

}  // namespace

Canvas* GraphicRaycaster::canvas() const {
    return GetComponent<Canvas>();
}

Camera* GraphicRaycaster::eventCamera() const {
    const Canvas* c = canvas();
    return c != nullptr ? c->worldCamera() : nullptr;
}

int GraphicRaycaster::sortOrderPriority() const {
    const Canvas* c = canvas();
    return c != nullptr ? c->sortingOrder() : 0;
}

void GraphicRaycaster::Raycast(PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) {
    Camera* camera = eventCamera();
    if (camera == nullptr || !camera->IsActiveAndEnabled()) return;
    Raycast(camera->ScreenPointToRay(eventData.position), resultAppendList, camera->farClipPlane());
}

void GraphicRaycaster::Raycast(const Ray& ray, std::vector<RaycastResult>& resultAppendList,
                               float maxDistance) {
    Canvas* own = canvas();
    if (own == nullptr || !own->IsActiveAndEnabled() || !IsActiveAndEnabled()) return;
    // Hierarchy order is draw order: a graphic listed later is drawn over the ones before it.
    std::vector<Graphic*>& graphics = GraphicsUnderCanvas();
    graphics.clear();
    GetTrellin()->GetComponentsInChildren(graphics);
    int depth = 0;
    for (Graphic* graphic : graphics) {
        ++depth;
        if (!graphic->IsActiveAndEnabled() || !graphic->raycastTarget()) continue;
        if (graphic->canvas() != own) continue;
        const RectTransform* rect = graphic->rectTransform();
        if (rect == nullptr) continue;
        glm::vec2 local;
        float distance = 0.0f;
        if (!rect->RaycastPlane(ray.origin, ray.direction, local, distance)) continue;
        if (distance > maxDistance || !rect->rect().Contains(local)) continue;
        if (BlockedByGroups(*graphic->GetTrellin())) continue;
        RaycastResult hit;
        hit.gameObject = Ref<Trellin>(graphic->GetTrellin());
        hit.module = Ref<BaseRaycaster>(this);
        hit.distance = distance;
        hit.depth = depth;
        hit.sortingOrder = own->sortingOrder();
        hit.worldPosition = ray.origin + glm::normalize(ray.direction) * distance;
        hit.worldNormal = -graphic->GetTransform()->Forward();
        resultAppendList.push_back(hit);
    }
}

}  // namespace Smeltry
