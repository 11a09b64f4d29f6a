/*
 * Drives the button through the player rig with a scripted right trigger and a camera that stays
 * put while the button is moved around it. The cases cover the edge of the gaze cone, a completed
 * hold, a hold broken by looking away and the ring's fading. Time is counted in frames at 72 a
 * second, so the default 1.25 s hold takes about 90 of them.
 */
#include "range/targets/quit_course_button.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "core/cameras/headset_camera.h"
#include "engine/math/quaternion.h"
#include "engine/object/time.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "mission/player/player_rig_test_support.h"
#include "range/menus/doughnut_timer.h"
#include "range/register_types.h"

namespace Grimhollow::ShootingRange {
namespace {

// The core scene's headset camera and the controllers: the right trigger held half-way is the
// action button.
class QuitCourseButtonTest : public Gameplay::Testing::PlayerRigFixture {
  protected:
    void SetUp() override {
        PlayerRigFixture::SetUp();
        RegisterShootingRangeTypes();
        camera = Core::Cameras::HeadsetCamera::Instance()->GetTransform();
        Smeltry::Trellin* object = Smeltry::Trellin::Create("QuitButton");
        object->SetActive(false);
        button = object->AddComponent<QuitCourseButton>();
        button->inputConsumer = MakeConsumer({0});
        object->SetActive(true);
        // Starts straight ahead, so a test that never moves the button has focus throughout.
        LookAtButtonFrom(0.0f);
        quit = button->OnCourseQuit.Add([this] { ++quits; });
    }
    // Puts the button 3 m away, `degrees` off the camera's view.
    void LookAtButtonFrom(float degrees) {
        // Turning the view direction about the vertical axis sets the angle. The distance has no
        // bearing on focus, since Update normalizes the direction.
        const glm::vec3 off = Smeltry::Quaternion::Euler({0.0f, degrees, 0.0f}) * camera->Forward();
        button->GetTransform()->SetPosition(camera->Position() + 3.0f * off);
    }
    void Trigger(float value) {
        // The event is stamped for the coming frame and two frames are run, so the new value has
        // reached the button on return. A press therefore already spends a little of the hold.
        Script("{\"frame\": " + std::to_string(Smeltry::Time::frameCount() + 1) +
               R"(, "type": "feature", "device": "RightHand", "usage": "Trigger", "value": )" +
               std::to_string(value) + "}");
        RunFrames(2);
    }

    Smeltry::Ref<Smeltry::Transform> camera;
    QuitCourseButton* button = nullptr;
    int quits = 0;
    Smeltry::Subscription quit;
};

TEST_F(QuitCourseButtonTest, HasFocusWithinFifteenDegreesOfTheView) {
    button->Init();
    // The threshold is cos 15, about 0.966: cos 14 is 0.970 and passes, cos 16 is 0.961 and fails.
    // The negative angle checks the other side of the view.
    for (auto [degrees, focused] :
         {std::pair{14.0f, true}, std::pair{16.0f, false}, std::pair{-14.0f, true}}) {
        LookAtButtonFrom(degrees);
        RunFrames(1);
        EXPECT_EQ(button->IsFocussed(), focused) << degrees;
    }
}

TEST_F(QuitCourseButtonTest, AHeldCompletedHoldGivesUpOnceAndTheNextCourseNeedsANewHold) {
    button->Init();
    Trigger(0.5f);
    // 1.25 s at 72 frames a second, and the frame that passes it.
    ASSERT_TRUE(RunUntil([&] { return quits == 1; }, 100));
    // The disarmed button returns early from Update, so the timer keeps the value that completed
    // the hold.
    EXPECT_GT(button->ButtonHoldTimer(), 1.25f);
    RunFrames(20);
    EXPECT_EQ(quits, 1) << "a spent button stays quiet";

    button->Init();  // the next course, the trigger still held
    RunFrames(3);
    EXPECT_EQ(quits, 1) << "the last course's hold does not give up this one";
    Trigger(0.0f);
    Trigger(0.5f);
    EXPECT_TRUE(RunUntil([&] { return quits == 2; }, 100));
}

TEST_F(QuitCourseButtonTest, LookingAwayResetsTheHold) {
    button->Init();
    Trigger(0.5f);
    // About 0.83 s, well into the hold but short of its end.
    RunFrames(60);
    LookAtButtonFrom(30.0f);
    RunFrames(2);
    EXPECT_LT(button->ButtonHoldTimer(), 0.0f);
    LookAtButtonFrom(0.0f);
    // Were the timer kept, the two stretches of 60 frames would make about 1.67 s and quit here.
    // From zero they reach 0.83 s, and the 40 frames allowed below carry it past 1.25 s.
    RunFrames(60);
    EXPECT_EQ(quits, 0) << "the hold began again when the player looked back";
    EXPECT_TRUE(RunUntil([&] { return quits == 1; }, 40));
}

TEST_F(QuitCourseButtonTest, ItsRingShowsTheHoldAndGoesWhenTheHoldIsLetGoOrDone) {
    Smeltry::Trellin* ringObject = Smeltry::Trellin::Create("Ring");
    ringObject->SetActive(false);
    auto* ring = ringObject->AddComponent<DoughnutTimer>();
    ring->timerBase = ringObject->AddComponent<Smeltry::SpriteRenderer>();
    ring->mask =
        Smeltry::Trellin::Create("Mask", ringObject->GetTransform())->AddComponent<Smeltry::SpriteMask>();
    ringObject->SetActive(true);
    // The ring can be attached after the button has awoken because Update looks it up each time it
    // is needed.
    button->holdRing = ring;
    button->Init();
    RunFrames(40);
    EXPECT_FLOAT_EQ(ring->timerBase->color().a, 0.0f) << "no hold, no ring";

    Trigger(0.5f);
    RunFrames(36);  // half the hold
    EXPECT_GT(ring->timerBase->color().a, 0.9f);
    // About 0.5 s of 1.25 s has gone, so the cutoff is near 0.4. The tolerance of 0.05 is worth
    // some four frames of hold.
    EXPECT_NEAR(ring->mask->alphaCutoff(), button->ButtonHoldTimer() / 1.25f, 0.05f);
    Trigger(0.0f);
    RunFrames(40);
    EXPECT_FLOAT_EQ(ring->timerBase->color().a, 0.0f) << "let go, the ring fades";

    Trigger(0.5f);
    ASSERT_TRUE(RunUntil([&] { return quits == 1; }, 100));
    RunFrames(40);
    EXPECT_FLOAT_EQ(ring->timerBase->color().a, 0.0f) << "a completed hold takes the ring away";
}

}  // namespace
}  // namespace Grimhollow::ShootingRange
