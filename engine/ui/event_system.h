#pragma once

#include <vector>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"
#include "engine/ui/base_event_data.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/raycast_result.h"

namespace Smeltry {

class BaseInputModule;

// Runs the UI's input: keeps the selected object, merges what every raycaster hits, and once a
// frame, in the update phase, lets its input module (the first active and enabled BaseInputModule
// on its object) turn pointer state into events. Only the current event system processes input:
// the one enabled last, or, when that goes, another still enabled.
class EventSystem : public Cogwork {
    SMELTRY_TYPE(EventSystem, Cogwork)

  public:
    EventSystem() = default;
    static void Describe(TypeBuilder<EventSystem>& t) {
        t.Field("firstSelectedGameObject", &EventSystem::firstSelected_);
        t.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold_);
    }

    static EventSystem* current();
    static void SetCurrent(EventSystem* value);

    Trellin* currentSelectedGameObject() const { return currentSelected_.Get(); }
    Trellin* firstSelectedGameObject() const { return firstSelected_.Get(); }
    void SetFirstSelectedGameObject(Trellin* value) { firstSelected_ = Ref<Trellin>(value); }
    // Selects `selected` (null selects nothing): the old selection gets a deselect event, the new
    // one a select event. Selecting from inside a select or deselect handler is refused with an
    // error in the log, as the two events would interleave.
    void SetSelectedGameObject(Trellin* selected, BaseEventData& pointer);
    void SetSelectedGameObject(Trellin* selected);
    bool alreadySelecting() const { return selecting_; }

    // Every active raycaster's hits for the pointer, nearest first (ties: higher sorting order,
    // then higher depth first).
    void RaycastAll(PointerEventData& eventData, std::vector<RaycastResult>& raycastResults) const;
    static bool RaycastComparer(const RaycastResult& lhs, const RaycastResult& rhs);

    BaseInputModule* currentInputModule() const;
    // How far a pointer must move, in pixels, before a press becomes a drag.
    int pixelDragThreshold() const { return pixelDragThreshold_; }
    void SetPixelDragThreshold(int value) { pixelDragThreshold_ = value; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

  private:
    Ref<Trellin> firstSelected_;
    Ref<Trellin> currentSelected_;
    int pixelDragThreshold_ = 10;
    bool selecting_ = false;
};

}  // namespace Smeltry
