/*
 * Keeps the headset state of one run in a single process-wide record that the static accessors
 * read and write. Presence and focus setters also notify listeners, but only on a real change.
 * Creating the runtime first wipes the previous run's state and listeners, then loads the
 * settings.
 */
#include "engine/vendor/vendor_runtime.h"

#include <algorithm>

#include "engine/vendor/vendor_settings.h"

namespace Smeltry {

namespace {

constexpr int kLowestFoveation = 0;
constexpr int kHighestFoveation = 4;

struct RuntimeState {
    VendorRuntimeSettings current;
    Event<bool> presenceChanged;
    Event<bool> focusChanged;
};

// The record is built on first use, so it exists whichever accessor is called first.
RuntimeState& State() {
    static RuntimeState state;
    return state;
}

}  // namespace

int VendorRuntime::GetSystemHeadsetType() {
    return State().current.headsetType;
}
void VendorRuntime::SetSystemHeadsetType(int type) {
    State().current.headsetType = type;
}

bool VendorRuntime::userPresent() {
    return State().current.userPresent;
}

void VendorRuntime::SetUserPresent(bool present) {
    auto& st = State();
    if (st.current.userPresent == present) return;
    // Stored before the event is raised, so a listener that reads userPresent() already sees the
    // new value.
    st.current.userPresent = present;
    st.presenceChanged.Invoke(present);
}

bool VendorRuntime::hasInputFocus() {
    return State().current.inputFocus;
}

void VendorRuntime::SetInputFocus(bool focused) {
    auto& st = State();
    if (st.current.inputFocus == focused) return;
    st.current.inputFocus = focused;
    st.focusChanged.Invoke(focused);
}

bool VendorRuntime::shouldRecenter() {
    return State().current.recenterRequested;
}
void VendorRuntime::SetRecenterRequested(bool requested) {
    State().current.recenterRequested = requested;
}

int VendorRuntime::GetFixedFoveationLevel() {
    return State().current.foveationLevel;
}

void VendorRuntime::SetFixedFoveationLevel(int level) {
    State().current.foveationLevel = std::clamp(level, kLowestFoveation, kHighestFoveation);
}

Event<bool>& VendorRuntime::UserPresenceChanged() {
    return State().presenceChanged;
}
Event<bool>& VendorRuntime::InputFocusChanged() {
    return State().focusChanged;
}

namespace detail {

void CreateVendorRuntime(const VendorRuntimeSettings& settings) {
    DestroyVendorRuntime();
    State().current = settings;
    // The copy above brings in the level as configured; passing it through the setter clamps it,
    // so a configured 7 becomes 4.
    VendorRuntime::SetFixedFoveationLevel(settings.foveationLevel);
}

void DestroyVendorRuntime() {
    auto& st = State();
    st.current = VendorRuntimeSettings{};
    // Fresh events drop the old listeners, and the return to default values is not announced to
    // them.
    st.presenceChanged = Event<bool>();
    st.focusChanged = Event<bool>();
}

}  // namespace detail

}  // namespace Smeltry
