/*
 * Stacks child rectangles vertically in two passes. The first collects the active children that
 * have a RectTransform and sums their heights, with spacing only between them; the second places
 * them from the top edge down. The total must be known first, because the top edge depends on it.
 */
#include "engine/ui/vertical_layout_group.h"

#include <vector>

#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/rect_transform.h"

namespace Smeltry {

void VerticalLayoutGroup::Describe(TypeBuilder<VerticalLayoutGroup>& t) {
    t.Field("spacing", &VerticalLayoutGroup::spacing_);
}

void VerticalLayoutGroup::RebuildLayout() {
    RectTransform* own = GetTrellin()->GetComponent<RectTransform>();
    if (own == nullptr) return;
    Transform* transform = GetTransform();
    std::vector<RectTransform*> stacked;
    float height = 0.0f;
    for (int i = 0; i < transform->ChildCount(); ++i) {
        Transform* child = transform->GetChild(i);
        if (!child->GetTrellin()->ActiveSelf()) continue;
        RectTransform* rect = child->GetTrellin()->GetComponent<RectTransform>();
        if (rect == nullptr) continue;
        if (!stacked.empty()) height += spacing_;
        stacked.push_back(rect);
        height += rect->sizeDelta().y;
    }
    own->SetSizeDelta({own->sizeDelta().x, height});
    // The top edge measured from the own pivot. Heights 20 and 30 with spacing 5 give 55; with all
    // pivots at 0.5 the cursor starts at 27.5 and the children land at 17.5 and -12.5.
    float cursor = (1.0f - own->pivot().y) * height;
    for (RectTransform* rect : stacked) {
        const float y = cursor - (1.0f - rect->pivot().y) * rect->sizeDelta().y;
        rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
        Transform* childTransform = rect->GetTransform();
        const glm::vec3 local = childTransform->LocalPosition();
        childTransform->SetLocalPosition({local.x, y, local.z});
        cursor -= rect->sizeDelta().y + spacing_;
    }
}

}  // namespace Smeltry
