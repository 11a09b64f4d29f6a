/*
 * Exercises the headset camera through its whole life: the single-instance rule, instant and timed
 * attachment, locking, detaching, re-parenting, and the setup that waits for the platform. Time
 * advances only through RunFrames, and the timings used here correspond to an eighth of a second
 * of real time per frame. Tests that loop over cases destroy their cameras at the end of each
 * pass, since a camera left alive would make the next one a refused duplicate.
 */
#include "core/cameras/headset_camera.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/cameras/camera_test_support.h"
#include "engine/math/quaternion.h"
#include "engine/object/time.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/math_assertions.h"

namespace Grimhollow::Core::Cameras {
namespace {

using Smeltry::Quaternion;
using Smeltry::Testing::SameRotation;
using Smeltry::Testing::VecNear;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class HeadsetCameraTest : public Testing::CameraFixture {};

TEST_F(HeadsetCameraTest, ASecondCameraIsRefusedAndCannotClearTheFirst) {
    HeadsetCamera* first = MakeHeadset("First");
    EXPECT_EQ(HeadsetCamera::Instance(), first);
    EXPECT_TRUE(HeadsetCamera::IsAvailable());
    // The camera has to outlive scene changes, so it belongs to the persistent scene from the
    // start.
    EXPECT_EQ(first->GetTrellin()->GetScene(), Smeltry::SceneManager::DontDestroyOnLoadScene());
    EXPECT_EQ(HeadsetCamera::CurrentCamera(), first->GetComponent<Smeltry::Camera>());

    HeadsetCamera* second = MakeHeadset("Second");
    // The refusal shows up as a logged exception and does not stop the test, so MakeHeadset still
    // returns an object that must be destroyed.
    EXPECT_EQ(log.Messages(Smeltry::LogType::Exception),
              std::vector<std::string>{
                  "InvalidOperationException: You should not have more than 1 Singleton Camera!"});
    EXPECT_EQ(HeadsetCamera::Instance(), first);

    // The duplicate goes first, while the real instance is alive, to show that its OnDestroy
    // leaves the instance alone.
    Smeltry::Object::DestroyImmediate(second->GetTrellin());
    EXPECT_EQ(HeadsetCamera::Instance(), first) << "the refused camera's end is not the first one's";
    Smeltry::Object::DestroyImmediate(first->GetTrellin());
    EXPECT_FALSE(HeadsetCamera::IsAvailable());
    EXPECT_EQ(HeadsetCamera::CurrentCamera(), nullptr);
}

// Not above zero means at once: the pose, the placeholder's view settings and the callback, all
// before AttachTo returns.
TEST_F(HeadsetCameraTest, AttachWithoutDurationSnapsWithinTheCall) {
    // Zero and a negative duration must behave alike.
    for (const float duration : {0.0f, -1.0f}) {
        HeadsetCamera* headset = MakeHeadset();
        // Starts away from the placeholder in both position and rotation, so a missing snap on
        // either can't pass unnoticed.
        headset->GetTransform()->SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(0, 45, 0));
        DummyCamera* dummy = MakeDummy("Placeholder", {5, 0, 0}, Quaternion::Euler(0, 90, 0));
        int calls = 0;
        headset->AttachTo(dummy, duration, [&calls] { ++calls; });

        EXPECT_EQ(calls, 1) << duration;
        EXPECT_FALSE(headset->IsFusing()) << duration;
        EXPECT_EQ(headset->Dummy(), dummy) << duration;
        const Smeltry::Transform* transform = headset->GetTransform();
        EXPECT_EQ(transform->Parent(), dummy->GetTransform()) << duration;
        EXPECT_TRUE(VecNear(transform->Position(), {5, 0, 0})) << duration;
        EXPECT_TRUE(SameRotation(transform->Rotation(), Quaternion::Euler(0, 90, 0))) << duration;
        // The clip planes and culling mask come from the placeholder's own camera, which is
        // switched off but still carries settings.
        const Smeltry::Camera* camera = HeadsetCamera::CurrentCamera();
        EXPECT_FLOAT_EQ(camera->nearClipPlane(), 0.05f) << duration;
        EXPECT_FLOAT_EQ(camera->farClipPlane(), 500.0f) << duration;
        EXPECT_EQ(camera->cullingMask(), 0x21) << duration;
        // Further frames would reveal a callback that was left pending and fired a second time.
        RunFrames(2);
        EXPECT_EQ(calls, 1) << duration;
        // Needed before the next pass creates its headset camera, which would otherwise be refused
        // as a second one.
        Smeltry::Object::DestroyImmediate(headset->GetTrellin());
        Smeltry::Object::DestroyImmediate(dummy->GetTrellin());
    }
}

TEST_F(HeadsetCameraTest, AttachWithoutATargetThrowsNamingIt) {
    HeadsetCamera* headset = MakeHeadset();
    try {
        headset->AttachTo(nullptr, 0.0f, {});
        // Reached only if AttachTo returns normally.
        FAIL() << "no exception";
    } catch (const Smeltry::ArgumentNullException& e) {
        // The parameter name is checked as well, so renaming it in the throw would fail here.
        EXPECT_EQ(e.ParamName(), "target");
    }
}

// The fusion clock is game time: one second at half speed takes two of real time.
TEST_F(HeadsetCameraTest, AFusionEasesOntoThePlaceholderOnGameTime) {
    HeadsetCamera* headset = MakeHeadset();
    Smeltry::Camera* camera = HeadsetCamera::CurrentCamera();
    // Different from the placeholder's 0.05 and 500, so the blend of the clip planes can be
    // measured half way.
    camera->SetNearClipPlane(0.25f);
    camera->SetFarClipPlane(1000.0f);
    DummyCamera* dummy = MakeDummy("Placeholder", {4, 0, 0}, Quaternion::identity());
    // Tells the two clocks apart: on real time, the fusion would already be over after eight
    // frames.
    SetTimeScale(0.5f);
    int calls = 0;
    headset->AttachTo(dummy, 1.0f, [&calls] { ++calls; });
    EXPECT_TRUE(headset->IsFusing());
    EXPECT_TRUE(VecNear(headset->GetTransform()->Position(), {0, 0, 0})) << "the world pose is kept at first";
    // Parenting keeps the world position at the origin, so below a parent at x = 4 the local x is
    // -4; the fusion then eases that offset to zero.
    EXPECT_TRUE(VecNear(headset->GetTransform()->LocalPosition(), {-4, 0, 0}));

    RunFrames(8);  // one second of real time: half way, where the cubic in-out curve is at 0.5
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(VecNear(headset->GetTransform()->LocalPosition(), {-2, 0, 0}, 1e-4f));
    // Half way from 0.25 to 0.05 is 0.15, and half way from 1000 to 500 is 750.
    EXPECT_NEAR(camera->nearClipPlane(), 0.15f, 1e-5f);
    EXPECT_NEAR(camera->farClipPlane(), 750.0f, 1e-3f);

    // Fifteen frames make 1.875 real seconds, or 0.9375 seconds of game time, just short of the
    // full second.
    RunFrames(7);
    EXPECT_EQ(calls, 0) << "not before two seconds";
    // The sixteenth frame brings the game clock to exactly one second.
    RunFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(headset->IsFusing());
    EXPECT_TRUE(VecNear(headset->GetTransform()->Position(), {4, 0, 0}));
    EXPECT_FLOAT_EQ(camera->nearClipPlane(), 0.05f);
    EXPECT_EQ(camera->cullingMask(), 0x21);
}

// The callback may attach the camera again, handing in a callback of its own: that one is kept.
TEST_F(HeadsetCameraTest, ACompletionCallbackMayAttachAgain) {
    HeadsetCamera* headset = MakeHeadset();
    DummyCamera* a = MakeDummy("A", {1, 0, 0}, Quaternion::identity());
    DummyCamera* b = MakeDummy("B", {2, 0, 0}, Quaternion::identity());
    std::vector<char> calls;
    // The inner request is made while the first callback is still running, so clearing the stored
    // callback after the call would lose the new one.
    headset->AttachTo(a, 0.25f, [&] {
        calls.push_back('a');
        headset->AttachTo(b, 0.25f, [&calls] { calls.push_back('b'); });
    });
    // At an eighth of a second per frame each fusion takes two frames, so four cover both.
    RunFrames(4);
    EXPECT_EQ(calls, (std::vector<char>{'a', 'b'}));
    // The second attachment wins, although it was requested during completion of the first.
    EXPECT_EQ(headset->GetTransform()->Parent(), b->GetTransform());
}

TEST_F(HeadsetCameraTest, OnlyTheLastRequestMadeWhileLockedIsPerformedOnUnlock) {
    HeadsetCamera* headset = MakeHeadset();
    DummyCamera* a = MakeDummy("A", {1, 0, 0}, Quaternion::identity());
    DummyCamera* b = MakeDummy("B", {2, 0, 0}, Quaternion::identity());
    std::vector<char> calls;
    headset->Lock();
    EXPECT_TRUE(HeadsetCamera::IsLocked());
    // Even with no duration, a locked camera neither moves nor calls back; the request is only
    // remembered.
    headset->AttachTo(a, 0.0f, [&calls] { calls.push_back('a'); });
    // Replaces the remembered request together with its callback, so the first callback never
    // runs.
    headset->AttachTo(b, 0.0f, [&calls] { calls.push_back('b'); });
    EXPECT_EQ(headset->GetTransform()->Parent(), nullptr);
    EXPECT_TRUE(calls.empty());

    headset->Unlock();
    EXPECT_FALSE(HeadsetCamera::IsLocked());
    // The deferred request has no duration, so it is complete by the time Unlock returns.
    EXPECT_EQ(headset->GetTransform()->Parent(), b->GetTransform());
    EXPECT_EQ(calls, std::vector<char>{'b'});
    // A second unlock finds no request left to perform.
    headset->Unlock();
    EXPECT_EQ(calls, std::vector<char>{'b'}) << "the deferred request is performed once";
}

TEST_F(HeadsetCameraTest, DetachStopsAFusionWithoutItsCallback) {
    // Pairs the argument of Detach with the world position expected afterwards.
    struct Case {
        bool worldPositionStays;
        glm::vec3 position;
    };
    // Half way through the fusion the camera is at x = 2; keeping the world position leaves it
    // there, otherwise it returns to the origin.
    for (const Case c : {Case{false, {0, 0, 0}}, Case{true, {2, 0, 0}}}) {
        HeadsetCamera* headset = MakeHeadset();
        DummyCamera* dummy = MakeDummy("Placeholder", {4, 0, 0}, Quaternion::Euler(0, 30, 0));
        // The parent's rotation and scale make local and world values differ, so mixing them up
        // would give a wrong position. The scale also has to be gone again after a detach that
        // resets the pose.
        dummy->GetTransform()->SetLocalScale({2, 2, 2});
        int calls = 0;
        headset->AttachTo(dummy, 1.0f, [&calls] { ++calls; });
        // Four frames are 0.5 seconds of a one-second fusion, where the easing curve is at 0.5
        // too.
        RunFrames(4);  // half way
        headset->Detach(c.worldPositionStays);

        const Smeltry::Transform* transform = headset->GetTransform();
        EXPECT_EQ(transform->Parent(), nullptr);
        EXPECT_EQ(headset->Dummy(), nullptr);
        EXPECT_FALSE(headset->IsFusing());
        EXPECT_TRUE(VecNear(transform->Position(), c.position, 1e-4f)) << c.worldPositionStays;
        if (!c.worldPositionStays) {
            EXPECT_TRUE(SameRotation(transform->Rotation(), Quaternion::identity()));
            EXPECT_EQ(transform->LocalScale(), glm::vec3(1.0f));
        }
        // Having been the child of a scene object, the camera must return to the persistent scene
        // or it would be lost with that scene.
        EXPECT_EQ(headset->GetTrellin()->GetScene(), Smeltry::SceneManager::DontDestroyOnLoadScene());
        // Twice the four frames the fusion had left, so a fusion still running would have finished
        // and called back.
        RunFrames(8);
        EXPECT_EQ(calls, 0) << c.worldPositionStays;
        EXPECT_TRUE(VecNear(transform->Position(), c.position, 1e-4f)) << "the fusion stays stopped";

        // Cleared so that the comparison sees only what the repeated call logs.
        log.Clear();
        headset->Detach(false);
        EXPECT_EQ(log.Warnings(), std::vector<std::string>{"You should not spam this function."});
        Smeltry::Object::DestroyImmediate(headset->GetTrellin());
        Smeltry::Object::DestroyImmediate(dummy->GetTrellin());
    }
}

TEST_F(HeadsetCameraTest, AttachToNewParentResetsTheLocalPoseThenRaisesOnReParent) {
    HeadsetCamera* headset = MakeHeadset();
    headset->GetTransform()->SetPositionAndRotation({3, 1, 0}, Quaternion::Euler(10, 0, 0));
    // Position, rotation and scale all start off their defaults, so each of the three resets has
    // something to undo.
    headset->GetTransform()->SetLocalScale({3, 3, 3});
    Smeltry::Trellin* head = Smeltry::Trellin::Create("Head");
    head->GetTransform()->SetPosition({0, 1.7f, 0});
    // Starts at a value the camera never takes here, so an event that isn't raised fails the
    // check.
    glm::vec3 seen{-1.0f};
    const Smeltry::Subscription subscription =
        headset->OnReParent.Add([&] { seen = headset->GetTransform()->Position(); });
    headset->AttachToNewParent(head->GetTransform());
    EXPECT_EQ(headset->GetTransform()->Parent(), head->GetTransform());
    EXPECT_TRUE(VecNear(seen, {0, 1.7f, 0})) << "listeners hear of it once the camera is in place";
    EXPECT_TRUE(SameRotation(headset->GetTransform()->LocalRotation(), Quaternion::identity()));
    EXPECT_EQ(headset->GetTransform()->LocalScale(), glm::vec3(1.0f));
}

// Post-processing needs a PC build and the player's option; nothing is decided before the
// platform layer is up.
TEST_F(HeadsetCameraTest, StartWaitsForThePlatformThenSetsTheEventMaskAndPostProcessing) {
    struct Case {
        bool pc;
        bool option;
        bool expected;
    };
    // The last case has the option on but no PC build, showing that the option alone is not
    // enough.
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        Platform::PlatformUtility::SetIsPC(c.pc);
        Save::SaveGameData::Instance()->OptionsData().SetPostProcessing(c.option);
        // Set before the camera is created, so that its Start really has to wait.
        Platform::PlatformUtility::SetIsInitialized(false);
        HeadsetCamera* headset = MakeHeadset();
        Smeltry::Camera* camera = HeadsetCamera::CurrentCamera();
        // Preset to the opposite of the expected result, so a refresh that does nothing fails in
        // each case.
        camera->SetRenderPostProcessing(!c.expected);
        RunFrames(3);
        // The mask still has all its bits set, which shows that the setup has not run past its
        // wait.
        EXPECT_EQ(camera->eventMask(), -1);
        EXPECT_EQ(camera->renderPostProcessing(), !c.expected);

        Platform::PlatformUtility::SetIsInitialized(true);
        // One frame is enough: the wait sees the platform ready, and the mask and post-processing
        // are set in the same step.
        RunFrames(1);
        EXPECT_EQ(camera->eventMask(), 0);
        EXPECT_EQ(camera->renderPostProcessing(), c.expected) << c.pc << c.option;
        Smeltry::Object::DestroyImmediate(headset->GetTrellin());
    }
}

