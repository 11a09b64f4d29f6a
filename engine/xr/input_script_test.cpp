/*
 * Checks the script reader on its own and the provider that plays a script inside a running
 * engine. Parsing cases hand text to Parse and match part of the exception message. Playback cases
 * install a provider on the device layer, step frames and read the result back through device
 * queries, key state, touch count or the log. SetProvider calls Start at once, so the listed
 * devices are in place before the first stepped frame, and events follow as frames poll. The
 * start-up test shuts the engine down itself and brings it back up at the end.
 */
#include "engine/xr/input_script.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/input/key_state.h"
#include "engine/object/time.h"
#include "engine/testing/engine_fixture.h"
#include "engine/vendor/vendor_runtime.h"

namespace Smeltry {
namespace {

using Testing::EngineFixture;

// The example of docs/input-script.md, so the page and the reader cannot drift apart.
std::string DocumentedExample() {
    // A page that cannot be opened leaves the text empty; no fence is then found and the caller
    // gets an empty string.
    std::ifstream in(std::string(GRIMHOLLOW_SOURCE_DIR) + "/docs/input-script.md");
    std::stringstream text;
    text << in.rdbuf();
    const std::string page = text.str();
    const auto start = page.find("```json\n");
    // The 8 is the length of the opening fence: three backticks, four letters and the line break.
    // If that fence is absent, start + 8 wraps round to 7, which does no harm because start is
    // tested before any text is cut out.
    const auto end = page.find("```", start + 8);
    if (start == std::string::npos || end == std::string::npos) return {};
    // With the opening fence at 100 and the closing one at 150, the body starts at 108 and runs
    // for 150 - 100 - 8 = 42 characters.
    return page.substr(start + 8, end - start - 8);
}

class InputScriptTest : public EngineFixture {
  protected:
    // False has three causes here: no device at the node, no such usage on it, or a button that is
    // up. A false result alone therefore does not prove that the device is connected.
    static bool Pressed(XRNode node, std::string_view usage) {
        bool value = false;
        return InputDevices::GetDeviceAtXRNode(node).TryGetFeatureValue(usage, value) && value;
    }
};

// Walks the documented timeline frame by frame, checking just before and on the frame where a
// change is due, so an event that plays early fails as surely as one that plays late.
TEST_F(InputScriptTest, TheDocumentedExampleConnectsPressesAndDisconnectsAtItsFrames) {
    const std::string example = DocumentedExample();
    // Stops here when the page or its fence is missing, rather than letting Parse throw over empty
    // text.
    ASSERT_FALSE(example.empty());
    XRDeviceLayer::SetProvider(std::make_unique<InputScriptProvider>(InputScript::Parse(example, "example")));
    int connects = 0;
    // Added after SetProvider, so devices connected by Start are not counted. The single connect
    // expected later is the left hand at frame 3.
    auto sub = InputDevices::deviceConnected().Add([&](InputDevice) { ++connects; });

    // Started: only the listed devices are there.
    EXPECT_FALSE(InputDevices::GetDeviceAtXRNode(XRNode::LeftHand).isValid());
    RunFrames(2);
    EXPECT_FALSE(InputDevices::GetDeviceAtXRNode(XRNode::LeftHand).isValid());
    RunFrames(1);  // frame 3
    EXPECT_TRUE(InputDevices::GetDeviceAtXRNode(XRNode::LeftHand).isValid());
    EXPECT_EQ(connects, 1);

    RunFrames(1);  // frame 4
    EXPECT_FALSE(Pressed(XRNode::RightHand, "PrimaryButton"));
    RunFrames(1);  // frame 5
    EXPECT_TRUE(Pressed(XRNode::RightHand, "PrimaryButton"));
    // Starts at a value other than the expected one, because a failed read leaves the variable
    // alone and must not pass the check. The stick and head variables below work the same way.
    float trigger = 0.0f;
    InputDevices::GetDeviceAtXRNode(XRNode::RightHand).TryGetFeatureValue(CommonUsages::trigger, trigger);
    EXPECT_FLOAT_EQ(trigger, 0.75f);
    RunFrames(1);  // frame 6
    glm::vec2 stick{};
    InputDevices::GetDeviceAtXRNode(XRNode::LeftHand).TryGetFeatureValue(CommonUsages::primary2DAxis, stick);
    EXPECT_EQ(stick, glm::vec2(0.5f, -1.0f));
    RunFrames(2);  // frame 8
    EXPECT_FALSE(Pressed(XRNode::RightHand, "PrimaryButton"));

    RunFrames(2);  // frame 10
    glm::vec3 head{};
    InputDevices::GetDeviceAtXRNode(XRNode::Head).TryGetFeatureValue(CommonUsages::devicePosition, head);
    EXPECT_FLOAT_EQ(head.z, 0.5f);
    // Frame 11 still has the right controller, which pins its disconnect to frame 12 exactly.
    RunFrames(1);
    EXPECT_TRUE(InputDevices::GetDeviceAtXRNode(XRNode::RightHand).isValid());
    RunFrames(1);  // frame 12
    EXPECT_FALSE(InputDevices::GetDeviceAtXRNode(XRNode::RightHand).isValid());

    EXPECT_TRUE(VendorRuntime::hasInputFocus());
    // The remaining events are awaited by condition instead of by frame, as their due point is a
    // time. The limit keeps a script that never drops focus from hanging the test.
    ASSERT_TRUE(RunUntil([] { return !VendorRuntime::hasInputFocus(); }, 30));
    // Focus must not go before 0.25 seconds; the 1e-4 allows for rounding in the summed frame
    // times.
    EXPECT_GE(Time::unscaledTime(), 0.25f - 1e-4f);
    EXPECT_FALSE(VendorRuntime::userPresent());
    // The layer owns the provider, so the test reaches it again through the layer and casts it
    // back to ask whether every event was played.
    EXPECT_TRUE(dynamic_cast<InputScriptProvider*>(XRDeviceLayer::Provider())->IsFinished());
}

// Each script has one thing wrong, and the message has to lead its writer to the right entry.
TEST_F(InputScriptTest, MalformedScriptsAreRefusedNamingTheEntry) {
    struct Case {
        const char* text;
        const char* named;
    };
    // The second text is a fragment to find in the message, so a row pins the entry and the reason
    // but not the whole wording. Early rows spoil the file as a whole, later ones a single event.
    // Several sit just past a limit: key 512 where 511 is the last one allowed, 11 touches where
    // 10 is. The "jump" row puts a good event first, so the reader has to report index 1 and not
    // 0.
    const Case cases[] = {
        {"[1, 2]", "\"bad.json\": file: must hold one JSON object"},
        {"{\"events\": [", "\"bad.json\": file: is not valid JSON"},
        {"{\"events\": 1e999}", "\"bad.json\": file: is not valid JSON"},
        {"{\"events\": [[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]}", "file: nests deeper than 16 levels"},
        {"{}", "file: needs an \"events\" list"},
        {"{\"events\": [], \"speed\": 2}", "file: unknown key \"speed\""},
        {"{\"connected\": [\"Head\", \"Head\"], \"events\": []}", "connected[1]: lists Head twice"},
        {"{\"connected\": [\"Tail\"], \"events\": []}", "connected[0]: must be Head, LeftHand or RightHand"},
        {"{\"events\": [{\"type\": \"disconnect\", \"device\": \"Head\"}]}",
         "events[0]: needs exactly one of \"frame\" and \"time\""},
        {"{\"events\": [{\"frame\": 1, \"time\": 1, \"type\": \"focus\", \"value\": true}]}",
         "events[0]: needs exactly one of"},
        {"{\"events\": [{\"frame\": -1, \"type\": \"focus\", \"value\": true}]}",
         "events[0]: \"frame\" is out of range"},
        {"{\"events\": [{\"frame\": 1.5, \"type\": \"focus\", \"value\": true}]}",
         "events[0]: \"frame\" must be a whole number"},
        {"{\"events\": [{\"frame\": 99999999999, \"type\": \"focus\", \"value\": true}]}",
         "events[0]: \"frame\" is out of range"},
        {"{\"events\": [{\"frame\": 1, \"type\": \"focus\", \"value\": true},"
         " {\"frame\": 2, \"type\": \"jump\"}]}",
         "events[1]: unknown type \"jump\""},
        {"{\"events\": [{\"frame\": 1, \"type\": \"feature\", \"device\": \"RightHand\", \"usage\": "
         "\"Trigerr\","
         " \"value\": 1}]}",
         "events[0]: unknown usage \"Trigerr\""},
        {"{\"events\": [{\"frame\": 1, \"type\": \"feature\", \"device\": \"RightHand\", \"usage\": "
         "\"Trigger\","
         " \"value\": 1.5}]}",
         "events[0]: \"value\" must be from 0 to 1"},
        {"{\"events\": [{\"frame\": 1, \"type\": \"feature\", \"device\": \"RightHand\", \"usage\": "
         "\"MenuButton\","
         " \"value\": 1}]}",
         "events[0]: \"value\" must be true or false"},
        {"{\"events\": [{\"frame\": 1, \"type\": \"feature\", \"device\": \"LeftHand\", \"usage\": "
         "\"Primary2DAxis\","
         " \"value\": [0.1]}]}",
         "events[0]: \"value\" must be a list of 2 numbers"},
        {"{\"events\": [{\"frame\": 1, \"type\": \"feature\", \"device\": \"Head\", \"usage\": "
         "\"GripButton\","
         " \"value\": true}]}",
         "events[0]: the head has no GripButton"},
        {"{\"events\": [{\"frame\": 1, \"type\": \"pose\", \"device\": \"Head\", \"position\": [0, 1e9, "
         "0]}]}",
         "events[0]: \"position\"[1] must be from -1000 to 1000"},
        {"{\"events\": [{\"frame\": 1, \"type\": \"pose\", \"device\": \"Head\"}]}",
         "events[0]: needs a \"position\" or a \"rotation\""},
        {"{\"events\": [{\"frame\": 1, \"type\": \"connect\", \"device\": \"Knee\"}]}",
         "events[0]: \"device\" must be Head, LeftHand or RightHand"},
        {"{\"events\": [{\"frame\": 1, \"type\": \"connect\", \"device\": \"Head\", \"name\": \"\"}]}",
         "events[0]: \"name\" must be 1 to 256 printable characters"},
        {"{\"events\": [{\"frame\": 1, \"type\": \"focus\"}]}", "events[0]: needs a \"value\""},
        {"{\"events\": [{\"frame\": 1, \"type\": \"focus\", \"value\": true, \"device\": \"Head\"}]}",
         "events[0]: a focus event takes no \"device\""},
        {"{\"events\": [{\"frame\": 1, \"type\": \"disconnect\", \"device\": \"Head\", \"usage\": "
         "\"Grip\"}]}",
         "events[0]: only feature events take a \"usage\""},
        {"{\"events\": [{\"frame\": 1, \"type\": \"focus\", \"value\": true, \"vlaue\": false}]}",
         "events[0]: unknown key \"vlaue\""},
        {"{\"events\": [7]}", "events[0]: must be an object"},
        {"{\"events\": [{\"frame\": 1, \"type\": \"key\", \"value\": true}]}", "events[0]: needs a \"key\""},
        {"{\"events\": [{\"frame\": 1, \"type\": \"key\", \"key\": 512, \"value\": true}]}",
         "events[0]: \"key\" must be a whole number from 0 to 511"},
        {"{\"events\": [{\"frame\": 1, \"type\": \"key\", \"key\": 96, \"value\": 1}]}",
         "events[0]: \"value\" must be true or false"},
        {"{\"events\": [{\"frame\": 1, \"type\": \"focus\", \"key\": 96, \"value\": true}]}",
         "events[0]: only key events take a \"key\""},
        {"{\"events\": [{\"frame\": 1, \"type\": \"touches\", \"value\": 11}]}",
         "events[0]: \"value\" must be a whole number from 0 to 10"},
        {"{\"events\": [{\"frame\": 1, \"type\": \"touches\", \"value\": 1.5}]}",
         "events[0]: \"value\" must be a whole number from 0 to 10"},
    };
    for (const auto& c : cases) {
        try {
            (void)InputScript::Parse(c.text, "bad.json");
            // Reached only when Parse returns. ADD_FAILURE records the miss and carries on, so one
            // accepted script does not hide the rows after it.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const InputScriptException& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
            // Searching backwards from position 0 can match only at the very start, which makes
            // this a prefix test.
            EXPECT_EQ(std::string(e.what()).rfind("Input script \"bad.json\": ", 0), 0u) << e.what();
        }
    }
}

// A key is down in the frame it went down only; touches hold until set again.
TEST_F(InputScriptTest, KeyAndTouchEventsSetTheDesktopKeysAndTheTouchCount) {
    // The entries are deliberately out of frame order: the key release for frame 4 stands before
    // the touches for frame 3. Playback has to go by the due frame and not stop at the first entry
    // that is still pending.
    const char* script = R"({"events": [
        {"frame": 2, "type": "key", "key": 288, "value": true},
        {"frame": 4, "type": "key", "key": 288, "value": false},
        {"frame": 3, "type": "touches", "value": 6},
        {"frame": 5, "type": "touches", "value": 0}
    ]})";
    XRDeviceLayer::SetProvider(std::make_unique<InputScriptProvider>(InputScript::Parse(script, "keys")));
    struct Step {
        bool key;
        bool keyDown;
        int touches;
    };
    // One row for each of frames 1 to 5. In frame 2 the key is both held and newly down; in frame
    // 3 it is held only, and the count becomes 6. The release in frame 4 leaves the count at 6,
    // and frame 5 sets it to 0.
    const Step steps[] = {
        {false, false, 0}, {true, true, 0}, {true, false, 6}, {false, false, 6}, {false, false, 0}};
    for (const Step& step : steps) {
        RunFrames(1);
        // Adds the frame number to a failure message, since the checks in the loop share the same
        // source lines.
        SCOPED_TRACE(Time::frameCount());
        // The script gives the key by number, 288, and this reads the same key by its name.
        EXPECT_EQ(KeyState::GetKey(KeyCode::F7), step.key);
        EXPECT_EQ(KeyState::GetKeyDown(KeyCode::F7), step.keyDown);
        EXPECT_EQ(Touches::Count(), step.touches);
    }
}

