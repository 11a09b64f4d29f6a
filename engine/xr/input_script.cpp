/*
 * Turns a JSON input script into a checked list of events and plays it into the device feed, the
 * vendor runtime and the key and touch state. Parsing is strict and stops at the first mistake
 * with an exception naming the file and entry, so playback can rely on each event's fields fitting
 * its type. The provider sets up the connected devices in Start, then each Poll applies the events
 * that have come due by frame or time. An event plays once, and events due in the same Poll play
 * in the order of the list.
 */
#include "engine/xr/input_script.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/data/content_paths.h"
#include "engine/data/json_error_text.h"
#include "engine/data/json_nesting.h"
#include "engine/input/key_state.h"
#include "engine/math/quaternion.h"
#include "engine/object/debug.h"
#include "engine/object/time.h"
#include "engine/vendor/vendor_runtime.h"
#include "engine/xr/resting_device_provider.h"
#include "engine/xr/xr_settings.h"

namespace Smeltry {

namespace {

using json = nlohmann::json;

// Bounds on what a script may hold: far beyond any real test, small enough that a hostile file
// cannot make the reader or the player run away.
constexpr std::size_t kMaxEvents = 100000;
constexpr std::size_t kMaxNameLength = 256;
constexpr double kMaxTime = 1.0e7;
constexpr float kMaxCoordinate = 1000.0f;

// Builds messages such as: Input script "a.json": events[3]: needs a "type". Being noreturn, it
// lets callers use a value right after the check that guards it.
[[noreturn]] void Fail(const std::string& source, const std::string& entry, const std::string& what) {
    throw InputScriptException("Input script \"" + source + "\": " + entry + ": " + what);
}

// The match is exact and case-sensitive, so "head" gives nullopt and the caller words the error.
std::optional<XRNode> NodeFromName(const std::string& name) {
    if (name == "Head") return XRNode::Head;
    if (name == "LeftHand") return XRNode::LeftHand;
    if (name == "RightHand") return XRNode::RightHand;
    return std::nullopt;
}

enum class UsageKind { Bool, Axis, Axis2D };

// What a feature event may set: the kind decides how its value is read, and onHead whether the
// head accepts it.
struct UsageInfo {
    std::string_view name;
    UsageKind kind;
    bool onHead;
};

// Device position and rotation are left out on purpose of the format: a feature event naming them
// is refused as unknown, and pose events set them instead. IsTracked is the one usage the head
// accepts.
constexpr std::array<UsageInfo, 11> kUsages{{
    {CommonUsages::trigger.name, UsageKind::Axis, false},
    {CommonUsages::grip.name, UsageKind::Axis, false},
    {CommonUsages::gripButton.name, UsageKind::Bool, false},
    {CommonUsages::primaryButton.name, UsageKind::Bool, false},
    {CommonUsages::secondaryButton.name, UsageKind::Bool, false},
    {CommonUsages::menuButton.name, UsageKind::Bool, false},
    {CommonUsages::primary2DAxisClick.name, UsageKind::Bool, false},
    {CommonUsages::secondary2DAxisClick.name, UsageKind::Bool, false},
    {CommonUsages::primary2DAxis.name, UsageKind::Axis2D, false},
    {CommonUsages::secondary2DAxis.name, UsageKind::Axis2D, false},
    {CommonUsages::isTracked.name, UsageKind::Bool, true},
}};

// The pointer leads into the constant table, so it stays valid; null means the usage is unknown.
const UsageInfo* FindUsage(const std::string& name) {
    for (const auto& u : kUsages) {
        if (u.name == name) return &u;
    }
    return nullptr;
}

bool IsPrintable(const std::string& text) {
    // Reading bytes as unsigned lets UTF-8 names through: as a signed char, a byte from 0x80 up
    // would be negative and count as a control character. An empty text passes, so the caller
    // tests for that itself.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

// Reads typed values from one JSON object and adds the entry's name to every complaint. The value
// readers use at(), which throws a JSON exception for a missing key instead of a script error, so
// callers check Has first.
class EntryReader {
  public:
    EntryReader(const std::string& source, std::string entry, const json& object)
        : source_(source), entry_(std::move(entry)), object_(object) {}

    [[noreturn]] void Fail(const std::string& what) const { Smeltry::Fail(source_, entry_, what); }

    bool Has(const char* key) const { return object_.contains(key); }

    std::string String(const char* key) const {
        const auto& v = object_.at(key);
        if (!v.is_string()) Fail("\"" + std::string(key) + "\" must be a string");
        return v.get<std::string>();
    }

    bool Bool(const char* key) const {
        const auto& v = object_.at(key);
        if (!v.is_boolean()) Fail("\"" + std::string(key) + "\" must be true or false");
        return v.get<bool>();
    }

    float Number(const json& v, const std::string& what, float low, float high) const {
        if (!v.is_number()) Fail(what + " must be a number");
        const double d = v.get<double>();
        // The range is tested on the double, before narrowing. With a limit of 1, 1.00000001 is
        // refused here, while as a float it would round to exactly 1 and slip through.
        if (!std::isfinite(d) || d < low || d > high) {
            Fail(what + " must be from " + Describe(low) + " to " + Describe(high));
        }
        return static_cast<float>(d);
    }

    template <std::size_t N>
    std::array<float, N> Numbers(const char* key, float low, float high) const {
        const auto& v = object_.at(key);
        if (!v.is_array() || v.size() != N) {
            Fail("\"" + std::string(key) + "\" must be a list of " + std::to_string(N) + " numbers");
        }
        std::array<float, N> out{};
        for (std::size_t i = 0; i < N; ++i) {
            // The message names the element at fault, for example "position"[1] must be from -1000
            // to 1000.
            out[i] = Number(v[i], "\"" + std::string(key) + "\"[" + std::to_string(i) + "]", low, high);
        }
        return out;
    }

    const json& Value(const char* key) const { return object_.at(key); }

  private:
    // A stream prints 1000 as "1000", where std::to_string would give "1000.000000".
    static std::string Describe(float value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }

    // The source and the object are held by reference, so a reader must not outlive either; the
    // entry name is its own copy.
    const std::string& source_;
    std::string entry_;
    const json& object_;
};

// Checks go from general to specific: known keys, when the event happens, its type, which keys
// that type takes, and last the values. The later steps depend on the earlier ones, since the type
// decides what the value must look like.
InputScript::Event ParseEvent(const std::string& source, std::size_t index, const json& item) {
    const std::string entry = "events[" + std::to_string(index) + "]";
    if (!item.is_object()) Fail(source, entry, "must be an object");
    static const std::set<std::string> kKeys{"frame", "time", "type",     "device",   "usage",
                                             "value", "name", "position", "rotation", "key"};
    for (const auto& [key, value] : item.items()) {
        // A misspelled key is an error and not ignored, otherwise an event would quietly play
        // without the field its writer meant.
        if (!kKeys.count(key)) Fail(source, entry, "unknown key \"" + key + "\"");
    }
    const EntryReader r(source, entry, item);
    InputScript::Event e;

    // The two answers are equal when both keys are present and when both are missing, so one
    // comparison refuses both mistakes.
    if (r.Has("frame") == r.Has("time")) r.Fail("needs exactly one of \"frame\" and \"time\"");
    if (r.Has("frame")) {
        const auto& f = r.Value("frame");
        // A number written as 2.0 is a floating-point value to the parser and is refused too.
        if (!f.is_number_integer()) r.Fail("\"frame\" must be a whole number");
        const auto frame = f.get<std::int64_t>();
        // An unsigned number beyond the signed 64-bit range turns negative in the conversion
        // above, so the first test catches it; 2147483648 fails the second, as it does not fit an
        // int.
        if (frame < 0 || frame > std::numeric_limits<int>::max()) r.Fail("\"frame\" is out of range");
        e.frame = static_cast<int>(frame);
    } else {
        e.time = r.Number(r.Value("time"), "\"time\"", 0.0f, static_cast<float>(kMaxTime));
    }

    if (!r.Has("type")) r.Fail("needs a \"type\"");
    const std::string type = r.String("type");
    static const std::array<std::pair<std::string_view, InputScript::EventType>, 9> kTypes{{
        {"connect", InputScript::EventType::Connect},
        {"disconnect", InputScript::EventType::Disconnect},
        {"feature", InputScript::EventType::Feature},
        {"pose", InputScript::EventType::Pose},
        {"presence", InputScript::EventType::Presence},
        {"focus", InputScript::EventType::Focus},
        {"recenter", InputScript::EventType::Recenter},
        {"key", InputScript::EventType::Key},
        {"touches", InputScript::EventType::Touches},
    }};
    // The flag, and not e.type, tells whether a name matched, since e.type can be read either way.
    bool known = false;
    for (const auto& [name, value] : kTypes) {
        if (name == type) {
            e.type = value;
            known = true;
        }
    }
    if (!known) r.Fail("unknown type \"" + type + "\"");

    // These two flags split the types: connect, disconnect and pose take no value, while presence,
    // focus, recenter, key and touches take no device. Feature events need both. A new type has to
    // be placed here as well as in the table above.
    const bool needsDevice =
        e.type == InputScript::EventType::Connect || e.type == InputScript::EventType::Disconnect ||
        e.type == InputScript::EventType::Feature || e.type == InputScript::EventType::Pose;
    const bool needsValue =
        e.type == InputScript::EventType::Feature || e.type == InputScript::EventType::Presence ||
        e.type == InputScript::EventType::Focus || e.type == InputScript::EventType::Recenter ||
        e.type == InputScript::EventType::Key || e.type == InputScript::EventType::Touches;
    if (needsDevice) {
        if (!r.Has("device")) r.Fail("needs a \"device\"");
        const auto node = NodeFromName(r.String("device"));
        if (!node) r.Fail("\"device\" must be Head, LeftHand or RightHand");
        e.device = *node;
    } else if (r.Has("device")) {
        r.Fail("a " + type + " event takes no \"device\"");
    }
    if (!needsValue && r.Has("value")) r.Fail("a " + type + " event takes no \"value\"");
    if (needsValue && !r.Has("value")) r.Fail("needs a \"value\"");
    // Keys that belong to another type are refused as well, so a "usage" left in a pose event is
    // reported and not dropped.
    if (e.type != InputScript::EventType::Feature && r.Has("usage"))
        r.Fail("only feature events take a \"usage\"");
    if (e.type != InputScript::EventType::Connect && r.Has("name"))
        r.Fail("only connect events take a \"name\"");
    if (e.type != InputScript::EventType::Key && r.Has("key")) r.Fail("only key events take a \"key\"");
    if (e.type != InputScript::EventType::Pose && (r.Has("position") || r.Has("rotation"))) {
        r.Fail("only pose events take a \"position\" or \"rotation\"");
    }

    switch (e.type) {
        case InputScript::EventType::Connect:
            // The name is optional; without one, e.name keeps its initial value and is handed to
            // the feed like that.
            if (r.Has("name")) {
                e.name = r.String("name");
                if (e.name.empty() || e.name.size() > kMaxNameLength || !IsPrintable(e.name)) {
                    r.Fail("\"name\" must be 1 to " + std::to_string(kMaxNameLength) +
                           " printable characters");
                }
            }
            break;
        case InputScript::EventType::Disconnect:
            break;
        case InputScript::EventType::Feature: {
            if (!r.Has("usage")) r.Fail("needs a \"usage\"");
            e.usage = r.String("usage");
            const UsageInfo* usage = FindUsage(e.usage);
            if (!usage) r.Fail("unknown usage \"" + e.usage + "\"");
            if (e.device == XRNode::Head && !usage->onHead) r.Fail("the head has no " + e.usage);
            // The kind also picks which alternative of the variant is stored, and the feed refuses
            // a value of the wrong type. A JSON 1 for Grip becomes the float 1.0, while true is
            // refused here.
            switch (usage->kind) {
                case UsageKind::Bool:
                    e.value = r.Bool("value");
                    break;
                case UsageKind::Axis:
                    e.value = r.Number(r.Value("value"), "\"value\"", 0.0f, 1.0f);
                    break;
                case UsageKind::Axis2D: {
                    const auto xy = r.Numbers<2>("value", -1.0f, 1.0f);
                    e.value = glm::vec2(xy[0], xy[1]);
                    break;
                }
            }
            break;
        }
        case InputScript::EventType::Pose:
            // One of the two is enough. The missing one stays an empty optional, and playback then
            // leaves that part of the pose alone.
            if (!r.Has("position") && !r.Has("rotation")) r.Fail("needs a \"position\" or a \"rotation\"");
            if (r.Has("position")) {
                const auto p = r.Numbers<3>("position", -kMaxCoordinate, kMaxCoordinate);
                e.position = glm::vec3(p[0], p[1], p[2]);
            }
            if (r.Has("rotation")) {
                // Kept as three Euler angles; they become a quaternion only when the event is
                // played.
                const auto a = r.Numbers<3>("rotation", -360.0f, 360.0f);
                e.rotation = glm::vec3(a[0], a[1], a[2]);
            }
            break;
        case InputScript::EventType::Presence:
        case InputScript::EventType::Focus:
        case InputScript::EventType::Recenter:
            e.flag = r.Bool("value");
            break;
        case InputScript::EventType::Key: {
            if (!r.Has("key")) r.Fail("needs a \"key\"");
            const auto& key = r.Value("key");
            // Count itself is excluded, as keys are numbered from 0. The touch count below
            // includes its maximum, because it is an amount and not an index.
            if (!key.is_number_integer() || key.get<std::int64_t>() < 0 ||
                key.get<std::int64_t>() >= KeyCode::Count) {
                r.Fail("\"key\" must be a whole number from 0 to " + std::to_string(KeyCode::Count - 1));
            }
            e.key = static_cast<int>(key.get<std::int64_t>());
            e.flag = r.Bool("value");
            break;
        }
        case InputScript::EventType::Touches: {
            const auto& count = r.Value("value");
            if (!count.is_number_integer() || count.get<std::int64_t>() < 0 ||
                count.get<std::int64_t>() > Touches::kMaxCount) {
                r.Fail("\"value\" must be a whole number from 0 to " + std::to_string(Touches::kMaxCount));
            }
            e.touches = static_cast<int>(count.get<std::int64_t>());
            break;
        }
    }
    return e;
}

}  // namespace

InputScript InputScript::Parse(std::string_view text, const std::string& source) {
    // A script's events are flat; deeper nesting is refused before the parser sees it.
    if (!detail::JsonNestingWithin(text, 16)) Fail(source, "file", "nests deeper than 16 levels");
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {  // syntax errors and numbers out of range alike
        Fail(source, "file", std::string("is not valid JSON (") + detail::JsonErrorText(e) + ")");
    }
    if (!root.is_object()) Fail(source, "file", "must hold one JSON object");
    // The same strictness as for events: a top-level "event" is reported by name.
    for (const auto& [key, value] : root.items()) {
        if (key != "connected" && key != "events") Fail(source, "file", "unknown key \"" + key + "\"");
    }

    InputScript script;
    script.source = source;
    // Leaving the list out connects all three devices, whereas an empty list connects none.
    if (root.contains("connected")) {
        const auto& list = root["connected"];
        if (!list.is_array()) Fail(source, "connected", "must be a list of devices");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string entry = "connected[" + std::to_string(i) + "]";
            if (!list[i].is_string()) Fail(source, entry, "must be Head, LeftHand or RightHand");
            const auto node = NodeFromName(list[i].get<std::string>());
            if (!node) Fail(source, entry, "must be Head, LeftHand or RightHand");
            // Refusing duplicates keeps the list at three entries at most, so a plain search is
            // enough.
            for (XRNode seen : script.connected) {
                if (seen == *node) Fail(source, entry, "lists " + list[i].get<std::string>() + " twice");
            }
            script.connected.push_back(*node);
        }
    } else {
        script.connected = {XRNode::Head, XRNode::LeftHand, XRNode::RightHand};
    }

