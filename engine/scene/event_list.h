#pragma once

#include <string>
#include <vector>

#include "engine/object/object.h"
#include "engine/object/ref.h"

namespace Smeltry {

template <class T>
class TypeBuilder;

// One call of an EventList: a method, registered by name in the target's type (TypeBuilder::Method),
// called on the target. A method that takes a value gets the argument field of its kind; the
// others are ignored.
struct EventCall {
    // An object or a component (or an asset); a call whose target is gone is passed over.
    Ref<Object> target;
    std::string method;
    bool boolArgument = false;
    int intArgument = 0;
    float floatArgument = 0.0f;
    std::string stringArgument;
    // Handed to a method that takes an object: for one that takes a Transform, an object's id
    // stands for the object's transform, as in references.
    Ref<Object> objectArgument;

    static void Describe(TypeBuilder<EventCall>& t);
    // A content file whose call names no method of its target, or an argument the method cannot
    // take, is refused.
    void OnContentLoaded() const;
};

// Callbacks bound in scene data: calls made in the order they are listed. Content writes it as
// {"calls": [{"target": {"ref": "id"}, "method": "Open"}, ...]} (docs/content-format.md).
class EventList {
  public:
    EventList() = default;
    explicit EventList(std::vector<EventCall> calls) : calls_(std::move(calls)) {}

    // Makes every call, in order, on the targets still alive. An exception thrown by a method
    // reaches the caller and ends the run. Calls added while the list runs wait for the next run.
    void Invoke() const;

    const std::vector<EventCall>& calls() const { return calls_; }
    void AddCall(EventCall call) { calls_.push_back(std::move(call)); }
    bool empty() const { return calls_.empty(); }

    static void Describe(TypeBuilder<EventList>& t);

  private:
    std::vector<EventCall> calls_;
};

}  // namespace Smeltry
