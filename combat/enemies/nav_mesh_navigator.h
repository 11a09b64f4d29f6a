#pragma once

#include <functional>

#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "engine/object/ref.h"
#include "engine/scene/transform.h"

namespace Grimhollow::Gameplay::Enemies {

// Walks a zombie over the navigation mesh. Stands in for the locomotion room's navigator: it takes
// the calls the AI makes and remembers whether it was asked to walk, without moving anything yet.
class NavMeshNavigator final : public Smeltry::Cogwork {
    SMELTRY_TYPE(NavMeshNavigator, Smeltry::Cogwork)

  public:
    // Heads for `target` (followed as it moves); `onArrived` runs on arrival.
    void StartNavigation(Smeltry::Transform* target, std::function<void()> onArrived = {}) {
        destination = target;
        navigating = true;
        (void)onArrived;
    }
    void StopNavigation() { navigating = false; }

    bool IsNavigating() const { return navigating; }
    Smeltry::Transform* Destination() const { return destination.Get(); }

  private:
    Smeltry::Ref<Smeltry::Transform> destination;
    bool navigating = false;
};

}  // namespace Grimhollow::Gameplay::Enemies
