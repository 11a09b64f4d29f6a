/*
 * Runs whole engine frames with the simulator present and records the order, step length and body
 * height its callbacks see. The fixture sets up a falling body; Listen registers one callback
 * before and one after the step, and both write to the same lists, so calls and steps match by
 * index. The tests pause time, restart the application with other frame lengths, change the
 * callback lists from inside a callback and replace the scene.
 */
#include "core/rendering/physics_simulator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/object/ref.h"
#include "engine/object/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"

namespace Grimhollow::Core::Rendering {
namespace {

// A falling body and a record of what the callbacks saw of it.
class PhysicsSimulatorTest : public Smeltry::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Without this component no callback would run, since its Update raises both lists and
        // makes the step.
        Smeltry::Trellin::Create("Physics")->AddComponent<PhysicsSimulator>();
        auto* ball = Smeltry::Trellin::Create("Ball");
        ball->GetTransform()->SetPosition({0.0f, 10.0f, 0.0f});
        ball->AddComponent<Smeltry::BoxCollider>();
        ball->AddComponent<Smeltry::Rigidbody>();
        // A Ref is kept because the ball can be destroyed during a test, and the Ref then tests
        // false.
        body = Smeltry::Ref<Smeltry::Transform>(ball->GetTransform());
    }

    // The subscriptions are stored in members because a callback stays registered only as long as
    // its subscription lives.
    void Listen() {
        fixed = PhysicsSimulator::AddFixedUpdate([this](float step) { Note("fixed", step); });
        late = PhysicsSimulator::AddLateFixedUpdate([this](float step) { Note("late", step); });
    }
    void Note(const std::string& what, float step) {
        calls.push_back(what);
        steps.push_back(step);
        // Once the ball is gone no height is recorded, so heights can be shorter than calls.
        if (body) heights.push_back(body->Position().y);
    }

    Smeltry::Ref<Smeltry::Transform> body;
    Smeltry::Subscription fixed;
    Smeltry::Subscription late;
    std::vector<std::string> calls;
    std::vector<float> steps;
    std::vector<float> heights;
};

TEST_F(PhysicsSimulatorTest, StepsOnceAFrameBetweenTheFixedAndTheLateCallbacks) {
    Listen();
    RunFrames(1);
    ASSERT_EQ(calls, (std::vector<std::string>{"fixed", "late"}));
    EXPECT_FLOAT_EQ(steps[0], Smeltry::Time::deltaTime());
    EXPECT_FLOAT_EQ(steps[1], steps[0]);
    // The fixed callback runs before the first step, so it still sees the starting height.
    EXPECT_FLOAT_EQ(heights[0], 10.0f);
    EXPECT_LT(heights[1], 10.0f) << "the body fell in the step between the two";
    RunFrames(3);
    // Each frame makes two calls: 2 from the first frame and 3 × 2 from the next three give 8.
    EXPECT_EQ(calls.size(), 8u) << "one step per frame, never more";
}

TEST_F(PhysicsSimulatorTest, WhilePausedPosesAreSyncedButNothingStepsOrIsCalled) {
    auto* wall = Smeltry::Trellin::Create("Wall")->AddComponent<Smeltry::BoxCollider>();
    Listen();
    SetTimeScale(0.0f);
    // Only the transform is moved; the collider follows because Update syncs transforms before it
    // checks for the pause.
    wall->GetTransform()->SetPosition({5.0f, 0.0f, 0.0f});
    RunFrames(3);
    EXPECT_TRUE(calls.empty());
    EXPECT_FLOAT_EQ(body->Position().y, 10.0f);
    EXPECT_NEAR(wall->bounds().center.x, 5.0f, 1e-4f) << "the moved wall was synced";
}

// The step is the frame's scaled delta, never more than the longest frame the engine allows.
TEST_F(PhysicsSimulatorTest, TheStepIsTheScaledDeltaCappedAtTheMaximumDeltaTime) {
    struct Case {
        float frame;
        float timeScale;
        float maximum;
        float step;
    };
    // 0.5 × 1 and 0.25 × 2 both give 0.5 and are cut to 0.333; 0.1 × 0.5 = 0.05 is under the cap
    // and passes unchanged.
    const Case cases[] = {
        {0.5f, 1.0f, 0.333f, 0.333f}, {0.25f, 2.0f, 0.333f, 0.333f}, {0.1f, 0.5f, 0.333f, 0.05f}};
    for (const Case& c : cases) {
        // The frame length is given at initialisation, so each case restarts the application and
        // needs a simulator of its own.
        Smeltry::Application::Shutdown();
        Smeltry::ApplicationSettings settings;
        settings.frameDelta = c.frame;
        Smeltry::Application::Initialize(settings);
        Smeltry::Trellin::Create("Physics")->AddComponent<PhysicsSimulator>();
        Smeltry::Time::SetMaximumDeltaTime(c.maximum);
        SetTimeScale(c.timeScale);
        std::vector<float> seen;
        // Declared after seen, so it is destroyed first and the callback is unregistered before
        // the vector it writes to goes.
        auto probe = PhysicsSimulator::AddFixedUpdate([&seen](float step) { seen.push_back(step); });
        RunFrames(1);
        ASSERT_EQ(seen.size(), 1u) << c.frame;
        EXPECT_NEAR(seen[0], c.step, 1e-6f) << c.frame << " s at scale " << c.timeScale;
    }
}

// A callback that changes the lists changes the next frame's run, not the one under way.
class SelfReplacingListener : public Smeltry::Cogwork {
    SMELTRY_TYPE(SelfReplacingListener, Smeltry::Cogwork)
  public:
    std::vector<std::string> calls;

    void First(float) {
        calls.push_back("first");
        PhysicsSimulator::RemoveUpdate(this, &SelfReplacingListener::First);
        PhysicsSimulator::AddFixedUpdate(this, &SelfReplacingListener::Second);
    }
    void Second(float) {
        calls.push_back("second");
        PhysicsSimulator::RemoveUpdate(this, &SelfReplacingListener::Second);
    }
    void Late(float) { calls.push_back("late"); }
};

TEST_F(PhysicsSimulatorTest, ListChangesMadeByACallbackApplyFromTheNextFrame) {
    auto* listener = Smeltry::Trellin::Create("Listener")->AddComponent<SelfReplacingListener>();
    PhysicsSimulator::AddFixedUpdate(listener, &SelfReplacingListener::First);
    PhysicsSimulator::AddLateFixedUpdate(listener, &SelfReplacingListener::Late);
    // Frame 1 gives first and late, frame 2 second and late, and frame 3 only late, as Second has
    // removed itself. The fourth frame adds nothing, because Late is removed before it.
    RunFrames(3);
    PhysicsSimulator::RemoveLateUpdate(listener, &SelfReplacingListener::Late);
    RunFrames(1);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"first", "late", "second", "late", "late"}));
}

TEST_F(PhysicsSimulatorTest, SurvivesSceneChanges) {
    // Single mode replaces the loaded scene: the ball goes with it, while the simulator, marked in
    // its Awake to outlive scene loads, keeps stepping.
    Smeltry::SceneManager::CreateScene("Next", Smeltry::LoadSceneMode::Single);
    EXPECT_FALSE(body) << "the ball went with its scene";
    Listen();
    RunFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"fixed", "late"}));
}

}  // namespace
}  // namespace Grimhollow::Core::Rendering
