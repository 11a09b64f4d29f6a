/*
 * Turns the aimed camera and the button flag into UI events, one Process call per frame. Each call
 * raycasts from the screen centre, then handles a press or release, the hover, a drag and last the
 * scroll. The event data lives from frame to frame, because a release needs the targets that the
 * press stored.
 */
#pragma once

#include <memory>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/math/quaternion.h"
#include "engine/object/ref.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/ui/base_input_module.h"
#include "engine/ui/event_system.h"
#include "engine/ui/execute_events.h"

namespace Smeltry::Testing {

// A laser pointer for tests: an event camera placed on the pointer's ray, the pointer at the
// centre of the camera's screen, and one button. Each frame it raycasts, moves the hover, and
// sends down, up, click, drag and scroll events the usual way. A press turns into a drag as soon
// as the hit point moves. Put it beside an EventSystem and make `Aim`'s camera the canvases'
// event camera.
class TestPointerInputModule : public BaseInputModule {
  public:
    void SetCamera(Camera* camera) { camera_ = Ref<Camera>(camera); }
    void Aim(const glm::vec3& origin, const glm::vec3& direction) {
        if (Camera* camera = camera_.Get()) {
            camera->GetTransform()->SetPositionAndRotation(origin, Quaternion::LookRotation(direction));
        }
    }
    void SetPressed(bool pressed) { pressed_ = pressed; }
    // Sent with the next frame only.
    void Scroll(const glm::vec2& delta) { scroll_ = delta; }

    // Null until Process has first run with both an event system and a camera.
    PointerEventData* pointer() const { return data_.get(); }

    void Process() override {
        EventSystem* system = eventSystem();
        Camera* camera = camera_.Get();
        // Leaving here keeps the button change and the scroll pending for the next frame that has
        // both.
        if (system == nullptr || camera == nullptr) return;
        if (!data_) data_ = std::make_unique<PointerEventData>(system);
        PointerEventData& data = *data_;
        data.Reset();
        // The pointer stays at the centre, (100, 50) on a 200 by 100 screen; aiming moves the
        // camera instead.
        data.position = {camera->pixelWidth() * 0.5f, camera->pixelHeight() * 0.5f};
        data.delta = {0.0f, 0.0f};
        data.button = InputButton::Left;
        system->RaycastAll(data, raycastResultCache);
        data.pointerCurrentRaycast = FindFirstRaycast(raycastResultCache);
        raycastResultCache.clear();
        Trellin* current = data.pointerCurrentRaycast.gameObject.Get();

        // Only changes between processed frames count: pressing and releasing between two of them
        // sends nothing.
        const bool pressedNow = pressed_ && !wasPressed_;
        const bool releasedNow = !pressed_ && wasPressed_;
        wasPressed_ = pressed_;

        if (pressedNow) {
            data.eligibleForClick = true;
            data.dragging = false;
            data.useDragThreshold = true;
            data.pressPosition = data.position;
            data.pointerPressRaycast = data.pointerCurrentRaycast;
            DeselectIfSelectionChanged(current, data);
            Trellin* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
                current, data, ExecuteEvents::pointerDownHandler);
            // With no down handler in the hierarchy, the click handler becomes the press target,
            // so an object that only takes clicks can still be clicked.
            if (pressed == nullptr) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
            data.pointerPress = Ref<Trellin>(pressed);
            data.rawPointerPress = Ref<Trellin>(current);
            data.pointerDrag = Ref<Trellin>(ExecuteEvents::GetEventHandler<IDragHandler>(current));
            // Stays at the press point, so slow movement adds up over frames until it starts a
            // drag.
            lastHit_ = data.pointerCurrentRaycast.worldPosition;
        }
        if (releasedNow) {
            ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(), data,
                                                      ExecuteEvents::pointerUpHandler);
            Trellin* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
            // A click needs the release to be over the click handler that was pressed. A drop is
            // sent only when there is no click and a drag is under way.
            if (data.pointerPress && data.pointerPress.Get() == upHandler && data.eligibleForClick) {
                ExecuteEvents::Execute<IPointerClickHandler>(data.pointerPress.Get(), data,
                                                             ExecuteEvents::pointerClickHandler);
            } else if (data.pointerDrag && data.dragging) {
                ExecuteEvents::ExecuteHierarchy<IDropHandler>(current, data, ExecuteEvents::dropHandler);
            }
            data.eligibleForClick = false;
            data.pointerPress = nullptr;
            data.rawPointerPress = nullptr;
            // The end of the drag follows the drop, so the drag target and flag are cleared only
            // after both.
            if (data.pointerDrag && data.dragging) {
                ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(), data,
                                                        ExecuteEvents::endDragHandler);
            }
            data.dragging = false;
            data.pointerDrag = nullptr;
        }

        HandlePointerExitAndEnter(data, current);

        // The press frame never drags, and a release has already cleared the drag target above.
        if (pressed_ && !pressedNow && data.pointerDrag) {
            const glm::vec3 hit = data.pointerCurrentRaycast.worldPosition;
            // A ray that hits nothing cannot begin a drag, but one already begun goes on without a
            // hit. The first drag event follows in the same frame as the begin event.
            if (!data.dragging && current != nullptr && glm::length(hit - lastHit_) > 1e-5f) {
                ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag.Get(), data,
                                                          ExecuteEvents::beginDragHandler);
                data.dragging = true;
            }
            if (data.dragging) {
                // A drag that has begun is no longer a click.
                if (data.pointerPress != data.pointerDrag) {
                    // The press target differs from the dragged object, so it gets its up event
                    // now and the later release cannot click it. When they are the same object,
                    // the press is kept and a release over it still clicks.
                    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(), data,
                                                              ExecuteEvents::pointerUpHandler);
                    data.eligibleForClick = false;
                    data.pointerPress = nullptr;
                    data.rawPointerPress = nullptr;
                }
                ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.Get(), data,
                                                     ExecuteEvents::dragHandler);
            }
        }

        data.scrollDelta = scroll_;
        // Cleared before the event goes out, so a handler that calls Scroll queues it for the next
        // frame.
        scroll_ = {0.0f, 0.0f};
        if (data.IsScrolling()) {
            Trellin* scrollTarget = ExecuteEvents::GetEventHandler<IScrollHandler>(current);
            ExecuteEvents::ExecuteHierarchy<IScrollHandler>(scrollTarget, data, ExecuteEvents::scrollHandler);
        }
    }

  private:
    Ref<Camera> camera_;
    std::unique_ptr<PointerEventData> data_;
    bool pressed_ = false;
    // The button as the last processed frame saw it.
    bool wasPressed_ = false;
    glm::vec2 scroll_{0.0f};
    glm::vec3 lastHit_{0.0f};
};

}  // namespace Smeltry::Testing
