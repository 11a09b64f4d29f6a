#include "app/scripted_road.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/aiming_script_provider.h"
#include "engine/object/object.h"
#include "engine/object/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/testing/allocation_counter.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/canvas.h"
#include "engine/xr/xr_device_layer.h"

namespace Grimhollow::App {
namespace {

class ScriptedRoadTest : public Smeltry::Testing::EngineFixture {
  protected:
    // The stages begun so far, by name, as the log says them.
    std::vector<std::string> Begun() const {
        std::vector<std::string> begun;
        const std::string prefix = "The scripted player begins ";
        for (const std::string& line : log.Messages(Smeltry::LogType::Log)) {
            if (line.rfind(prefix, 0) == 0) begun.push_back(line.substr(prefix.size()));
        }
        return begun;
    }
};

RoadStage Stage(const char* name, bool optional) {
    RoadStage stage;
    stage.name = name;
    stage.trigger = RoadStage::Trigger::ObjectShown;
    stage.target = name;
    stage.optional = optional;
    return stage;
}

TEST_F(ScriptedRoadTest,
       StagesBeginInOrderAtTheirTriggersAndAnOptionalOneIsPassedOverWhenALaterTriggerComesFirst) {
    struct Case {
        const char* what;
        // The objects that come up, one a frame.
        std::vector<std::string> shown;
        std::vector<std::string> begun;
        bool travelled;
    };
    const Case cases[] = {
        {"every trigger in order", {"A", "B", "C", "D"}, {"A", "B", "C", "D"}, true},
        {"both optional stages passed over", {"C", "D"}, {"C", "D"}, true},
        {"the first optional stage passed over", {"B", "C", "D"}, {"B", "C", "D"}, true},
        {"a stage after a required one waits for it", {"D", "B"}, {"B"}, false},
        {"a passed stage's trigger coming later changes nothing", {"C", "A", "D"}, {"C", "D"}, true},
    };
    for (const Case& c : cases) {
        log.Clear();
        int doors = 0;
        std::vector<RoadStage> stages = {Stage("A", true), Stage("B", true), Stage("C", false),
                                         Stage("D", false)};
        stages.back().door = [&doors] { ++doors; };
        ScriptedRoad road(std::move(stages));
        std::vector<Smeltry::Trellin*> made;
        road.Check();
        for (const std::string& name : c.shown) {
            made.push_back(Smeltry::Trellin::Create(name));
            RunFrames(1);
            road.Check();
        }
        EXPECT_EQ(Begun(), c.begun) << c.what;
        EXPECT_EQ(road.IsTravelled(), c.travelled) << c.what;
        EXPECT_EQ(doors, c.travelled ? 1 : 0) << c.what << ": the last stage's door opens as it begins";
        for (Smeltry::Trellin* object : made) Smeltry::Object::Destroy(object);
        RunFrames(1);
    }
}

// A reward panel may come up on any visit, any number of times: its standing stage begins whenever
// it comes up again and is ready, whichever stage the road waits for, and the road goes on waiting.
TEST_F(ScriptedRoadTest, AStandingStageBeginsEachTimeItsTriggerComesBackAndTheRoadGoesOnWaiting) {
    bool panelReady = false;
    RoadStage panel = Stage("Panel", false);
    panel.standing = true;
    panel.ready = [&panelReady] { return panelReady; };
    int doors = 0;
    panel.door = [&doors] { ++doors; };
    ScriptedRoad road({Stage("A", false), panel, Stage("B", false)});
    Smeltry::Trellin* shown = Smeltry::Trellin::Create("Panel");
    const auto frame = [&road, this](const char* what, std::vector<std::string> begun) {
        RunFrames(1);
        road.Check();
        EXPECT_EQ(Begun(), begun) << what;
    };
    frame("up but not ready", {});
    panelReady = true;
    frame("ready before the road's first stage", {"Panel"});
    frame("still up", {"Panel"});
    Smeltry::Trellin::Create("A");
    frame("the road's own stage", {"Panel", "A"});
    shown->SetActive(false);
    frame("gone", {"Panel", "A"});
    shown->SetActive(true);
    frame("up again", {"Panel", "A", "Panel"});
    EXPECT_EQ(doors, 2);
    EXPECT_FALSE(road.IsTravelled()) << "the road still waits for B";
    Smeltry::Trellin::Create("B");
    frame("the last stage", {"Panel", "A", "Panel", "B"});
    EXPECT_TRUE(road.IsTravelled());
}

TEST_F(ScriptedRoadTest, AnObjectOnACanvasIsUpOnlyWhileItIsActiveAndItsCanvasDraws) {
    Smeltry::Trellin* panel = Smeltry::Trellin::Create("Panel");
    auto* canvas = panel->AddComponent<Smeltry::Canvas>();
    Smeltry::Trellin* button = Smeltry::Trellin::Create("Button");
    button->GetTransform()->SetParent(panel->GetTransform());
    RunFrames(1);
    EXPECT_TRUE(IsObjectShown("Panel/Button"));
    canvas->SetEnabled(false);
    EXPECT_FALSE(IsObjectShown("Panel/Button")) << "a canvas that does not draw";
    canvas->SetEnabled(true);
    button->SetActive(false);
    EXPECT_FALSE(IsObjectShown("Panel/Button")) << "an inactive object";
    EXPECT_FALSE(IsObjectShown("Panel/Nothing"));
    EXPECT_TRUE(IsObjectShown("Panel"));
}

// A stage waits for its object by asking every frame: once asked, asking again allocates
// nothing, for names longer than a short string holds and for a path that finds nothing.
TEST_F(ScriptedRoadTest, AskingAgainWhetherAnObjectIsShownAllocatesNothing) {
    Smeltry::Trellin* panel = Smeltry::Trellin::Create("MissionSelectCanvasRoot");
    panel->AddComponent<Smeltry::Canvas>();
    Smeltry::Trellin* button = Smeltry::Trellin::Create("LaunchPanelStartButton");
    button->GetTransform()->SetParent(panel->GetTransform());
    RunFrames(1);
    const std::string paths[] = {"MissionSelectCanvasRoot/LaunchPanelStartButton",
                                 "MissionSelectCanvasRoot/LaunchPanelNothingHere"};
    for (const std::string& path : paths) IsObjectShown(path);
    Smeltry::Testing::AllocationCounter counter;
    EXPECT_TRUE(IsObjectShown(paths[0]));
    EXPECT_FALSE(IsObjectShown(paths[1]));
    EXPECT_EQ(counter.Allocations(), 0u);
}

// A stage's script is read and checked when the road is laid out, so the frame its trigger comes
// on neither reads nor parses it: played from the trigger on, as if read then, even once its file
// is gone; the frame it begins on allocates next to nothing of what a reading takes.
TEST_F(ScriptedRoadTest, AStagesScriptIsReadWhenTheRoadIsLaidOutAndPlaysFromItsTrigger) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("grimhollow_road_script_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "Stage.json";
    std::ofstream(file) << R"({
        "events": [{"frame": 3, "type": "feature", "device": "RightHand", "usage": "Trigger", "value": 1},
                   {"frame": 4, "type": "feature", "device": "RightHand", "usage": "Trigger", "value": 0}],
        "aim": [{"frame": 2, "device": "RightHand", "value": true},
                {"time": 1.5, "device": "LeftHand", "value": false},
                {"frame": 9, "device": "RightHand", "at": "PauseMenu/Holder/Panel/Options"}]
    })";
    RoadStage stage = Stage("A", false);
    stage.script = file.string();
    stage.scriptOrigin = 1;
    ScriptedRoad road({stage});
    std::filesystem::remove_all(folder);

    Smeltry::Trellin::Create("A");
    RunFrames(5);
    const int later = Smeltry::Time::frameCount() - 1;
    Smeltry::Testing::AllocationCounter counter;
    road.Check();
    const std::size_t allocations = counter.Allocations();
    EXPECT_EQ(Begun(), std::vector<std::string>{"A"});
    EXPECT_TRUE(log.Errors().empty());
    const auto* provider = dynamic_cast<const AimingScriptProvider*>(Smeltry::XRDeviceLayer::Provider());
    ASSERT_NE(provider, nullptr);
    ASSERT_EQ(provider->AimSteps().size(), 3u);
    EXPECT_EQ(provider->AimSteps()[0].frame, 2 + later);
    EXPECT_DOUBLE_EQ(*provider->AimSteps()[1].time, 1.5 + later / 72.0);
    EXPECT_EQ(provider->AimSteps()[2].frame, 9 + later);
    EXPECT_LT(allocations, 24u) << "a reading and parsing of the script takes some hundred";
}

}  // namespace
}  // namespace Grimhollow::App
