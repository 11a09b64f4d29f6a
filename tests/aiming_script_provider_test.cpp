/*
 * Checks how a runner script's "aim" list is parsed, refused and acted on. The parsing tests hand
 * JSON text straight to the provider and compare the steps or the exception message, so they need
 * no running game. The last test writes a script to disk, starts a headless run of a mission and
 * steps the application frame by frame, measuring the headset camera's angle to a scene object
 * before and after the scripted step. That run goes from BeginRun through stepping to EndRun, and
 * its temporary directory is removed afterwards.
 */
#include "app/aiming_script_provider.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <glm/geometric.hpp>

#include "app/headless_runner.h"
#include "app/scripted_player.h"
#include "core/cameras/headset_camera.h"
#include "engine/app/application.h"
#include "engine/object/time.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"

namespace Grimhollow::App {
namespace {

// The runner's example in docs/input-script.md: the page's last script.
std::string DocumentedExample() {
    std::ifstream in(std::string(GRIMHOLLOW_SOURCE_DIR) + "/docs/input-script.md");
    std::stringstream text;
    text << in.rdbuf();
    const std::string page = text.str();
    // Searching backwards finds the last json fence, so examples added earlier on the page do not
    // disturb the test.
    const auto start = page.rfind("```json\n");
    // The opening fence is 8 characters (three backticks, "json" and the newline), so the search
    // for the closing one starts past it and cannot match the opening again. A missing opening
    // fence makes this npos too, which lets the single check below cover both cases, including a
    // page that could not be read.
    const auto end = start == std::string::npos ? start : page.find("```", start + 8);
    if (end == std::string::npos) return {};
    return page.substr(start + 8, end - start - 8);
}

TEST(AimingScriptProviderTest, TheDocumentedExampleAimsTheRightHandFromItsFrame) {
    const AimingScriptProvider provider = AimingScriptProvider::Parse(DocumentedExample(), "input-script.md");
    // The size is asserted rather than expected, because the lines below index into the steps and
    // must not run when there are fewer.
    ASSERT_EQ(provider.AimSteps().size(), 2u);
    EXPECT_EQ(provider.AimSteps()[0].frame, 290);
    EXPECT_EQ(provider.AimSteps()[0].hand, Smeltry::XRNode::RightHand);
    EXPECT_EQ(provider.AimSteps()[0].at, "TutorialSample_Phase1/Targets/Target0");
    EXPECT_EQ(provider.AimSteps()[1].frame, 340);
    EXPECT_EQ(provider.AimSteps()[1].hand, Smeltry::XRNode::RightHand);
    EXPECT_TRUE(provider.AimSteps()[1].aim);
    EXPECT_TRUE(provider.AimSteps()[1].at.empty());
}

TEST(AimingScriptProviderTest, ReadsTheAimStepsBesideTheEnginesEvents) {
    const AimingScriptProvider provider = AimingScriptProvider::Parse(R"({
        "events": [{"frame": 3, "type": "feature", "device": "RightHand", "usage": "Trigger", "value": 1}],
        "aim": [{"frame": 2, "device": "RightHand", "value": true},
                {"time": 1.5, "device": "LeftHand", "value": false},
                {"frame": 9, "device": "RightHand", "at": "PauseMenu/Holder/Panel/Options"},
                {"frame": 12, "device": "RightHand", "fight": true},
                {"frame": 14, "device": "Head", "at": "Hub/Nodes/Quarry"}]
    })",
                                                                      "aim.json");
    // Five entries go in and five steps come out in the same order; the trigger event in "events"
    // is not counted among them.
    ASSERT_EQ(provider.AimSteps().size(), 5u);
    EXPECT_EQ(provider.AimSteps()[0].frame, 2);
    EXPECT_EQ(provider.AimSteps()[0].hand, Smeltry::XRNode::RightHand);
    EXPECT_TRUE(provider.AimSteps()[0].aim);
    // 1.5 has an exact binary representation, so plain equality is reliable here.
    EXPECT_EQ(provider.AimSteps()[1].time, 1.5);
    EXPECT_EQ(provider.AimSteps()[1].hand, Smeltry::XRNode::LeftHand);
    EXPECT_FALSE(provider.AimSteps()[1].aim);
    EXPECT_EQ(provider.AimSteps()[2].at, "PauseMenu/Holder/Panel/Options");
    // A step carries one kind of action, and the fields of the other kinds keep their empty or
    // false values.
    EXPECT_FALSE(provider.AimSteps()[2].fight);
    EXPECT_TRUE(provider.AimSteps()[3].fight);
    EXPECT_TRUE(provider.AimSteps()[3].at.empty());
    EXPECT_EQ(provider.AimSteps()[4].hand, Smeltry::XRNode::Head);
    EXPECT_EQ(provider.AimSteps()[4].at, "Hub/Nodes/Quarry");
    EXPECT_TRUE(AimingScriptProvider::Parse(R"({"events": []})", "plain.json").AimSteps().empty())
        << "a script without aim steps is the engine's own";
}

