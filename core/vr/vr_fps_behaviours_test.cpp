/*
 * These tests step whole frames with simulated keys and mouse buttons and check the transforms,
 * cursor and camera afterwards. The movement tests share a fixture with a body, a head below it
 * and an input consumer, and they run one frame before enabling the component, because its Start
 * switches it off. The aim test needs no such frame, since that component is already off when
 * AddComponent returns.
 */
#include <gtest/gtest.h>

#include "core/cameras/camera_test_support.h"
#include "core/input/input_test_support.h"
#include "core/vr/vr_fps_aim_behaviour.h"
#include "core/vr/vr_fps_movement_behaviour.h"
#include "debug/grimhollow_debug_actions.h"
#include "engine/input/cursor.h"
#include "engine/math/quaternion.h"
#include "engine/render/sprite_renderer.h"
#include "engine/testing/math_assertions.h"

namespace Grimhollow::Core::VR::Rig {
namespace {

using Smeltry::Testing::VecNear;
using DebugActions = Input::MapwrightConsts::Actions::Debug;

constexpr int kToggleCursorKey = 99;  // the bundled mapping's key for the cursor toggle
constexpr int kForwardKey = 200;

class VrFpsMovementBehaviourTest : public Input::Testing::InputFixture {
  protected:
    void SetUp() override {
        InputFixture::SetUp();
        // The free movement switch is static and outlives a test, so it is reset both here and in
        // TearDown; otherwise the walking test would leave it on for the next one.
        Debug::GrimhollowDebugActions::SetAllowFreeMovement(false);
        // The bundled mapping has no keys for the move axes; one key drives the forward axis here.
        MappingPlayer().AddMap(Smeltry::Input::ControllerMap{
            900,
            Input::MapwrightConsts::Categories::DEBUG,
            0,
            Smeltry::Input::ControllerKind::Keyboard,
            0,
            true,
            {{Smeltry::Input::ElementType::Button, kForwardKey, DebugActions::MOVEAXISY}}});
        Smeltry::Trellin* body = Smeltry::Trellin::Create("Body");
        // The body stays inactive while its references are filled in, so the component comes alive
        // with its head and consumer already set.
        body->SetActive(false);
        movement = body->AddComponent<VrFpsMovementBehaviour>();
        movement->head = Smeltry::Trellin::Create("Head", body->GetTransform())->GetTransform();
        movement->inputConsumer = MakeConsumer({Input::MapwrightConsts::Categories::DEBUG});
        body->SetActive(true);
    }
    void TearDown() override {
        InputFixture::TearDown();
        Debug::GrimhollowDebugActions::SetAllowFreeMovement(false);
    }
    // Holds the key for one frame and releases it for another. The released frame matters: without
    // it a second Press would not count as a new button-down, and the toggle would not flip back.
    void Press(int key) {
        MappingPlayer().keyboard().SetKey(key, true);
        RunFrames(1);
        MappingPlayer().keyboard().SetKey(key, false);
        RunFrames(1);
    }

