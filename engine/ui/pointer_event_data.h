#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/object/ref.h"
#include "engine/scene/trellin.h"
#include "engine/ui/base_event_data.h"
#include "engine/ui/raycast_result.h"

namespace Smeltry {

enum class InputButton : std::int32_t { Left = 0, Right = 1, Middle = 2 };

// The state of one pointer, kept by its input module from frame to frame and handed to every
// pointer event. Screen points are in the event camera's pixels.
class PointerEventData : public BaseEventData {
  public:
    explicit PointerEventData(EventSystem* eventSystem) : BaseEventData(eventSystem) {}

    int pointerId = 0;
    InputButton button = InputButton::Left;
    glm::vec2 position{0.0f};
    // How far the position moved since the last frame.
    glm::vec2 delta{0.0f};
    // Where the pointer was when it was pressed.
    glm::vec2 pressPosition{0.0f};
    glm::vec2 scrollDelta{0.0f};

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    // The object the pointer is over (the one that took the enter event).
    Ref<Trellin> pointerEnter;
    // Every object that has been sent an enter event and not yet an exit event: pointerEnter and
    // the ancestors that handled it with it.
    std::vector<Ref<Trellin>> hovered;
    // The object that took the press (down handler, else click handler), and the object that was
    // hit when pressing whether or not it handles anything.
    Ref<Trellin> pointerPress;
    Ref<Trellin> rawPointerPress;
    // The object being dragged, and whether a drag has begun.
    Ref<Trellin> pointerDrag;
    bool dragging = false;
    // Whether releasing over the pressed object still counts as a click.
    bool eligibleForClick = false;
    int clickCount = 0;
    float clickTime = 0.0f;
    bool useDragThreshold = true;

    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
    bool IsScrolling() const { return scrollDelta.x != 0.0f || scrollDelta.y != 0.0f; }
};

}  // namespace Smeltry
