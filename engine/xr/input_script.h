#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/exceptions.h"
#include "engine/xr/xr_device_layer.h"

namespace Smeltry {

// A script that cannot be used. The message names the file and the entry at fault.
class InputScriptException : public Exception {
  public:
    explicit InputScriptException(const std::string& message) : Exception(message) {}
    const char* KindName() const noexcept override { return "InputScriptException"; }
};

// A timeline of device and headset events (docs/input-script.md), checked whole when read.
struct InputScript {
    enum class EventType { Connect, Disconnect, Feature, Pose, Presence, Focus, Recenter, Key, Touches };

    struct Event {
        std::optional<int> frame;
        std::optional<double> time;
        EventType type = EventType::Connect;
        XRNode device = XRNode::Head;
        std::string name;
        std::string usage;
        InputFeatureValue value;
        std::optional<glm::vec3> position;
        std::optional<glm::vec3> rotation;
        bool flag = false;
        int key = 0;
        int touches = 0;
    };

    std::string source;
    std::vector<XRNode> connected;
    std::vector<Event> events;

    // Throws InputScriptException naming `source` and the entry at fault.
    static InputScript Parse(std::string_view text, const std::string& source);
    // The text of the file at `path`; a missing, unreadable or oversized file is refused the same way.
    static std::string ReadFile(const std::string& path);
    // Reads and parses the file at `path`.
    static InputScript Load(const std::string& path);
};

// Plays an input script: the devices it lists connected at the start, then each event at the
// first input poll at or after its frame or time, events due together in file order.
class InputScriptProvider : public XRDeviceProvider {
  public:
    explicit InputScriptProvider(InputScript script);
    void Start(XRDeviceFeed& feed) override;
    void Poll(XRDeviceFeed& feed) override;
    // True once every event has been played.
    bool IsFinished() const { return played_ == script_.events.size(); }

  private:
    void Apply(XRDeviceFeed& feed, std::size_t index);

    InputScript script_;
    std::vector<bool> done_;
    std::size_t firstPending_ = 0;
    std::size_t played_ = 0;
};

namespace detail {
// The provider the settings ask for: the input script when one is named, else the resting one.
// Throws InputScriptException for a script that cannot be used.
std::unique_ptr<XRDeviceProvider> MakeDeviceProvider(const XRDeviceSettings& settings);
}  // namespace detail

}  // namespace Smeltry
