#include "app/scripted_road.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/canvas.h"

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

}  // namespace
}  // namespace Grimhollow::App