    if (!root.contains("events")) Fail(source, "file", "needs an \"events\" list");
    const auto& events = root["events"];
    if (!events.is_array()) Fail(source, "events", "must be a list");
    // Checked before memory is reserved and before any event is parsed.
    if (events.size() > kMaxEvents)
        Fail(source, "events", "holds more than " + std::to_string(kMaxEvents) + " events");
    script.events.reserve(events.size());
    // The first bad event throws out of Parse, so a caller gets a complete script or none.
    for (std::size_t i = 0; i < events.size(); ++i) script.events.push_back(ParseEvent(source, i, events[i]));
    return script;
}

std::string InputScript::ReadFile(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path file(path);
    const auto status = std::filesystem::status(file, ec);
    // The status call reports errors through ec instead of throwing; a status that could not be
    // determined also counts as not existing and ends here.
    if (!std::filesystem::exists(status)) Fail(path, "file", "cannot be found");
    if (std::filesystem::is_directory(status)) Fail(path, "file", "is a directory, not an input script");
    // Reading a pipe could block and a device might have no end, and neither has a size for the
    // limit below to test.
    if (!std::filesystem::is_regular_file(status)) {
        Fail(path, "file", "is not a regular file (a device or a pipe cannot be an input script)");
    }
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) Fail(path, "file", "cannot be read");
    if (size > ContentPaths::kMaxFileBytes) Fail(path, "file", "is too large");
    // Binary mode hands over the bytes as stored, without newline translation.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) Fail(path, "file", "cannot be read");
    return text.str();
}

