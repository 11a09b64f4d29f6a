#pragma once

#include "engine/object/ref.h"
#include "engine/scene/trellin.h"

namespace Smeltry {

class EventSystem;
class BaseInputModule;

// What every UI event carries: the event system that sent it and whether a handler has used it.
class BaseEventData {
  public:
    explicit BaseEventData(EventSystem* eventSystem);
    virtual ~BaseEventData() = default;
    BaseEventData(const BaseEventData&) = default;
    BaseEventData& operator=(const BaseEventData&) = default;

    EventSystem* eventSystem() const { return eventSystem_.Get(); }
    BaseInputModule* currentInputModule() const;
    // The event system's selected object (null without an event system).
    Trellin* selectedObject() const;
    void SetSelectedObject(Trellin* value);

    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }

  private:
    Ref<EventSystem> eventSystem_;
    bool used_ = false;
};

}  // namespace Smeltry
