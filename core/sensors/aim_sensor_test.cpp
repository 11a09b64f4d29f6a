/*
 * Runs an AimSensor frame by frame in a small scene and checks what receivers are told and how the
 * line and dot look. The fixture builds a pointer with a line and a child dot, and its receivers
 * write to one shared log, so the order of events across objects can be compared. TakeLog empties
 * that log, so each check covers only what happened since the previous one. Targets stand on the z
 * axis in front of the pointer and are moved to x 5 to leave the beam.
 */
#include "core/sensors/aim_sensor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sensors/mesh_renderer_enable_aim_target_feedback.h"
#include "engine/object/exceptions.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/testing/math_assertions.h"
#include "engine/ui/canvas.h"

namespace Grimhollow::Gameplay::Sensors {
namespace {

using Smeltry::Testing::VecNear;

// Logs each event with its object's name. The log pointer is used unchecked, so it must be set
// before the first focus; the fixture's AddReceiver does so.
class RecordingReceiver : public Smeltry::Cogwork, public AimTarget::IAimFeedbackReceiver {
  public:
    std::vector<std::string>* log = nullptr;
    void HandleBeginFocus() override { log->push_back("begin " + Name()); }
    void HandleEndFocus() override { log->push_back("end " + Name()); }
};

class AimSensorTest : public Smeltry::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Smeltry::Trellin* pointer = Smeltry::Trellin::Create("Pointer");
        sensor = pointer->AddComponent<AimSensor>();
        sensor->distance = 10.0f;
        sensor->defaultLineColor = Smeltry::Color::white();
        sensor->hoverLineColor = Smeltry::Color::green();
        line = pointer->AddComponent<Smeltry::LineRenderer>();
        sensor->lineRenderer = line;
        // The dot is a child of the pointer, so the local z that the sensor writes is measured
        // from the pointer.
        dot =
            Smeltry::Trellin::Create("Dot", pointer->GetTransform())->AddComponent<Smeltry::SpriteRenderer>();
        sensor->dot = dot;
    }

    // An aimable object straight ahead at `z`, with a receiver on itself.
    Smeltry::Trellin* MakeTarget(const std::string& name, float z, bool collider = true) {
        Smeltry::Trellin* object = Smeltry::Trellin::Create(name);
        object->GetTransform()->SetPosition({0.0f, 0.0f, z});
        object->AddComponent<AimTarget>();
        AddReceiver(object);
        // The box is half a unit deep: a target at z 3 has its front face at 2.75. Tests that need
        // the hit to land on a child pass false and add their own colliders.
        if (collider) object->AddComponent<Smeltry::BoxCollider>()->SetSize(glm::vec3(0.5f));
        return object;
    }
    void AddReceiver(Smeltry::Trellin* object) { object->AddComponent<RecordingReceiver>()->log = &log_; }
    static Smeltry::BoxCollider* AddColliderChild(Smeltry::Trellin* parent, const std::string& name,
                                                  float z) {
        Smeltry::Trellin* child = Smeltry::Trellin::Create(name, parent->GetTransform());
        // Placed in world space, so z is the distance from the pointer and not from the parent.
        child->GetTransform()->SetPosition({0.0f, 0.0f, z});
        auto* box = child->AddComponent<Smeltry::BoxCollider>();
        box->SetSize(glm::vec3(0.5f));
        return box;
    }
    std::vector<std::string> TakeLog() { return std::exchange(log_, {}); }

    AimSensor* sensor = nullptr;
    Smeltry::LineRenderer* line = nullptr;
    Smeltry::SpriteRenderer* dot = nullptr;
    std::vector<std::string> log_;
};

// Hit through two colliders of its own children, a target is listed once and told once, its
// receivers from the last gathered to the first; leaving the ray ends its focus once.
TEST_F(AimSensorTest, ATargetHitThroughSeveralCollidersIsFocusedOnce) {
    Smeltry::Trellin* target = MakeTarget("Target", 3.0f, false);
    Smeltry::Trellin* part = Smeltry::Trellin::Create("Part", target->GetTransform());
    AddReceiver(part);
    AddColliderChild(part, "FrontPlate", 3.0f);
    // One unit behind the front plate, so the same cast passes through both and finds the target
    // twice.
    AddColliderChild(target, "BackPlate", 4.0f);
    RunFrames(1);
    // Part is below Target and so is gathered after it, which puts it first when receivers are
    // told backwards.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"begin Part", "begin Target"}));
    ASSERT_EQ(sensor->CurrentFocussedTargets(), std::vector<AimTarget*>{target->GetComponent<AimTarget>()});
    EXPECT_TRUE(sensor->IsAimedAtTarget());
    EXPECT_EQ(sensor->GetFirstFocused<RecordingReceiver>(), target->GetComponent<RecordingReceiver>());

    // While the target is in both the last and the current list, further frames must log nothing.
    RunFrames(2);
    EXPECT_TRUE(TakeLog().empty());
    target->GetTransform()->SetPosition({5.0f, 0.0f, 0.0f});
    // The first frame ends the focus; the second would show an end told twice.
    RunFrames(2);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"end Part", "end Target"}));
    EXPECT_FALSE(sensor->IsAimedAtTarget());
    EXPECT_FALSE(line->Enabled());
    EXPECT_FALSE(dot->Enabled());
}

