/*
 * Splits an input script into the engine's own script and the runner's aim steps, then plays both
 * on one device feed. PartsOf does the splitting for Parse, Load and Prepare, and ReadStep refuses
 * a bad step by throwing, so playback can rely on a step having one time and one kind of action.
 * Load moves the times in the text before it is read, while Play moves them in a script already
 * read. Each poll runs the engine's script, notes which steps have come due, then drives the head
 * and hands from the step index kept for each.
 */
#include "app/aiming_script_provider.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/object/time.h"

namespace Grimhollow::App {

namespace {

using json = nlohmann::json;

constexpr double kMaxTime = 1.0e7;
// The runner steps at 1/72 s: a script's times move with its frames.
constexpr double kFrameSeconds = 1.0 / 72.0;
// Counted in bytes, as std::string::size does, not in characters.
constexpr std::size_t kMaxPathLength = 1024;

// Always throws, so the code after a failed check in ReadStep may take the check as passed.
[[noreturn]] void Fail(const std::string& source, const std::string& entry, const std::string& what) {
    throw Smeltry::InputScriptException("Input script \"" + source + "\": " + entry + ": " + what);
}

AimingScriptProvider::AimStep ReadStep(const json& value, const std::string& source,
                                       const std::string& entry) {
    if (!value.is_object()) Fail(source, entry, "must be an object");
    // A key that ReadStep is to handle must be listed here too, or the step is refused before the
    // key is looked at.
    static const std::set<std::string> kKeys{"frame", "time",  "device",   "value",
                                             "at",    "fight", "foreGrip", "quickdraw"};
    // A misspelt key stops the script instead of being ignored: "foregrip" with a small g is an
    // unknown key.
    for (const auto& [key, unused] : value.items()) {
        if (kKeys.count(key) == 0) Fail(source, entry, "unknown key \"" + key + "\"");
    }
    AimingScriptProvider::AimStep step;
    // The two are equal when both keys are present or both are missing, and either case is
    // refused. Poll needs this, as it reads the time whenever there is no frame.
    if (value.contains("frame") == value.contains("time"))
        Fail(source, entry, "needs exactly one of \"frame\" and \"time\"");
    if (value.contains("frame")) {
        const json& frame = value.at("frame");
        if (!frame.is_number_integer()) Fail(source, entry, "\"frame\" must be a whole number");
        // Read as 64 bits before it is narrowed, so 2147483648 is refused here rather than
        // wrapping to a negative int.
        const auto n = frame.get<std::int64_t>();
        if (n < 0 || n > std::numeric_limits<int>::max()) Fail(source, entry, "\"frame\" is out of range");
        step.frame = static_cast<int>(n);
    } else {
        const json& time = value.at("time");
        if (!time.is_number()) Fail(source, entry, "\"time\" must be a number");
        const double t = time.get<double>();
        // Written as a negated range so that a NaN, which fails every comparison, would be refused
        // too.
        if (!(t >= 0.0 && t <= kMaxTime)) Fail(source, entry, "\"time\" is out of range");
        step.time = t;
    }
    const auto device = value.find("device");
    if (device == value.end() || !device->is_string())
        Fail(source, entry, "\"device\" must be Head, LeftHand or RightHand");
    if (*device == "Head") {
        // The head only looks: at a named object, until its next step.
        if (!value.contains("at") || value.contains("value") || value.contains("fight") ||
            value.contains("foreGrip") || value.contains("quickdraw"))
            Fail(source, entry, "a \"Head\" step needs \"at\" and nothing else");
        step.hand = Smeltry::XRNode::Head;
    } else if (*device == "LeftHand") {
        step.hand = Smeltry::XRNode::LeftHand;
    } else if (*device == "RightHand") {
        step.hand = Smeltry::XRNode::RightHand;
    } else {
        Fail(source, entry, "\"device\" must be Head, LeftHand or RightHand");
    }
    const auto on = value.find("value");
    const auto at = value.find("at");
    const auto fight = value.find("fight");
    const auto foreGrip = value.find("foreGrip");
    const auto quickdraw = value.find("quickdraw");
    // Counts the keys present, not their values: `value` true beside `fight` false makes two and
    // is refused.
    const int kinds = (on != value.end() ? 1 : 0) + (at != value.end() ? 1 : 0) +
                      (fight != value.end() ? 1 : 0) + (foreGrip != value.end() ? 1 : 0) +
                      (quickdraw != value.end() ? 1 : 0);
    if (kinds != 1)
        Fail(source, entry,
             "needs exactly one of \"value\", \"at\", \"fight\", \"foreGrip\" and \"quickdraw\"");
    // Each pair ties a key to the field it sets. Both keys have the same form, and the one that is
    // present ends the reading here.
    for (const auto& [flag, set] :
         {std::pair{foreGrip, &step.foreGrip}, std::pair{quickdraw, &step.quickdraw}}) {
        if (flag == value.end()) continue;
        if (!flag->is_boolean()) Fail(source, entry, "\"" + flag.key() + "\" must be true or false");
        *set = flag->get<bool>();
        // `aim` starts out true, so a false flag must clear it: Poll takes a step with no path and
        // no `aim` as the order to stop.
        step.aim = *set;
        return step;
    }
    if (fight != value.end()) {
        if (!fight->is_boolean()) Fail(source, entry, "\"fight\" must be true or false");
        step.fight = fight->get<bool>();
        step.aim = step.fight;
        return step;
    }
    // An empty path is refused because Poll reads an empty `at` as a step without a named object.
    // `aim` keeps its default of true here.
    if (at != value.end()) {
        if (!at->is_string() || at->get<std::string>().empty() ||
            at->get<std::string>().size() > kMaxPathLength)
            Fail(source, entry, "\"at\" must name an object by its path");
        step.at = at->get<std::string>();
        return step;
    }
    // `on` can be dereferenced: exactly one kind is present, and the other four have returned by
    // now.
    if (!on->is_boolean()) Fail(source, entry, "\"value\" must be true or false");
    step.aim = on->get<bool>();
    return step;
}

}  // namespace

// `played` is sized from the member through `this->`, since the parameter of the same name has
// been moved from by then. This needs `steps` to stay declared before `played` in the class.
AimingScriptProvider::AimingScriptProvider(Smeltry::InputScript script, std::vector<AimStep> steps)
    : script(std::move(script)),
      steps(std::move(steps)),
      played(this->steps.size(), false),
      marksman(std::make_unique<Gameplay::ScriptedMissionPlayer>()) {}

namespace {

AimingScriptProvider::Prepared PartsOf(std::string_view text, const std::string& source) {
    // With exceptions off, text that is not JSON gives a discarded value, which is no object and
    // so goes to the engine's reader as it came.
    json root = json::parse(text, nullptr, false);
    // Anything the engine refuses it names itself, from the script without the runner's list.
    if (!root.is_object() || !root.contains("aim")) return {Smeltry::InputScript::Parse(text, source), {}};
    // A copy, because the erase that follows destroys the list inside `root`.
    const json list = root.at("aim");
    root.erase("aim");
    if (!list.is_array()) Fail(source, "aim", "must be a list");
    std::vector<AimingScriptProvider::AimStep> steps;
    steps.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        steps.push_back(ReadStep(list[i], source, "aim[" + std::to_string(i) + "]"));
    // Played in file order among the steps due at one poll, like the engine's events.
    return {Smeltry::InputScript::Parse(root.dump(), source), std::move(steps)};
}

// As Shifted moves an entry of the text: none before the first frame or the start.
void MoveOn(std::optional<int>& frame, std::optional<double>& time, int laterFrames) {
    // Frame 10 moved by -15 stops at 0; time 0.5 moved by 36 frames becomes 1.0. An empty optional
    // stays empty, so a step keeps its one way of being timed.
    if (frame) frame = std::max(0, *frame + laterFrames);
    if (time) time = std::max(0.0, *time + laterFrames * kFrameSeconds);
}

}  // namespace

AimingScriptProvider AimingScriptProvider::Parse(std::string_view text, const std::string& source) {
    Prepared parts = PartsOf(text, source);
    return AimingScriptProvider(std::move(parts.script), std::move(parts.steps));
}

AimingScriptProvider::Prepared AimingScriptProvider::Prepare(const std::string& path) {
    return PartsOf(Smeltry::InputScript::ReadFile(path), path);
}

// Takes the script by value, so a caller who passes a copy can play the same prepared script again
// with another shift.
std::unique_ptr<AimingScriptProvider> AimingScriptProvider::Play(Prepared prepared, int laterFrames) {
    if (laterFrames != 0) {
        for (Smeltry::InputScript::Event& event : prepared.script.events)
            MoveOn(event.frame, event.time, laterFrames);
        for (AimStep& step : prepared.steps) MoveOn(step.frame, step.time, laterFrames);
    }
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<AimingScriptProvider>(
        new AimingScriptProvider(std::move(prepared.script), std::move(prepared.steps)));
}

// The text is shifted first, so the range checks in ReadStep see the moved frames and times.
AimingScriptProvider AimingScriptProvider::Load(const std::string& path, int laterFrames) {
    return Parse(Shifted(Smeltry::InputScript::ReadFile(path), laterFrames), path);
}

// No shift returns the text byte for byte; any other shift writes the JSON out anew, so its layout
// is not kept.
std::string AimingScriptProvider::Shifted(std::string_view text, int laterFrames) {
    if (laterFrames == 0) return std::string(text);
    json script = json::parse(text, nullptr, false);
    // A script that is no object is left for the reader to refuse with its reason.
    if (!script.is_object()) return std::string(text);
    // Entries of the wrong type are passed over unchanged, for the reader to refuse with its own
    // message. Both lists go through this one function, so events and aim steps move by the same
    // amount.
    const auto shift = [laterFrames](json& entries) {
        if (!entries.is_array()) return;
        for (json& entry : entries) {
            if (!entry.is_object()) continue;
            if (auto frame = entry.find("frame"); frame != entry.end() && frame->is_number_integer())
                *frame = std::max<std::int64_t>(0, frame->get<std::int64_t>() + laterFrames);
            if (auto time = entry.find("time"); time != entry.end() && time->is_number())
                *time = std::max(0.0, time->get<double>() + laterFrames * kFrameSeconds);
        }
    };
    if (auto events = script.find("events"); events != script.end()) shift(*events);
    if (auto aim = script.find("aim"); aim != script.end()) shift(*aim);
    return script.dump();
}

void AimingScriptProvider::Start(Smeltry::XRDeviceFeed& feed) {
    script.Start(feed);
}

void AimingScriptProvider::Poll(Smeltry::XRDeviceFeed& feed) {
    script.Poll(feed);
    const int frame = Smeltry::Time::frameCount();
    const double time = Smeltry::Time::unscaledTime();
    // Steps by frame and by time may interleave: each plays once, at its first due poll, steps due
    // together in file order.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const AimStep& step = steps[i];
        // A step timed at 0.5 plays at the first poll whose time is 0.5 or more, however late that
        // poll comes.
        if (played[i] || !(step.frame ? *step.frame <= frame : *step.time <= time)) continue;
        played[i] = true;
        // A reference to the slot of the step's device. When steps 2 and 5 for the left hand fall
        // due together, the slot ends at 5, and step 2 counts as played without being acted on.
        int& doing = step.hand == Smeltry::XRNode::Head       ? head
                     : step.hand == Smeltry::XRNode::LeftHand ? left
                                                              : right;
        doing = step.at.empty() && !step.aim ? -1 : static_cast<int>(i);
    }
    // The slot outlives the poll, so the look is renewed at each one. ReadStep gives a head step a
    // path every time, so a later head step replaces the object but does not free the head.
    if (head >= 0) marksman->LookAt(steps[static_cast<std::size_t>(head)].at, feed);
    for (const int index : {left, right}) {
        if (index < 0) continue;
        const AimStep& step = steps[static_cast<std::size_t>(index)];
        // The three flags are tested before the path because their steps have an empty `at` as
        // well, and would otherwise be played as plain aiming.
        if (step.foreGrip) {
            gunHandling.HoldForeGrip(step.hand, feed);
        } else if (step.quickdraw) {
            gunHandling.Quickdraw(step.hand, feed);
        } else if (step.fight) {
            marksman->Fight(step.hand, feed);
        } else if (step.at.empty()) {
            marksman->Aim(step.hand, feed);
        } else {
            marksman->PointAt(step.hand, step.at, feed);
        }
    }
}

}  // namespace Grimhollow::App
