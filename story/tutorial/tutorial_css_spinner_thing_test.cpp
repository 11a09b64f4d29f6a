/*
 * Measures how far the spinner turns over one second of frames, then checks that a zero time scale
 * stops it completely. The fixed updates come from a PhysicsSimulator that the test adds to the
 * scene itself.
 */
#include "story/tutorial/tutorial_css_spinner_thing.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "core/cameras/camera_test_support.h"
#include "core/rendering/physics_simulator.h"
#include "engine/object/time.h"
#include "engine/scene/transform.h"

namespace Grimhollow::Tutorial {
namespace {

// The physics stepper and a spinner of 90 degrees a second; frames are 1/8 s.
class TutorialCssSpinnerThingTest : public Core::Cameras::Testing::CameraFixture {};

TEST_F(TutorialCssSpinnerThingTest, TurnsWithThePhysicsStepsAndStandsStillWhilePaused) {
    Smeltry::Trellin::Create("Physics")->AddComponent<Core::Rendering::PhysicsSimulator>();
    auto* spinner = Smeltry::Trellin::Create("Spinner")->AddComponent<TutorialCssSpinnerThing>();
    spinner->spinnerRoot = Smeltry::Trellin::Create("Ring")->GetTransform();
    spinner->angularSpeed = 90.0f;
    // Gives Start a frame to register Spin before the reference rotation is taken.
    RunFrames(1);
    const glm::quat start = spinner->spinnerRoot->LocalRotation();
    // 8 frames of 1/8 s make one second, hence 90 degrees.
    RunFrames(8);
    const float turned =
        glm::degrees(glm::angle(glm::inverse(start) * spinner->spinnerRoot->LocalRotation()));
    EXPECT_NEAR(turned, 90.0f, 0.5f);
    Smeltry::Time::SetTimeScale(0.0f);
    const glm::quat held = spinner->spinnerRoot->LocalRotation();
    RunFrames(8);
    // Compared exactly, as not even one small step may run.
    EXPECT_EQ(spinner->spinnerRoot->LocalRotation(), held);
    // The time scale is global, so it is put back for the tests that follow.
    Smeltry::Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace Grimhollow::Tutorial
