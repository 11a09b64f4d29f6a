/*
 * Moves the content by dragging, by scrolling and by a normalised vertical position, all three
 * ending in SetContentAnchoredPosition, which holds the locked axes still. A drag stores the
 * pointer's place and the content's place once at its start; each later drag event sets the
 * content from that pair until the left button's drag ends.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"

namespace Smeltry {

void ScrollRect::Describe(TypeBuilder<ScrollRect>& t) {
    t.Field("content", &ScrollRect::content_);
    t.Field("horizontal", &ScrollRect::horizontal_);
    t.Field("vertical", &ScrollRect::vertical_);
    t.Field("scrollSensitivity", &ScrollRect::scrollSensitivity_);
}

void ScrollRect::SetContent(RectTransform* value) {
    content_ = Ref<RectTransform>(value);
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
    RectTransform* rect = content();
    if (rect == nullptr) return;
    const glm::vec2 current = rect->anchoredPosition();
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    // The shift is added to the local position instead of copying the anchored one over, so an
    // offset between the two survives.
    const glm::vec2 shift = position - current;
    if (shift.x == 0.0f && shift.y == 0.0f) return;
    rect->SetAnchoredPosition(position);
    Transform* transform = rect->GetTransform();
    transform->SetLocalPosition(transform->LocalPosition() + glm::vec3(shift, 0.0f));
}

// Measures in the viewport's units, not the content's, because the content moves during a drag and
// would carry its own reference along. On false, `local` is left untouched.
bool ScrollRect::PointerLocal(const RaycastResult& hit, glm::vec2& local) const {
    if (!hit.gameObject) return false;
    const RectTransform* viewport = GetComponent<RectTransform>();
    if (viewport == nullptr) return false;
    local = viewport->WorldToLocalPoint(hit.worldPosition);
    return true;
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsActiveAndEnabled() || content() == nullptr) return;
    // The drag counts from where the pointer was pressed, so the content stays under it.
    if (!PointerLocal(eventData.pointerPressRaycast, pointerStartLocal_) &&
        !PointerLocal(eventData.pointerCurrentRaycast, pointerStartLocal_)) {
        return;
    }
    contentStartPosition_ = content()->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.button != InputButton::Left || !IsActiveAndEnabled() || content() == nullptr)
        return;
    glm::vec2 local;
    if (!PointerLocal(eventData.pointerCurrentRaycast, local)) return;
    // Counted from the start of the drag, not from the last event, so rounding does not pile up:
    // start 0, pressed at -0.5, now at 0.25 gives 0.75.
    SetContentAnchoredPosition(contentStartPosition_ + (local - pointerStartLocal_));
}

float ScrollRect::verticalNormalizedPosition() const {
    const RectTransform* rect = content();
    const RectTransform* view = GetTrellin()->GetComponent<RectTransform>();
    if (rect == nullptr || view == nullptr) return 1.0f;
    const float range = rect->sizeDelta().y - view->sizeDelta().y;
    // Also keeps the division below from meeting a zero range.
    if (range <= 0.0f) return 1.0f;
    return std::clamp(1.0f - rect->anchoredPosition().y / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    RectTransform* rect = content();
    const RectTransform* view = GetTrellin()->GetComponent<RectTransform>();
    if (rect == nullptr || view == nullptr) return;
    const float range = std::max(0.0f, rect->sizeDelta().y - view->sizeDelta().y);
    const bool wasVertical = vertical_;
    // Switched on for this one call, since SetContentAnchoredPosition would otherwise drop the new
    // y on a list that does not scroll vertically.
    vertical_ = true;
    // With content 6 high in a view 2 high the range is 4, so 0.25 gives y = 0.75 * 4 = 3.
    SetContentAnchoredPosition({rect->anchoredPosition().x, (1.0f - std::clamp(value, 0.0f, 1.0f)) * range});
    vertical_ = wasVertical;
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || content() == nullptr) return;
    glm::vec2 delta = eventData.scrollDelta;
    // A one-axis list scrolls with whichever axis of the stick or wheel moved most.
    if (vertical_ && !horizontal_) {
        // The sign is kept: (-2, 1) scrolls by -2. On a tie the list's own axis wins.
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal_ && !vertical_) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    SetContentAnchoredPosition(content()->anchoredPosition() + delta * scrollSensitivity_);
}

}  // namespace Smeltry