InputScript InputScript::Load(const std::string& path) {
    return Parse(ReadFile(path), path);
}

// The size comes from the member script_, since the parameter has been moved from by then. Members
// are initialized in declaration order, so script_ has to be declared before done_.
InputScriptProvider::InputScriptProvider(InputScript script)
    : script_(std::move(script)), done_(script_.events.size(), false) {}

// Brings the feed in line with the script's list before any event plays. A listed device that is
// already connected is kept, because connecting again would replace it with a new device and
// invalidate handles to the old one.
void InputScriptProvider::Start(XRDeviceFeed& feed) {
    for (XRNode node : {XRNode::Head, XRNode::LeftHand, XRNode::RightHand}) {
        bool listed = false;
        for (XRNode n : script_.connected) listed = listed || n == node;
        if (listed && !feed.IsConnected(node)) feed.Connect(node);
        if (!listed) feed.Disconnect(node);
    }
}

void InputScriptProvider::Poll(XRDeviceFeed& feed) {
    const int frame = Time::frameCount();
    const double time = Time::unscaledTime();
    // Events need not be sorted, so the scan runs to the end of the list and skips only the
    // finished ones at its front. With frames 5 and 2, the second plays at frame 2 while
    // firstPending_ stays 0; once the first plays at frame 5, it moves to 2.
    for (std::size_t i = firstPending_; i < script_.events.size(); ++i) {
        if (done_[i]) continue;
        const auto& e = script_.events[i];
        // At or before now, not equal to it, so an event whose exact frame or time was passed over
        // still plays. Reading e.time is valid because the parser makes sure one of the two is
        // set.
        const bool due = e.frame ? *e.frame <= frame : *e.time <= time;
        if (!due) continue;
        // Marked before it is applied, so an event whose handling throws is not played again by
        // the next Poll.
        done_[i] = true;
        ++played_;
        Apply(feed, i);
    }
    while (firstPending_ < done_.size() && done_[firstPending_]) ++firstPending_;
}

