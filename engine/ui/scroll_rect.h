#pragma once

#include <glm/vec2.hpp>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/raycast_result.h"

namespace Smeltry {

class RectTransform;

// Moves its content rectangle by scrolling and by dragging, along the axes it allows. Moving the
// content shifts both its anchored position and its Transform's local position, so what the
// pointer hits moves with it. A positive scroll delta moves the content up (or right).
class ScrollRect : public Cogwork,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    SMELTRY_TYPE(ScrollRect, Cogwork)

  public:
    ScrollRect() = default;
    static void Describe(TypeBuilder<ScrollRect>& t);

    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* value);
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool value) { horizontal_ = value; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool value) { vertical_ = value; }
    // Where the content stands in its vertical range, 1 at the top (anchored y 0) and 0 at the
    // bottom (anchored y = content height - view height); 1 while the content fits the view.
    float verticalNormalizedPosition() const;
    // Moves the content there; the value is clamped to 0..1.
    void SetVerticalNormalizedPosition(float value);
    float scrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float value) { scrollSensitivity_ = value; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

  private:
    // Moves the content so that its anchored position becomes `position` (allowed axes only).
    void SetContentAnchoredPosition(glm::vec2 position);
    bool PointerLocal(const RaycastResult& hit, glm::vec2& local) const;

    Ref<RectTransform> content_;
    bool horizontal_ = true;
    bool vertical_ = true;
    float scrollSensitivity_ = 1.0f;

    bool dragging_ = false;
    glm::vec2 pointerStartLocal_{0.0f};
    glm::vec2 contentStartPosition_{0.0f};
};

}  // namespace Smeltry
