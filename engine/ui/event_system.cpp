#include "engine/ui/event_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/object/debug.h"
#include "engine/scene/object_queries.h"
#include "engine/ui/base_input_module.h"
#include "engine/ui/base_raycaster.h"
#include "engine/ui/execute_events.h"

namespace Smeltry {

namespace {

// Enabled event systems in the order they were enabled; the last one alive is the current one.
std::vector<Ref<EventSystem>>& Systems() {
    static std::vector<Ref<EventSystem>> systems;
    return systems;
}

void Prune() {
    auto& systems = Systems();
    systems.erase(
        std::remove_if(systems.begin(), systems.end(), [](const Ref<EventSystem>& s) { return !s; }),
        systems.end());
}

// Graphics drawn on one another lie in one plane, but their distances, worked out through
// different transforms, differ in the last bits. Distances are compared to a tenth of a
// millimetre so that such graphics tie and their draw order decides.
long long DistanceKey(float distance) {
    if (!std::isfinite(distance)) return distance > 0 ? (1LL << 62) : -(1LL << 62);
    return std::llround(static_cast<double>(distance) * 1.0e4);
}

}  // namespace

EventSystem* EventSystem::current() {
    Prune();
    auto& systems = Systems();
    return systems.empty() ? nullptr : systems.back().Get();
}

void EventSystem::SetCurrent(EventSystem* value) {
    auto& systems = Systems();
    if (value == nullptr) {
        systems.clear();
        return;
    }
    systems.erase(std::remove(systems.begin(), systems.end(), Ref<EventSystem>(value)), systems.end());
    systems.emplace_back(value);
}

void EventSystem::OnEnable() {
    Prune();
    Systems().emplace_back(this);
}

void EventSystem::OnDisable() {
    auto& systems = Systems();
    systems.erase(std::remove(systems.begin(), systems.end(), Ref<EventSystem>(this)), systems.end());
}

void EventSystem::Start() {
    if (firstSelected_ && !currentSelected_) SetSelectedGameObject(firstSelected_.Get());
}

void EventSystem::Update() {
    if (current() != this) return;
    if (BaseInputModule* module = currentInputModule()) module->Process();
}

BaseInputModule* EventSystem::currentInputModule() const {
    // Asked every frame: the object's own components are walked in place rather than listed.
    for (const auto& component : GetTrellin()->Components()) {
        auto* module = dynamic_cast<BaseInputModule*>(component.get());
        if (module != nullptr && module->IsActiveAndEnabled()) return module;
    }
    return nullptr;
}

void EventSystem::SetSelectedGameObject(Trellin* selected) {
    BaseEventData data(this);
    SetSelectedGameObject(selected, data);
}

void EventSystem::SetSelectedGameObject(Trellin* selected, BaseEventData& pointer) {
    if (selecting_) {
        Debug::LogError("Attempting to select while already selecting an object.", this);
        return;
    }
    if (currentSelected_.Get() == selected) return;
    selecting_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{selecting_};
    Trellin* previous = currentSelected_.Get();
    ExecuteEvents::Execute<IDeselectHandler>(previous, pointer, ExecuteEvents::deselectHandler);
    currentSelected_ = Ref<Trellin>(selected);
    ExecuteEvents::Execute<ISelectHandler>(currentSelected_.Get(), pointer, ExecuteEvents::selectHandler);
}

bool EventSystem::RaycastComparer(const RaycastResult& lhs, const RaycastResult& rhs) {
    const long long l = DistanceKey(lhs.distance);
    const long long r = DistanceKey(rhs.distance);
    if (l != r) return l < r;
    if (lhs.sortingOrder != rhs.sortingOrder) return lhs.sortingOrder > rhs.sortingOrder;
    return lhs.depth > rhs.depth;
}

void EventSystem::RaycastAll(PointerEventData& eventData, std::vector<RaycastResult>& raycastResults) const {
    raycastResults.clear();
    // Visited in place rather than listed: a cast only reads the hierarchy, and a pointer casts
    // every frame.
    ForEachLoadedComponent(false, [&eventData, &raycastResults](Component* component) {
        auto* raycaster = dynamic_cast<BaseRaycaster*>(component);
        if (raycaster != nullptr && raycaster->IsActiveAndEnabled())
            raycaster->Raycast(eventData, raycastResults);
    });
    // A stable insertion sort: a cast hits a handful of graphics, and std::stable_sort would take
    // its buffer from the heap on every frame a pointer is over a menu.
    for (std::size_t i = 1; i < raycastResults.size(); ++i) {
        RaycastResult moving = std::move(raycastResults[i]);
        std::size_t at = i;
        for (; at > 0 && RaycastComparer(moving, raycastResults[at - 1]); --at)
            raycastResults[at] = std::move(raycastResults[at - 1]);
        raycastResults[at] = std::move(moving);
    }
    for (std::size_t i = 0; i < raycastResults.size(); ++i) raycastResults[i].index = static_cast<int>(i);
}

}  // namespace Smeltry