TEST_F(AimSensorTest, MaxTargetsKeepsTheNearestAndTheFilterPassesOverRefusedTargets) {
    // Far is created first, so Near can only win through the sorting by distance, not through
    // creation order.
    MakeTarget("Far", 6.0f);
    MakeTarget("Near", 2.0f);
    sensor->maxTargets = 1;
    RunFrames(1);
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"begin Near"});

    sensor->SetFilterFunction([](AimTarget* t) { return t->Name() != "Near"; });
    RunFrames(1);
    // Far begins before Near ends because Update tells new targets while it fills the list and
    // goes through the old ones afterwards.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"begin Far", "end Near"}));
    sensor->ClearFilter();
    sensor->maxTargets = 32;
    RunFrames(1);
    // Far was focused already and stays so under the raised limit, so only Near is new.
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"begin Near"});

    try {
        sensor->SetFilterFunction(nullptr);
        FAIL() << "no exception";
    } catch (const Smeltry::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "newFilterFunction");
    }
}

// Handle's parent, Frame, has no target of its own, so the search has to climb a second level to
// reach Door.
TEST_F(AimSensorTest, AHitOnADescendantColliderFocusesTheAncestorsTarget) {
    Smeltry::Trellin* door = MakeTarget("Door", 3.0f, false);
    Smeltry::Trellin* frame = Smeltry::Trellin::Create("Frame", door->GetTransform());
    AddColliderChild(frame, "Handle", 3.0f);
    RunFrames(1);
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"begin Door"});
}

// A canvas counts for the pointer's look, not as a target.
TEST_F(AimSensorTest, ACanvasWithoutATargetShowsTheHoverColourAndCountsAsAimedAt) {
    Smeltry::BoxCollider* panel = AddColliderChild(Smeltry::Trellin::Create("Menu"), "Panel", 4.0f);
    panel->GetTrellin()->AddComponent<Smeltry::Canvas>();
    RunFrames(1);
    EXPECT_TRUE(sensor->IsAimedAtTarget());
    EXPECT_TRUE(sensor->CurrentFocussedTargets().empty());
    EXPECT_EQ(line->startColor(), Smeltry::Color::green());
    EXPECT_EQ(line->endColor(), Smeltry::Color::green());
    EXPECT_EQ(dot->color(), Smeltry::Color::green());
    EXPECT_TRUE(line->Enabled());
    EXPECT_TRUE(dot->Enabled());
    const glm::vec3 end = line->GetPosition(1);
    // The panel is centred at 4 and half a unit deep, so its face is at 4 - 0.25 = 3.75. The
    // sphere's centre stops one radius earlier, at 3.75 - 0.1 = 3.65, and that is where the dot
    // goes.
    EXPECT_NEAR(end.z, 3.75f, 1e-3f);
    EXPECT_NEAR(dot->GetTransform()->LocalPosition().z, 3.65f, 1e-3f) << "the sweep stops a radius short";

    Smeltry::Object::DestroyImmediate(panel->GetTrellin());
    RunFrames(1);
    EXPECT_FALSE(sensor->IsAimedAtTarget());
    EXPECT_EQ(line->startColor(), Smeltry::Color::white());
    EXPECT_TRUE(VecNear(line->GetPosition(1), end)) << "with nothing hit the end point stays";
    EXPECT_FALSE(line->Enabled());
}

TEST_F(AimSensorTest, ATargetDestroyedWhileFocusedGetsNoEndFocus) {
    Smeltry::Trellin* target = MakeTarget("Target", 3.0f);
    // This receiver sits on its own object and outlives the target, so its silence shows that no
    // end was sent, not merely that the listener was gone too.
    auto* outside = Smeltry::Trellin::Create("Watcher")->AddComponent<RecordingReceiver>();
    outside->log = &log_;
    RunFrames(1);
    target->GetComponent<AimTarget>()->AddReceiver(outside);
    // Discards the begin from the first frame, so that whatever is logged later comes from the
    // destruction.
    TakeLog();
    Smeltry::Object::Destroy(target);
    RunFrames(3);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_TRUE(sensor->CurrentFocussedTargets().empty());
}

TEST_F(AimSensorTest, MeshRendererFeedbackShowsTheRendererOnlyWhileFocused) {
    Smeltry::Trellin* target = MakeTarget("Target", 3.0f);
    auto* renderer = target->AddComponent<Smeltry::Renderer>();
    // Off to begin with, so the first check can pass only if the feedback switched it on.
    renderer->SetEnabled(false);
    // Added before the first frame so that the target gathers it with its other receivers at
    // start.
    target->AddComponent<MeshRendererEnableAimTargetFeedback>()->meshRenderer = renderer;
    RunFrames(1);
    EXPECT_TRUE(renderer->Enabled());
    target->GetTransform()->SetPosition({5.0f, 0.0f, 0.0f});
    RunFrames(1);
    EXPECT_FALSE(renderer->Enabled());
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Sensors