TEST(AimingScriptProviderTest, RefusesAStepThatBreaksTheRulesNamingIt) {
    // Holds one entry of the "aim" list as JSON text, and the message expected for it without the
    // prefix that names the script.
    struct Case {
        const char* aim;
        const char* message;
    };
    // The messages say aim[0] because each entry is the only one in its list. Some entries break
    // more than one rule, and the message then fixes which check comes first: {"frame": 1} has
    // neither a device nor an action, and the device is what gets reported.
    const Case cases[] = {
        {R"({"frame": 1})", "aim[0]: \"device\" must be Head, LeftHand or RightHand"},
        {R"({"frame": 1, "device": "Head", "value": true})",
         "aim[0]: a \"Head\" step needs \"at\" and nothing else"},
        {R"({"frame": 1, "device": "Head", "fight": true})",
         "aim[0]: a \"Head\" step needs \"at\" and nothing else"},
        {R"({"frame": 1, "device": "Head", "at": "Gate", "value": true})",
         "aim[0]: a \"Head\" step needs \"at\" and nothing else"},
        {R"({"frame": 1, "device": "Feet", "at": "Gate"})",
         "aim[0]: \"device\" must be Head, LeftHand or RightHand"},
        {R"({"frame": 1, "time": 2, "device": "LeftHand", "value": true})",
         "aim[0]: needs exactly one of \"frame\" and \"time\""},
        {R"({"frame": -1, "device": "LeftHand", "value": true})", "aim[0]: \"frame\" is out of range"},
        {R"({"time": "soon", "device": "LeftHand", "value": true})", "aim[0]: \"time\" must be a number"},
        {R"({"frame": 1, "device": "LeftHand", "value": 1})", "aim[0]: \"value\" must be true or false"},
        {R"({"frame": 1, "device": "LeftHand", "value": true, "target": "boss"})",
         "aim[0]: unknown key \"target\""},
        {R"(7)", "aim[0]: must be an object"},
        {R"({"frame": 1, "device": "LeftHand", "value": true, "at": "Menu/Options"})",
         "aim[0]: needs exactly one of \"value\", \"at\", \"fight\", \"foreGrip\" and \"quickdraw\""},
        {R"({"frame": 1, "device": "LeftHand", "at": "Menu/Options", "fight": true})",
         "aim[0]: needs exactly one of \"value\", \"at\", \"fight\", \"foreGrip\" and \"quickdraw\""},
        {R"({"frame": 1, "device": "LeftHand", "fight": "yes"})", "aim[0]: \"fight\" must be true or false"},
        {R"({"frame": 1, "device": "LeftHand", "fight": true, "foreGrip": true})",
         "aim[0]: needs exactly one of \"value\", \"at\", \"fight\", \"foreGrip\" and \"quickdraw\""},
        {R"({"frame": 1, "device": "LeftHand", "quickdraw": 1})",
         "aim[0]: \"quickdraw\" must be true or false"},
        {R"({"frame": 1, "device": "Head", "at": "Gate", "foreGrip": true})",
         "aim[0]: a \"Head\" step needs \"at\" and nothing else"},
        {R"({"frame": 1, "device": "LeftHand", "at": ""})", "aim[0]: \"at\" must name an object by its path"},
    };
    for (const Case& c : cases) {
        // For the entry 7 this builds {"events": [], "aim": [7]}, a script that is valid apart
        // from the entry under test.
        const std::string text = std::string(R"({"events": [], "aim": [)") + c.aim + "]}";
        try {
            (void)AimingScriptProvider::Parse(text, "aim.json");
            // Reached only when Parse returned without throwing. ADD_FAILURE does not leave the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << c.aim << " was taken";
        } catch (const Smeltry::InputScriptException& e) {
            // The whole text is compared, so a change of wording in the parser has to be repeated
            // in the table above.
            EXPECT_EQ(std::string(e.what()), std::string("Input script \"aim.json\": ") + c.message) << c.aim;
        }
    }
    // Here the list itself has the wrong shape, an object in place of an array, so only the
    // exception type is checked.
    EXPECT_THROW((void)AimingScriptProvider::Parse(R"({"events": [], "aim": {}})", "aim.json"),
                 Smeltry::InputScriptException);
    // The engine still checks the rest, aim steps or not.
    EXPECT_THROW((void)AimingScriptProvider::Parse(R"({"events": [{"frame": 1, "type": "jump"}], "aim": []})",
                                                   "aim.json"),
                 Smeltry::InputScriptException);
}