    VrFpsMovementBehaviour* movement = nullptr;
};

TEST_F(VrFpsMovementBehaviourTest, SwitchesItselfOffAtStart) {
    RunFrames(1);
    EXPECT_FALSE(movement->Enabled());
}

TEST_F(VrFpsMovementBehaviourTest, TheCursorToggleSwitchesMouseLookAndShowsTheCursorOnlyWithoutIt) {
    RunFrames(1);
    // Enabling before the first frame would be undone by Start, which is why a frame has already
    // run.
    movement->SetEnabled(true);
    Press(kToggleCursorKey);
    EXPECT_TRUE(movement->enableRotation);
    EXPECT_FALSE(Smeltry::Cursor::visible());
    EXPECT_EQ(Smeltry::Cursor::lockState(), Smeltry::CursorLockMode::Locked);
    // The height comes from headHeight's default of 1.5, which Update writes whenever it runs
    // outside VR with a head set.
    EXPECT_TRUE(VecNear(movement->head->LocalPosition(), {0.0f, 1.5f, 0.0f}));
    Press(kToggleCursorKey);
    EXPECT_FALSE(movement->enableRotation);
    EXPECT_TRUE(Smeltry::Cursor::visible());
    EXPECT_EQ(Smeltry::Cursor::lockState(), Smeltry::CursorLockMode::None);
}

TEST_F(VrFpsMovementBehaviourTest, WalksOnlyWhileTheDebugToolsAllowFreeMovement) {
    RunFrames(1);
    movement->SetEnabled(true);
    Smeltry::Transform* body = movement->GetTransform();
    // The 90 degree yaw turns forward to world +X, and the 30 degree pitch would shorten the
    // horizontal step to about 0.87 of its length if the direction were not flattened and
    // normalised again.
    body->SetRotation(Smeltry::Quaternion::Euler(30.0f, 90.0f, 0.0f));
    MappingPlayer().keyboard().SetKey(kForwardKey, true);
    // The key is already held for these two frames, so the unchanged position shows that the debug
    // switch alone blocks the walk.
    RunFrames(2);
    EXPECT_TRUE(VecNear(body->Position(), glm::vec3(0.0f)));

    Debug::GrimhollowDebugActions::ToggleFreeMovement();
    // The key is still down from before, so exactly one frame of 1/72 s is walked, about 0.042 m.
    RunFrames(1);
    // Along the body's flattened forward (world +X here) at 3 m/s of game time.
    EXPECT_TRUE(VecNear(body->Position(), {3.0f / 72.0f, 0.0f, 0.0f}, 1e-4f));
}

class VrFpsAimBehaviourTest : public Cameras::Testing::CameraFixture {};

TEST_F(VrFpsAimBehaviourTest, RaisesTheRightHandAndZoomsWhileTheRightMouseButtonIsHeld) {
    Cameras::HeadsetCamera* headset = MakeHeadset();
    headset->GetTransform()->SetPosition({0.0f, 1.0f, 0.0f});
    Smeltry::Trellin* rig = Smeltry::Trellin::Create("Rig");
    auto* aim = rig->AddComponent<VrFpsAimBehaviour>();
    EXPECT_FALSE(aim->Enabled()) << "off from its creation";
    aim->rightHand = Smeltry::Trellin::Create("Right")->GetTransform();
    aim->leftHand = Smeltry::Trellin::Create("Left")->GetTransform();
    auto* reticle =
        Smeltry::Trellin::Create("Reticle", headset->GetTransform())->AddComponent<Smeltry::SpriteRenderer>();
    aim->reticle = reticle;
    aim->reticleDistance = 2.0f;
    aim->steadyRelativePosition = {0.2f, -0.2f, 0.3f};
    aim->aimingRelativePosition = {0.0f, -0.1f, 0.4f};
    // Starting the hand at its steady point leaves no gap to ease over, so the first frame can be
    // checked against exact positions.
    aim->currentRightHandPositionRelative = aim->steadyRelativePosition;
    aim->leftHandPosition = {-0.2f, -0.2f, 0.3f};
    aim->originalFOV = 60.0f;
    aim->SetEnabled(true);

    RunFrames(1);
    EXPECT_TRUE(reticle->Enabled());
    EXPECT_TRUE(VecNear(reticle->GetTransform()->LocalPosition(), {0.0f, 0.0f, 2.0f}));
    // The camera stands at height 1 without rotation, so a relative height of -0.2 becomes 0.8 in
    // the world.
    EXPECT_TRUE(VecNear(aim->leftHand->Position(), {-0.2f, 0.8f, 0.3f}));
    EXPECT_TRUE(VecNear(aim->rightHand->Position(), {0.2f, 0.8f, 0.3f}));

    Smeltry::Mouse::SetButton(VrFpsAimBehaviour::kAimMouseButton, true);
    RunFrames(1);
    EXPECT_FALSE(reticle->Enabled());
    // One step covers 21% of each gap, giving about (0.158, -0.179, 0.321); the field of view
    // likewise drops from 60 to 59.37.
    EXPECT_TRUE(VecNear(aim->currentRightHandPositionRelative,
                        {0.2f - 0.2f * 0.21f, -0.2f + 0.1f * 0.21f, 0.3f + 0.1f * 0.21f}));
    EXPECT_FLOAT_EQ(Cameras::HeadsetCamera::CurrentCamera()->fieldOfView(), 60.0f - 3.0f * 0.21f);
}

}  // namespace
}  // namespace Grimhollow::Core::VR::Rig
