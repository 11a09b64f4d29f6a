#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/event/event.h"

namespace Smeltry {

// The tracked places the game reads devices at.
enum class XRNode { Head = 0, LeftHand = 1, RightHand = 2 };
const char* XRNodeName(XRNode node) noexcept;

// What kind of device it is, as bits.
enum class InputDeviceCharacteristics : std::uint32_t {
    None = 0,
    HeadMounted = 1u << 0,
    Camera = 1u << 1,
    HeldInHand = 1u << 2,
    HandTracking = 1u << 3,
    EyeTracking = 1u << 4,
    TrackedDevice = 1u << 5,
    Controller = 1u << 6,
    TrackingReference = 1u << 7,
    Left = 1u << 8,
    Right = 1u << 9,
};
constexpr InputDeviceCharacteristics operator|(InputDeviceCharacteristics a, InputDeviceCharacteristics b) {
    return static_cast<InputDeviceCharacteristics>(static_cast<std::uint32_t>(a) |
                                                   static_cast<std::uint32_t>(b));
}
constexpr bool HasCharacteristics(InputDeviceCharacteristics value, InputDeviceCharacteristics wanted) {
    return (static_cast<std::uint32_t>(value) & static_cast<std::uint32_t>(wanted)) ==
           static_cast<std::uint32_t>(wanted);
}

struct HapticCapabilities {
    std::uint32_t numChannels = 0;
    bool supportsImpulse = false;
    bool supportsBuffer = false;
    // Samples per second a haptic buffer is played at.
    std::uint32_t bufferFrequencyHz = 0;
    std::uint32_t bufferMaxSize = 0;
    std::uint32_t bufferOptimalSize = 0;
};

// A feature of a device by its usage name, typed by the value it carries.
template <class T>
struct InputFeatureUsage {
    std::string_view name;
};

namespace CommonUsages {
inline constexpr InputFeatureUsage<bool> isTracked{"IsTracked"};
inline constexpr InputFeatureUsage<float> trigger{"Trigger"};
inline constexpr InputFeatureUsage<float> grip{"Grip"};
inline constexpr InputFeatureUsage<bool> gripButton{"GripButton"};
inline constexpr InputFeatureUsage<bool> primaryButton{"PrimaryButton"};
inline constexpr InputFeatureUsage<bool> secondaryButton{"SecondaryButton"};
inline constexpr InputFeatureUsage<bool> menuButton{"MenuButton"};
inline constexpr InputFeatureUsage<glm::vec2> primary2DAxis{"Primary2DAxis"};
inline constexpr InputFeatureUsage<glm::vec2> secondary2DAxis{"Secondary2DAxis"};
inline constexpr InputFeatureUsage<bool> primary2DAxisClick{"Primary2DAxisClick"};
inline constexpr InputFeatureUsage<bool> secondary2DAxisClick{"Secondary2DAxisClick"};
inline constexpr InputFeatureUsage<glm::vec3> devicePosition{"DevicePosition"};
inline constexpr InputFeatureUsage<glm::quat> deviceRotation{"DeviceRotation"};
}  // namespace CommonUsages

using InputFeatureValue = std::variant<bool, float, glm::vec2, glm::vec3, glm::quat>;

// A handle on one connected device. A device that disconnects stays invalid for good: when the
// controller comes back it is a new device with a new handle.
class InputDevice {
  public:
    InputDevice() = default;
    explicit InputDevice(std::uint64_t id) : id_(id) {}

    bool isValid() const;
    std::string name() const;
    std::string manufacturer() const;
    std::string serialNumber() const;
    InputDeviceCharacteristics characteristics() const;
    std::uint64_t Id() const { return id_; }

    // The usage names this device reports; false for an invalid device.
    bool TryGetFeatureUsages(std::vector<std::string>& usages) const;

    // False (and `value` untouched) when the device is invalid, lacks the usage, or the usage
    // carries another type.
    bool TryGetFeatureValue(std::string_view usage, bool& value) const { return Read(usage, value); }
    bool TryGetFeatureValue(std::string_view usage, float& value) const { return Read(usage, value); }
    bool TryGetFeatureValue(std::string_view usage, glm::vec2& value) const { return Read(usage, value); }
    bool TryGetFeatureValue(std::string_view usage, glm::vec3& value) const { return Read(usage, value); }
    bool TryGetFeatureValue(std::string_view usage, glm::quat& value) const { return Read(usage, value); }
    template <class T>
    bool TryGetFeatureValue(InputFeatureUsage<T> usage, T& value) const {
        return Read(usage.name, value);
    }

    bool TryGetHapticCapabilities(HapticCapabilities& capabilities) const;
    // Amplitude is clamped to 0..1. False when the device cannot play it (invalid, no such
    // channel, impulses not supported, a duration that is negative or not a number).
    bool SendHapticImpulse(std::uint32_t channel, float amplitude, float duration = 1.0f) const;
    // False when buffers are not supported, the channel does not exist, or the buffer is empty or
    // longer than the device's maximum.
    bool SendHapticBuffer(std::uint32_t channel, std::span<const std::uint8_t> buffer) const;
    void StopHaptics() const;

    bool operator==(const InputDevice& other) const = default;

  private:
    template <class T>
    bool Read(std::string_view usage, T& value) const;

    std::uint64_t id_ = 0;
};

// One haptic command a device accepted, kept so tests can ask what was played.
struct HapticCommand {
    enum class Kind { Impulse, Buffer, Stop };
    Kind kind = Kind::Impulse;
    std::uint64_t deviceId = 0;
    XRNode node = XRNode::Head;
    std::uint32_t channel = 0;
    float amplitude = 0.0f;
    float duration = 0.0f;
    std::vector<std::uint8_t> buffer;
    int frame = 0;
};

// The connected devices and their notifications. Everything is reset by Application::Initialize.
class InputDevices {
  public:
    // The connected device at `node`, or an invalid one.
    static InputDevice GetDeviceAtXRNode(XRNode node);
    static void GetDevices(std::vector<InputDevice>& devices);

    static Event<InputDevice>& deviceConnected();
    static Event<InputDevice>& deviceDisconnected();

    static const std::vector<HapticCommand>& SentHaptics();
    static void ClearSentHaptics();
};

}  // namespace Smeltry