// Takes the index and not the event, so that warnings can name the entry as the parser does. A
// missing device is only a warning, and the rest of the script plays on.
void InputScriptProvider::Apply(XRDeviceFeed& feed, std::size_t index) {
    const auto& e = script_.events[index];
    const auto warnNotConnected = [&] {
        Debug::LogWarning("Input script \"" + script_.source + "\": events[" + std::to_string(index) +
                          "]: no device is connected at " + XRNodeName(e.device));
    };
    switch (e.type) {
        case InputScript::EventType::Connect:
            feed.Connect(e.device, e.name);
            break;
        case InputScript::EventType::Disconnect:
            feed.Disconnect(e.device);
            break;
        case InputScript::EventType::Feature:
            if (!feed.SetFeature(e.device, e.usage, e.value)) warnNotConnected();
            break;
        case InputScript::EventType::Pose:
            // Checked once up front, so a pose with both parts gives one warning and not two.
            if (!feed.IsConnected(e.device)) {
                warnNotConnected();
                break;
            }
            if (e.position) feed.SetFeature(e.device, CommonUsages::devicePosition.name, *e.position);
            if (e.rotation)
                feed.SetFeature(e.device, CommonUsages::deviceRotation.name, Quaternion::Euler(*e.rotation));
            break;
        case InputScript::EventType::Presence:
            // Presence and focus listeners run right here, inside Poll, and only when the value
            // differs from the current one.
            VendorRuntime::SetUserPresent(e.flag);
            break;
        case InputScript::EventType::Focus:
            VendorRuntime::SetInputFocus(e.flag);
            break;
        case InputScript::EventType::Recenter:
            VendorRuntime::SetRecenterRequested(e.flag);
            break;
        case InputScript::EventType::Key:
            KeyState::SetKey(e.key, e.flag);
            break;
        case InputScript::EventType::Touches:
            Touches::SetCount(e.touches);
            break;
    }
}

namespace detail {

// Without a script path the devices simply rest. A script is loaded and checked in full before its
// provider exists, so a bad file throws here and not in the middle of a run.
std::unique_ptr<XRDeviceProvider> MakeDeviceProvider(const XRDeviceSettings& settings) {
    if (settings.inputScriptPath.empty()) return std::make_unique<RestingDeviceProvider>();
    return std::make_unique<InputScriptProvider>(InputScript::Load(settings.inputScriptPath));
}

}  // namespace detail

}  // namespace Smeltry