// The angle between where the headset camera looks and the object at `path`, in degrees; -1 when
// either is missing.
float GazeOffDegrees(const std::string& root, const std::string& below) {
    const Smeltry::Camera* camera = Core::Cameras::HeadsetCamera::CurrentCamera();
    // The root is looked up in the scene by name, and the rest of the path is then followed from
    // its transform.
    const Smeltry::Trellin* top = Smeltry::Trellin::Find(root);
    const Smeltry::Transform* target = top != nullptr ? top->GetTransform()->Find(below) : nullptr;
    if (camera == nullptr || target == nullptr) return -1.0f;
    const glm::vec3 look = glm::normalize(target->Position() - camera->GetTransform()->Position());
    // Rounding can leave the dot product of two unit vectors slightly above 1, and acos would then
    // give NaN. Clamped, a camera looking straight at the target gives cosine 1 and 0 degrees, and
    // one looking at a right angle to it gives 0 and 90 degrees.
    const float cosine = glm::clamp(glm::dot(camera->GetTransform()->Forward(), look), -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine));
}

// The step is set for frame 65 after the scene opens. The angle is measured at frames 62 and 68,
// so the turn has to happen within those six frames.
TEST(AimingScriptProviderTest, AHeadStepTurnsTheHeadToLookAtTheNamedObject) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's
    // directories, and the removal below clears what an earlier process with the same id may have
    // left.
    const fs::path data = fs::temp_directory_path() / ("grimhollow_head_step_" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    const fs::path script = data / "look.json";
    // The stream is a temporary that closes at the end of this statement, so the script is
    // complete on disk before the run is set up to read it.
    std::ofstream(script)
        << R"({"events": [], "aim": [{"frame": 65, "device": "Head", "at": "Quarry_Phase1/QuarryGate"}]})";
    // Created before the run begins, so that errors logged during start-up can be printed if
    // BeginRun fails.
    const Smeltry::Testing::LogCapture log;
    RunOptions options;
    options.dataPath = (data / "save").string();
    options.inputScript = script.string();
    options.mission = "Game/Configs/Missions/Quarry.asset.json";
    // As the runner reads a script: the engine's events with the runner's steps.
    UseRunnerInputScript(options);
    ASSERT_TRUE(BeginRun(options)) << ::testing::PrintToString(log.Errors());
    // A mission's script counts from the frame the mission's scene opened.
    while (Smeltry::Trellin::Find("Quarry_Phase1") == nullptr && Smeltry::Time::frameCount() < 72 * 60)
        Smeltry::Application::Step();
    // The wait above also ends at frame 4320 (72 * 60) if the scene never opens. GazeOffDegrees
    // then finds no root and returns -1, which fails the checks at the end.
    const int opened = Smeltry::Time::frameCount();
    while (Smeltry::Time::frameCount() < opened + 62) Smeltry::Application::Step();
    const float before = GazeOffDegrees("Quarry_Phase1", "QuarryGate");
    while (Smeltry::Time::frameCount() < opened + 68) Smeltry::Application::Step();
    const float after = GazeOffDegrees("Quarry_Phase1", "QuarryGate");
    // Both angles are plain numbers by now, so the run can end before they are judged, and it ends
    // before its save directory is removed.
    EXPECT_EQ(EndRun(), 0) << ::testing::PrintToString(log.Errors());
    fs::remove_all(data);
    // Without a clear offset at the start, a head that never moved could pass the final check.
    EXPECT_GT(before, 5.0f) << "the gate is off to a side at first";
    // Rules out the -1 for a missing camera or gate, which would otherwise satisfy the upper limit
    // below.
    EXPECT_GE(after, 0.0f);
    EXPECT_LT(after, 1.0f);
}

}  // namespace
}  // namespace Grimhollow::App
