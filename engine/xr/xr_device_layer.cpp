/*
 * Keeps the connected XR devices in one static state, written by providers through the feed and
 * read by callers through handles that carry an id. A handle looks its device up again on each
 * call, so after a disconnect or reconnect an old handle reads as invalid instead of reaching the
 * new device. Creating the layer stores the settings, marks it alive, hooks polling into the input
 * phase and then starts the provider. That order matters: building a device reads the settings,
 * and SetProvider throws unless the layer is alive.
 */
#include "engine/xr/xr_device_layer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/event/frame_hooks.h"
#include "engine/object/exceptions.h"
#include "engine/object/time.h"
#include "engine/xr/xr_settings.h"

namespace Smeltry {

namespace {

// One connected device. Its set of usages and the value type of each are fixed when it is made;
// later writes change values only.
struct DeviceState {
    // Zero means no device; real ids start at 1.
    std::uint64_t id = 0;
    XRNode node = XRNode::Head;
    std::string name;
    InputDeviceCharacteristics characteristics = InputDeviceCharacteristics::None;
    // Kept sorted by usage name, so the usage list reads the same every run.
    std::map<std::string, InputFeatureValue, std::less<>> features;
    bool hasHaptics = false;
};

struct LayerState {
    bool alive = false;
    XRDeviceSettings settings;
    // Never reset: a handle kept from an earlier run must not name a device of this one.
    std::uint64_t nextId = 1;
    // One slot per node, indexed by Slot; an empty optional means nothing is connected there.
    std::array<std::optional<DeviceState>, 3> devices;
    std::unique_ptr<XRDeviceProvider> provider;
    Subscription pollHook;
    Event<InputDevice> connected;
    Event<InputDevice> disconnected;
    std::vector<HapticCommand> haptics;
};

LayerState& State() {
    static LayerState state;
    return state;
}

XRDeviceFeed& TheFeed() {
    static XRDeviceFeed feed;
    return feed;
}

// The enum value serves as an index with no check, so the nodes must stay numbered 0 to 2 while
// the array holds three slots.
std::size_t Slot(XRNode node) {
    return static_cast<std::size_t>(node);
}

// The result points into the slot itself. It must not be kept across a connect or disconnect of
// that node, which clears or replaces the device.
const DeviceState* Find(std::uint64_t id) {
    if (id == 0) return nullptr;
    for (const auto& d : State().devices) {
        if (d && d->id == id) return &*d;
    }
    return nullptr;
}

// Builds a device at rest under a fresh id. SetFeature refuses usages that are not listed here, so
// a new one has to be added here first, with a value of the type it will always hold. An empty
// name selects the one from the settings.
DeviceState MakeDevice(XRNode node, const std::string& name) {
    const auto& s = State().settings;
    DeviceState d;
    d.id = State().nextId++;
    d.node = node;
    d.features.emplace(CommonUsages::isTracked.name, true);
    d.features.emplace(CommonUsages::deviceRotation.name, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (node == XRNode::Head) {
        d.name = name.empty() ? s.headName : name;
        d.characteristics =
            InputDeviceCharacteristics::HeadMounted | InputDeviceCharacteristics::TrackedDevice;
        d.features.emplace(CommonUsages::devicePosition.name, s.restingHeadPosition);
        // The head leaves here, without triggers, buttons, sticks or haptics.
        return d;
    }
    const bool left = node == XRNode::LeftHand;
    d.name = name.empty() ? (left ? s.leftHandName : s.rightHandName) : name;
    d.characteristics = InputDeviceCharacteristics::HeldInHand | InputDeviceCharacteristics::TrackedDevice |
                        InputDeviceCharacteristics::Controller |
                        (left ? InputDeviceCharacteristics::Left : InputDeviceCharacteristics::Right);
    d.features.emplace(CommonUsages::devicePosition.name,
                       left ? s.restingLeftHandPosition : s.restingRightHandPosition);
    for (auto usage : {CommonUsages::trigger, CommonUsages::grip}) d.features.emplace(usage.name, 0.0f);
    for (auto usage :
         {CommonUsages::gripButton, CommonUsages::primaryButton, CommonUsages::secondaryButton,
          CommonUsages::menuButton, CommonUsages::primary2DAxisClick, CommonUsages::secondary2DAxisClick}) {
        d.features.emplace(usage.name, false);
    }
    for (auto usage : {CommonUsages::primary2DAxis, CommonUsages::secondary2DAxis}) {
        d.features.emplace(usage.name, glm::vec2(0.0f));
    }
    d.hasHaptics = s.handHaptics.numChannels > 0;
    return d;
}

// Both hands share the one haptics setting, so the device itself is not consulted.
HapticCapabilities CapabilitiesOf(const DeviceState&) {
    const auto& h = State().settings.handHaptics;
    return {h.numChannels,       h.supportsImpulse, h.supportsBuffer,
            h.bufferFrequencyHz, h.bufferMaxSize,   h.bufferOptimalSize};
}

// Stamps the command with device, node and frame and adds it to the list that SentHaptics returns.
void Record(const DeviceState& d, HapticCommand command) {
    command.deviceId = d.id;
    command.node = d.node;
    command.frame = Time::frameCount();
    State().haptics.push_back(std::move(command));
}

}  // namespace

const char* XRNodeName(XRNode node) noexcept {
    switch (node) {
        case XRNode::Head:
            return "Head";
        case XRNode::LeftHand:
            return "LeftHand";
        case XRNode::RightHand:
            return "RightHand";
    }
    return "Unknown";
}

// ---- InputDevice -------------------------------------------------------------------------------

bool InputDevice::isValid() const {
    return Find(id_) != nullptr;
}

std::string InputDevice::name() const {
    const auto* d = Find(id_);
    return d ? d->name : std::string();
}

std::string InputDevice::manufacturer() const {
    return isValid() ? State().settings.manufacturer : std::string();
}

std::string InputDevice::serialNumber() const {
    return isValid() ? "SMELTRY-" + std::to_string(id_) : std::string();
}

InputDeviceCharacteristics InputDevice::characteristics() const {
    const auto* d = Find(id_);
    return d ? d->characteristics : InputDeviceCharacteristics::None;
}

// On an invalid handle the caller's list is left as it was; otherwise it is replaced, in usage
// name order.
bool InputDevice::TryGetFeatureUsages(std::vector<std::string>& usages) const {
    const auto* d = Find(id_);
    if (!d) return false;
    usages.clear();
    for (const auto& [usage, value] : d->features) usages.push_back(usage);
    return true;
}

template <class T>
bool InputDevice::Read(std::string_view usage, T& value) const {
    const auto* d = Find(id_);
    if (!d) return false;
    const auto it = d->features.find(usage);
    if (it == d->features.end()) return false;
    // The type must match exactly, with no conversion: asking for a button as a float fails. On
    // any failure the caller's value is untouched.
    const T* held = std::get_if<T>(&it->second);
    if (!held) return false;
    value = *held;
    return true;
}

// The template body is visible only in this file, so each type that callers elsewhere read needs
// its instantiation here.
template bool InputDevice::Read(std::string_view, bool&) const;
template bool InputDevice::Read(std::string_view, float&) const;
template bool InputDevice::Read(std::string_view, glm::vec2&) const;
template bool InputDevice::Read(std::string_view, glm::vec3&) const;
template bool InputDevice::Read(std::string_view, glm::quat&) const;

bool InputDevice::TryGetHapticCapabilities(HapticCapabilities& capabilities) const {
    const auto* d = Find(id_);
    if (!d || !d->hasHaptics) return false;
    capabilities = CapabilitiesOf(*d);
    return true;
}

bool InputDevice::SendHapticImpulse(std::uint32_t channel, float amplitude, float duration) const {
    const auto* d = Find(id_);
    if (!d || !d->hasHaptics) return false;
    const auto caps = CapabilitiesOf(*d);
    // Channels count from 0, so with 2 channels the last valid one is 1.
    if (!caps.supportsImpulse || channel >= caps.numChannels) return false;
    // Tested before the clamp, which would let a NaN amplitude through unchanged.
    if (!std::isfinite(amplitude) || !std::isfinite(duration) || duration < 0.0f) return false;
    HapticCommand c;
    c.kind = HapticCommand::Kind::Impulse;
    c.channel = channel;
    // Out-of-range strength is limited rather than refused: 1.5 is recorded as 1 and -0.2 as 0.
    c.amplitude = std::clamp(amplitude, 0.0f, 1.0f);
    c.duration = duration;
    Record(*d, std::move(c));
    return true;
}

bool InputDevice::SendHapticBuffer(std::uint32_t channel, std::span<const std::uint8_t> buffer) const {
    const auto* d = Find(id_);
    if (!d || !d->hasHaptics) return false;
    const auto caps = CapabilitiesOf(*d);
    if (!caps.supportsBuffer || channel >= caps.numChannels) return false;
    // A buffer of exactly the maximum size is still accepted.
    if (buffer.empty() || buffer.size() > caps.bufferMaxSize) return false;
    HapticCommand c;
    c.kind = HapticCommand::Kind::Buffer;
    c.channel = channel;
    // Copies the bytes, since the span only borrows the caller's memory and the record outlives
    // the call.
    c.buffer.assign(buffer.begin(), buffer.end());
    Record(*d, std::move(c));
    return true;
}

void InputDevice::StopHaptics() const {
    const auto* d = Find(id_);
    if (!d || !d->hasHaptics) return;
    HapticCommand c;
    c.kind = HapticCommand::Kind::Stop;
    Record(*d, std::move(c));
}

// ---- InputDevices ------------------------------------------------------------------------------

InputDevice InputDevices::GetDeviceAtXRNode(XRNode node) {
    const auto& d = State().devices[Slot(node)];
    return d ? InputDevice(d->id) : InputDevice();
}

void InputDevices::GetDevices(std::vector<InputDevice>& devices) {
    devices.clear();
    for (const auto& d : State().devices) {
        if (d) devices.emplace_back(d->id);
    }
}

Event<InputDevice>& InputDevices::deviceConnected() {
    return State().connected;
}
Event<InputDevice>& InputDevices::deviceDisconnected() {
    return State().disconnected;
}
const std::vector<HapticCommand>& InputDevices::SentHaptics() {
    return State().haptics;
}
void InputDevices::ClearSentHaptics() {
    State().haptics.clear();
}

// ---- XRDeviceFeed ------------------------------------------------------------------------------

InputDevice XRDeviceFeed::Connect(XRNode node, const std::string& name) {
    // Connecting to an occupied node replaces its device: listeners hear the old one go before the
    // new one arrives, and the new one has a different id.
    Disconnect(node);
    auto& slot = State().devices[Slot(node)];
    slot = MakeDevice(node, name);
    const InputDevice device(slot->id);
    // Raised once the slot is filled, so a listener can read the device's features straight away.
    State().connected.Invoke(device);
    return device;
}

void XRDeviceFeed::Disconnect(XRNode node) {
    auto& slot = State().devices[Slot(node)];
    if (!slot) return;
    // The handle is taken before the slot is cleared, as the id is gone afterwards. Listeners then
    // receive a handle that is already invalid: they can compare it with one they kept, but its
    // name reads as empty.
    const InputDevice gone(slot->id);
    slot.reset();
    State().disconnected.Invoke(gone);
}

bool XRDeviceFeed::IsConnected(XRNode node) const {
    return State().devices[Slot(node)].has_value();
}

bool XRDeviceFeed::SetFeature(XRNode node, std::string_view usage, const InputFeatureValue& value) {
    auto& slot = State().devices[Slot(node)];
    if (!slot) return false;
    const auto it = slot->features.find(usage);
    // A write must keep the value's type, or later reads of this usage by its proper type would
    // fail. A float sent to a button is refused and the old value stays.
    if (it == slot->features.end() || it->second.index() != value.index()) return false;
    it->second = value;
    return true;
}

const XRDeviceSettings& XRDeviceFeed::Settings() const {
    return State().settings;
}

// ---- XRDeviceLayer -----------------------------------------------------------------------------

void XRDeviceLayer::SetProvider(std::unique_ptr<XRDeviceProvider> provider) {
    auto& st = State();
    if (!st.alive) throw InvalidOperationException("The XR device layer is not running.");
    if (!provider) throw ArgumentNullException("provider");
    // Devices connected under the previous provider stay in their slots, so Start may find nodes
    // already occupied.
    st.provider = std::move(provider);
    st.provider->Start(TheFeed());
}

XRDeviceProvider* XRDeviceLayer::Provider() {
    return State().provider.get();
}
XRDeviceFeed& XRDeviceLayer::Feed() {
    return TheFeed();
}

namespace detail {

void CreateXRDeviceLayer(const XRDeviceSettings& settings, std::unique_ptr<XRDeviceProvider> provider) {
    // Clears whatever an earlier run left, so creating the layer twice does not leave two poll
    // hooks.
    DestroyXRDeviceLayer();
    auto& st = State();
    st.settings = settings;
    st.alive = true;
    st.pollHook = FrameHooks::Add(FramePhase::Input, [] {
        // Looks the provider up at each poll, so one swapped in later is polled without a new
        // hook.
        auto& s = State();
        if (s.provider) s.provider->Poll(TheFeed());
    });
    XRDeviceLayer::SetProvider(std::move(provider));
}

// Also runs before the first creation, so each step has to work on an untouched state. The id
// counter is left alone on purpose.
void DestroyXRDeviceLayer() {
    auto& st = State();
    // Unhooked first, so that no poll can arrive while the provider is being taken down.
    st.pollHook.Unsubscribe();
    st.provider.reset();
    // Fresh events drop every listener of the run that ends; their subscriptions expire.
    st.connected = Event<InputDevice>();
    st.disconnected = Event<InputDevice>();
    // Slots are cleared directly and not through Disconnect, so shutting down raises no disconnect
    // events.
    for (auto& d : st.devices) d.reset();
    st.haptics.clear();
    st.alive = false;
}

}  // namespace detail

}  // namespace Smeltry
