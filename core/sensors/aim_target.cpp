#include "core/sensors/aim_target.h"

#include <cstddef>

namespace Grimhollow::Gameplay::Sensors {

namespace {

template <class F>
void ForEachReceiverBackwards(const Tarsk::Utils::AbstractEventDispatcherBehaviour<
                                  AimTarget::IAimFeedbackReceiver>::ReceiverList& receivers,
                              F&& visit) {
    // A receiver may take itself off while being told; the index is checked against the list each turn.
    for (std::size_t i = receivers.size(); i-- > 0;) {
        if (i >= receivers.size()) continue;
        if (AimTarget::IAimFeedbackReceiver* receiver = receivers[i].Get()) visit(*receiver);
    }
}

}  // namespace

void AimTarget::NotifyBeginFocus() {
    ForEachReceiverBackwards(receivers, [](IAimFeedbackReceiver& r) { r.HandleBeginFocus(); });
}

void AimTarget::NotifyEndFocus() {
    ForEachReceiverBackwards(receivers, [](IAimFeedbackReceiver& r) { r.HandleEndFocus(); });
}

}  // namespace Grimhollow::Gameplay::Sensors
