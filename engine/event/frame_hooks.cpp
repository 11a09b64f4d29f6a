/*
 * Keeps one shared event for each frame phase, picked by the enum's value, and one for quitting;
 * each is built on first use.
 */
#include "engine/event/frame_hooks.h"

#include <array>
#include <cstddef>

namespace Smeltry {

namespace {

// One slot per FramePhase value, so a fifth phase needs a fifth slot.
std::array<Event<>, 4>& Hooks() {
    static std::array<Event<>, 4> hooks;
    return hooks;
}

}  // namespace

Subscription FrameHooks::Add(FramePhase phase, std::function<void()> hook) {
    return Hooks()[static_cast<std::size_t>(phase)].Add(std::move(hook));
}

void FrameHooks::Run(FramePhase phase) {
    Hooks()[static_cast<std::size_t>(phase)].Invoke();
}

Event<>& FrameHooks::Quitting() {
    static Event<> event;
    return event;
}

}  // namespace Smeltry
