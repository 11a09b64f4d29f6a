#pragma once

#include <exception>
#include <functional>
#include <vector>

#include "engine/object/debug.h"
#include "engine/object/exceptions.h"
#include "engine/object/ref.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"
#include "engine/ui/base_event_data.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/pointer_event_data.h"

namespace Smeltry {

// Sends UI events to the components of an object that handle them.
//
// A handler is a component implementing the event's interface that is active and enabled (a
// script component) or sits on an active object (any other component). Handlers are listed before
// the first one runs, so one that adds or destroys components changes nothing for this event. An
// exception a handler throws is logged and the other handlers still get the event: one broken
// button must not stop the whole menu from working.
class ExecuteEvents {
  public:
    template <class T>
    using EventFunction = std::function<void(T*, BaseEventData&)>;

    // Calls `functor` on every handler of T on `target`; true when there was at least one.
    template <class T, class F>
    static bool Execute(Trellin* target, BaseEventData& eventData, const F& functor) {
        if (target == nullptr) return false;
        std::vector<Ref<Component>> handlers;
        CollectHandlers<T>(*target, handlers);
        for (const auto& handler : handlers) {
            Component* component = handler.Get();
            if (component == nullptr) continue;
            T* typed = dynamic_cast<T*>(component);
            if (typed == nullptr) continue;
            try {
                functor(typed, eventData);
            } catch (const std::exception& e) {
                Debug::LogException(e, component);
            }
        }
        return !handlers.empty();
    }
    template <class T>
    static bool Execute(Trellin* target, BaseEventData& eventData, const EventFunction<T>& functor) {
        return Execute<T, EventFunction<T>>(target, eventData, functor);
    }

    // Sends the event to the first object, from `root` up through its parents, that handles it;
    // returns that object, or null when none does.
    template <class T, class F>
    static Trellin* ExecuteHierarchy(Trellin* root, BaseEventData& eventData, const F& functor) {
        for (Trellin* t = root; t != nullptr; t = t->ParentTrellin()) {
            if (Execute<T>(t, eventData, functor)) return t;
        }
        return nullptr;
    }
    template <class T>
    static Trellin* ExecuteHierarchy(Trellin* root, BaseEventData& eventData,
                                     const EventFunction<T>& functor) {
        return ExecuteHierarchy<T, EventFunction<T>>(root, eventData, functor);
    }

    // Whether the object itself has a handler of T.
    template <class T>
    static bool CanHandleEvent(const Trellin* target) {
        if (target == nullptr) return false;
        for (const auto& component : target->Components()) {
            if (dynamic_cast<T*>(component.get()) != nullptr && ShouldSendToComponent(*component))
                return true;
        }
        return false;
    }
    // The object that would handle T for `root`: it or its nearest ancestor with a handler.
    template <class T>
    static Trellin* GetEventHandler(Trellin* root) {
        for (Trellin* t = root; t != nullptr; t = t->ParentTrellin()) {
            if (CanHandleEvent<T>(t)) return t;
        }
        return nullptr;
    }

    static bool ShouldSendToComponent(const Component& component) {
        if (const auto* cogwork = dynamic_cast<const Cogwork*>(&component))
            return cogwork->IsActiveAndEnabled();
        return component.GetTrellin() != nullptr && component.GetTrellin()->ActiveInHierarchy();
    }

    // The standard calls, one per handler interface.
    static void PointerEnter(IPointerEnterHandler* h, BaseEventData& d) { h->OnPointerEnter(Pointer(d)); }
    static void PointerExit(IPointerExitHandler* h, BaseEventData& d) { h->OnPointerExit(Pointer(d)); }
    static void PointerDown(IPointerDownHandler* h, BaseEventData& d) { h->OnPointerDown(Pointer(d)); }
    static void PointerUp(IPointerUpHandler* h, BaseEventData& d) { h->OnPointerUp(Pointer(d)); }
    static void PointerClick(IPointerClickHandler* h, BaseEventData& d) { h->OnPointerClick(Pointer(d)); }
    static void BeginDrag(IBeginDragHandler* h, BaseEventData& d) { h->OnBeginDrag(Pointer(d)); }
    static void Drag(IDragHandler* h, BaseEventData& d) { h->OnDrag(Pointer(d)); }
    static void EndDrag(IEndDragHandler* h, BaseEventData& d) { h->OnEndDrag(Pointer(d)); }
    static void Drop(IDropHandler* h, BaseEventData& d) { h->OnDrop(Pointer(d)); }
    static void Scroll(IScrollHandler* h, BaseEventData& d) { h->OnScroll(Pointer(d)); }
    static void UpdateSelected(IUpdateSelectedHandler* h, BaseEventData& d) { h->OnUpdateSelected(d); }
    static void Select(ISelectHandler* h, BaseEventData& d) { h->OnSelect(d); }
    static void Deselect(IDeselectHandler* h, BaseEventData& d) { h->OnDeselect(d); }

    // Execute<IPointerClickHandler>(target, data, ExecuteEvents::pointerClickHandler) and so on.
    static constexpr auto pointerEnterHandler = &PointerEnter;
    static constexpr auto pointerExitHandler = &PointerExit;
    static constexpr auto pointerDownHandler = &PointerDown;
    static constexpr auto pointerUpHandler = &PointerUp;
    static constexpr auto pointerClickHandler = &PointerClick;
    static constexpr auto beginDragHandler = &BeginDrag;
    static constexpr auto dragHandler = &Drag;
    static constexpr auto endDragHandler = &EndDrag;
    static constexpr auto dropHandler = &Drop;
    static constexpr auto scrollHandler = &Scroll;
    static constexpr auto updateSelectedHandler = &UpdateSelected;
    static constexpr auto selectHandler = &Select;
    static constexpr auto deselectHandler = &Deselect;

  private:
    static PointerEventData& Pointer(BaseEventData& data) {
        auto* typed = dynamic_cast<PointerEventData*>(&data);
        if (typed == nullptr)
            throw ArgumentException("Invalid type passed to event expecting PointerEventData");
        return *typed;
    }

    template <class T>
    static void CollectHandlers(const Trellin& target, std::vector<Ref<Component>>& out) {
        for (const auto& component : target.Components()) {
            if (dynamic_cast<T*>(component.get()) != nullptr && ShouldSendToComponent(*component)) {
                out.emplace_back(component.get());
            }
        }
    }
};

}  // namespace Smeltry