TEST_F(HeadsetCameraTest, AwaitAvailableAndTheLocatorFollowTheCamera) {
    auto waiting = Run(HeadsetCamera::AwaitAvailable());
    // With no camera yet, the wait must stay open however often it polls.
    RunFrames(2);
    EXPECT_FALSE(waiting.IsCompleted());
    EXPECT_EQ(Utils::HeadsetCameraLocator::CurrentCameraTransform(), nullptr);

    HeadsetCamera* headset = MakeHeadset();
    // Holds before any frame has run, because the source is set in Awake and not in Start.
    EXPECT_EQ(Utils::HeadsetCameraLocator::CurrentCameraTransform(), headset->GetTransform());
    // The pending wait notices the new camera only at its next poll, so it needs a frame.
    RunFrames(1);
    EXPECT_TRUE(waiting.IsCompleted());
    EXPECT_TRUE(Run(HeadsetCamera::AwaitAvailable()).IsCompleted()) << "at once when already there";

    Smeltry::Object::DestroyImmediate(headset->GetTrellin());
    // The camera was the current instance, so its destruction also removes the locator's source.
    EXPECT_EQ(Utils::HeadsetCameraLocator::CurrentCameraTransform(), nullptr);
}

}  // namespace
}  // namespace Grimhollow::Core::Cameras
