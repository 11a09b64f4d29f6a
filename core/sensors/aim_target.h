#pragma once

#include "engine/reflect/type_registry.h"
#include "foundation/scenes/abstract_event_dispatcher_behaviour.h"

namespace Grimhollow::Gameplay::Sensors {

namespace detail {
// Hears when a sensor starts and stops pointing at the target it belongs to.
class IAimFeedbackReceiver {
  public:
    virtual ~IAimFeedbackReceiver() = default;
    virtual void HandleBeginFocus() = 0;
    virtual void HandleEndFocus() = 0;
};
}  // namespace detail

// An object the pointer can aim at. It tells the focus receivers it gathered at start (by default
// on its object and below) when a sensor's focus on it begins and ends.
class AimTarget : public Tarsk::Utils::AbstractEventDispatcherBehaviour<detail::IAimFeedbackReceiver> {
    SMELTRY_TYPE(AimTarget, Tarsk::Utils::AbstractEventDispatcherBehaviour<detail::IAimFeedbackReceiver>)

  public:
    using IAimFeedbackReceiver = detail::IAimFeedbackReceiver;

    static void Describe(Smeltry::TypeBuilder<AimTarget>&) {}

    // Both tell the receivers from the last registered to the first.
    void NotifyBeginFocus();
    void NotifyEndFocus();
};

}  // namespace Grimhollow::Gameplay::Sensors