// Runs the file path from settings to refusal: a bad script has to make Initialize throw and leave
// the engine down.
TEST_F(InputScriptTest, InitializeRefusesABadScriptFileBeforeTheRunStarts) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // files.
    const auto dir =
        std::filesystem::temp_directory_path() / ("grimhollow_script_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "broken.json";
    // The unnamed stream closes at the end of the statement, so the text is on disk before
    // Initialize reads it.
    std::ofstream(file)
        << R"({"events": [{"frame": 2, "type": "feature", "device": "LeftHand", "usage": "Grip", "value": "hard"}]})";
    // Never created, so that the lookup itself fails.
    const auto missing = dir / "missing.json";
    // Bytes of a bad file are quoted escaped, never raw onto the terminal.
    const auto binary = dir / "binary.json";
    std::ofstream(binary, std::ios::binary) << "{\"events\": [\xff\x9b]}";
    struct Case {
        std::string path;
        std::string named;
    };
    // The device file never ends, so it has to be refused for its kind rather than read to a size
    // limit. In the last row the doubled backslash stands for one real backslash: the message must
    // spell the byte out as text.
    const Case cases[] = {{file.string(), file.string() + "\": events[0]: \"value\" must be a number"},
                          {missing.string(), missing.string() + "\": file: cannot be found"},
                          {dir.string(), dir.string() + "\": file: is a directory, not an input script"},
                          {"/dev/zero", "\"/dev/zero\": file: is not a regular file"},
                          {binary.string(), "last read: '\"events\": [\\xff'"}};
    for (const auto& c : cases) {
        // The first pass stops the engine the fixture started. Later passes call this after a
        // refused start, when the engine is already down.
        Application::Shutdown();
        auto settings = MakeSettings();
        settings.xr.inputScriptPath = c.path;
        try {
            Application::Initialize(settings);
            ADD_FAILURE() << "started with " << c.path;
        } catch (const InputScriptException& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
        // A refused script must not leave a half-started engine behind.
        EXPECT_FALSE(Application::IsInitialized());
    }
    std::filesystem::remove_all(dir);
    // The loop ends with the engine down; this starts it again with plain settings that name none
    // of the bad files.
    Application::Initialize(MakeSettings());
}

TEST_F(InputScriptTest, AFeatureForAnAbsentDeviceIsSkippedWithAWarning) {
    const char* text = R"({"connected": ["Head"], "events": [
        {"frame": 1, "type": "feature", "device": "RightHand", "usage": "Grip", "value": 1}]})";
    // Parse accepts this script, because whether a device is connected is known only at playback.
    // The problem therefore shows up as a warning and not as an exception.
    XRDeviceLayer::SetProvider(
        std::make_unique<InputScriptProvider>(InputScript::Parse(text, "absent.json")));
    RunFrames(1);
    // An assertion rather than an expectation, so an empty log ends the test before element 0 is
    // read.
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_EQ(log.Warnings()[0],
              "Input script \"absent.json\": events[0]: no device is connected at RightHand");
}

}  // namespace
}  // namespace Smeltry
