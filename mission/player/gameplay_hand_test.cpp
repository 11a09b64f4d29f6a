/*
 * Drives a hand, its sensor and a counting item in a live test scene, and checks the rules for
 * grabbing and releasing, the sensor's focus, and the pose a grip computes for either hand.
 * HandFixture builds the scene: a scheduler object first, then one object that carries both sensor
 * and hand. Tests place items by world position, call the hand or the sensor directly, and advance
 * frames where the result needs time. Instant grabs are checked without running a frame.
 */
#include "mission/player/gameplay_hand.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "core/input/controller_offsets.h"
#include "core/input/controller_types.h"
#include "core/input/vr_controller_handler_creation_service.h"
#include "core/platform/platform_utility.h"
#include "core/platform/xr_device_info_service.h"
#include "core/register_types.h"
#include "core/save/save_game_data.h"
#include "engine/math/quaternion.h"
#include "engine/object/exceptions.h"
#include "engine/object/time.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/register_types.h"
#include "foundation/update/distributive_update_system.h"
#include "mission/player/abstract_holdable.h"
#include "mission/player/holdable_item_controller_positions.h"
#include "mission/player/holdable_sensor.h"

namespace Grimhollow::Gameplay {
namespace {

// A holdable that counts what it is told.
class CountingHoldable final : public AbstractHoldable {
  public:
    void HandleItemFocusStarted() override { ++focusStarts; }
    void HandleItemFocusEnded() override { ++focusEnds; }
    // Counts scans, not focus periods: an item that stays in reach for three scans reads 3 here,
    // while focusEnds stays 0 until it leaves.
    int focusStarts = 0;
    int focusEnds = 0;
};

// The hand object stays where it is created, at the origin, so an item's x is also its distance
// from the hand. Only the sensor is linked; the tests call Grab and Release themselves instead of
// scripting a controller.
class HandFixture : public Smeltry::Testing::EngineFixture {
  protected:
    // Types are registered before the first AddComponent, since the scene is built out of them.
    // The platform and save state outlive a scene, so both are reset before anything can read what
    // an earlier test left.
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterFoundationTypes();
        RegisterCoreTypes();
        Platform::PlatformUtility::Reset();
        Save::SaveGameData::ResetInstance();
        Smeltry::Trellin::Create("Scheduler")
            ->AddComponent<Tarsk::Utils::DistributiveUpdate::DistributiveUpdateSystem>();
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Hand");
        sensor = object->AddComponent<HoldableSensor>();
        hand = object->AddComponent<GameplayHand>();
        // The hand switches this sensor off and on around a held item, so the link must be in
        // place before the first grab.
        hand->holdableSensor = sensor;
    }
    // Resets the shared state once more after the scene is gone, so the platform flags and tilt
    // options set by a test do not leak into the next one.
    void TearDown() override {
        EngineFixture::TearDown();
        Platform::PlatformUtility::Reset();
        Save::SaveGameData::ResetInstance();
    }

    // The small collider gives the sensor something to find. The caller does not own the returned
    // pointer: it lives as long as its scene object, which one test destroys itself.
    CountingHoldable* MakeItem(const glm::vec3& position, const char* name = "Item") {
        Smeltry::Trellin* object = Smeltry::Trellin::Create(name);
        object->GetTransform()->SetPosition(position);
        object->AddComponent<Smeltry::SphereCollider>()->SetRadius(0.02f);
        return object->AddComponent<CountingHoldable>();
    }

    HoldableSensor* sensor = nullptr;
    GameplayHand* hand = nullptr;
};

class GameplayHandTest : public HandFixture {};

TEST_F(GameplayHandTest, ATimedGrabTakesTheDistanceOverTheTravellingSpeedWithinTheRange) {
    struct Case {
        float distance;
        float seconds;
    };
    // At a speed of 2.8 the distances reach all three outcomes of the clamp: 0.1 / 2.8 = 0.036 is
    // raised to 0.08, 0.5 / 2.8 = 0.179 stays, and 2.0 / 2.8 = 0.714 is cut to 0.35. A new default
    // speed or range needs new cases here.
    for (const Case c : {Case{0.1f, 0.08f}, Case{0.5f, 0.5f / 2.8f}, Case{2.0f, 0.35f}}) {
        SCOPED_TRACE(c.distance);
        CountingHoldable* item = MakeItem({c.distance, 0.0f, 0.0f});
        hand->Grab(item, false);
        EXPECT_NEAR(hand->TransitionDuration(), c.seconds, 1e-5f);
        EXPECT_TRUE(item->IsCurrentlyGettingGrabbed());
        const float started = Smeltry::Time::unscaledTime();
        ASSERT_TRUE(RunUntil([&] { return hand->CurrentHeldItem() == item; }, 100));
        EXPECT_GE(Smeltry::Time::unscaledTime() - started + 1e-4f, c.seconds) << "not before its time";
        // A frame update ends the grab, so it can overrun its duration by up to one frame. The
        // extra 1e-4 absorbs rounding in the running clock.
        EXPECT_LT(Smeltry::Time::unscaledTime() - started,
                  c.seconds + Smeltry::Time::unscaledDeltaTime() + 1e-4f);
        EXPECT_EQ(item->CurrentHand(), hand);
        EXPECT_EQ(item->GetTransform()->Parent(), hand->GetTransform());
        EXPECT_NEAR(glm::length(item->GetTransform()->Position()), 0.0f, 1e-4f) << "in the hand";
        // Puts the item back under its earlier parent, here none, and frees the hand for the next
        // case.
        hand->Release();
        EXPECT_EQ(item->GetTransform()->Parent(), nullptr) << "back where it came from";
    }
}

TEST_F(GameplayHandTest, GrabsRunOnRealTimeWhateverTheTimeScale) {
    // With a scale of zero, scaled time stands still and a grab that counted it would never end.
    // In real time this one takes 0.5 / 2.8 = 0.179 seconds.
    SetTimeScale(0.0f);
    CountingHoldable* item = MakeItem({0.5f, 0.0f, 0.0f});
    hand->Grab(item, false);
    EXPECT_TRUE(RunUntil([&] { return hand->CurrentHeldItem() == item; }, 30));
}

TEST_F(GameplayHandTest, AMissingItemIsRefusedAndASecondGrabOrAnUngrabbableItemIsIgnored) {
    EXPECT_THROW(hand->Grab(nullptr, true), Smeltry::ArgumentNullException);

    CountingHoldable* first = MakeItem({0.5f, 0.0f, 0.0f}, "First");
    CountingHoldable* second = MakeItem({0.2f, 0.0f, 0.0f}, "Second");
    // This grab is timed so that it is still running when the second item is offered; an instant
    // one would already be over.
    hand->Grab(first, false);
    hand->Grab(second, false);
    EXPECT_EQ(hand->CurrentGrabbingItem(), first);
    EXPECT_FALSE(second->IsCurrentlyGettingGrabbed());

    // Must come before the next attempt: with the first grab still running, the second item would
    // be ignored for that reason and the flag would go untested.
    hand->Release();
    EXPECT_EQ(hand->CurrentGrabbingItem(), nullptr) << "the grab is abandoned";
    second->SetCanBeGrabbed(false);
    hand->Grab(second, true);
    EXPECT_EQ(hand->CurrentHeldItem(), nullptr);
}

TEST_F(GameplayHandTest, AnItemDestroyedDuringItsGrabIsDroppedAndTheHandModelGoesHome) {
    CountingHoldable* item = MakeItem({1.0f, 0.0f, 0.0f});
    int grabs = 0;
    auto subscription = hand->OnGrabbed.Add([&](IHoldableItem*) { ++grabs; });
    // 1.0 / 2.8 = 0.357 is cut to the longest transition, 0.35 seconds, so after two frames the
    // item is still on its way when it is destroyed.
    hand->Grab(item, false);
    RunFrames(2);
    Smeltry::Object::Destroy(item->GetTrellin());
    // Leaves time both to notice the loss and for the hand model's return to run out.
    RunFrames(30);
    EXPECT_EQ(grabs, 0);
    EXPECT_EQ(hand->CurrentHeldItem(), nullptr);
    EXPECT_EQ(hand->CurrentGrabbingItem(), nullptr);
    EXPECT_FALSE(hand->IsVisualHandReturningToDefaultPosition()) << "the return has ended";
    // The hand is free for the next item.
    CountingHoldable* next = MakeItem({0.0f, 0.0f, 0.0f}, "Next");
    hand->Grab(next, true);
    EXPECT_EQ(hand->CurrentHeldItem(), next);
}

TEST_F(GameplayHandTest, TheSensorIsOffWhileAnUnswappableItemIsHeld) {
    CountingHoldable* item = MakeItem({0.0f, 0.0f, 0.0f});
    hand->Grab(item, true);
    // An item is not swappable unless told so, and while such an item is held the hand keeps the
    // sensor off.
    EXPECT_FALSE(sensor->Enabled());
    hand->Release();
    EXPECT_TRUE(sensor->Enabled());
    item->SetCanBeSwapped(true);
    hand->Grab(item, true);
    EXPECT_TRUE(sensor->Enabled());
}

class HoldableSensorTest : public HandFixture {};

TEST_F(HoldableSensorTest, FocusStartsAtEveryScanAndEndsOnceWhenTheItemLeaves) {
    CountingHoldable* item = MakeItem({0.05f, 0.0f, 0.0f});
    RunFrames(9);  // three scans at the Important rank
    EXPECT_EQ(sensor->CurrentFocussedGrabbable(), item);
    EXPECT_EQ(item->focusStarts, 3);
    EXPECT_EQ(item->focusEnds, 0);

    item->GetTransform()->SetPosition({1.0f, 0.0f, 0.0f});
    // Three more scans pass without the item, yet the end of focus is reported at the first of
    // them only.
    RunFrames(9);
    EXPECT_EQ(sensor->CurrentFocussedGrabbable(), nullptr);
    EXPECT_EQ(item->focusStarts, 3);
    EXPECT_EQ(item->focusEnds, 1);
}

TEST_F(HoldableSensorTest, BlackListedDisabledAndHeldItemsAreRefused) {
    CountingHoldable* item = MakeItem({0.05f, 0.0f, 0.0f});
    sensor->AddToBlackList(item);
    RunFrames(3);
    EXPECT_EQ(sensor->CurrentFocussedGrabbable(), nullptr);
    EXPECT_TRUE(sensor->RemoveFromBlackList(item));
    EXPECT_FALSE(sensor->RemoveFromBlackList(item));

    // No frame has run since the item left the blacklist, so the next scan can refuse it only for
    // being disabled.
    item->SetEnabled(false);
    RunFrames(3);
    EXPECT_EQ(sensor->CurrentFocussedGrabbable(), nullptr);
    item->SetEnabled(true);
    RunFrames(3);
    EXPECT_EQ(sensor->CurrentFocussedGrabbable(), item);

    // No frame runs after this call, so the focus has to end inside it. The count of 1 also shows
    // that the earlier refusals, which never gave focus, reported no end.
    sensor->SetEnabled(false);
    EXPECT_EQ(sensor->CurrentFocussedGrabbable(), nullptr);
    EXPECT_EQ(item->focusEnds, 1) << "switching the sensor off ends the focus";
}

class HoldableItemControllerPositionsTest : public HandFixture {
  protected:
    // The object stays inactive until the offsets are filled in and linked, so the grip becomes
    // active with its data in place.
    HoldableItemControllerPositions* MakeGrip(const glm::vec3& position, const glm::vec3& euler) {
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Grip");
        object->SetActive(false);
        auto* offsets = object->AddComponent<Core::Input::ControllerOffsets>();
        offsets->oculusTouchOculusVrOffset.positionOffset = position;
        offsets->oculusTouchOculusVrOffset.eulerRotationOffset = euler;
        auto* grip = object->AddComponent<HoldableItemControllerPositions>();
        grip->controllerOffsets = offsets;
        object->SetActive(true);
        return grip;
    }
};

TEST_F(HoldableItemControllerPositionsTest, TheMatrixIsTheIdentityUntilThePlatformHasStarted) {
    // The offset and the 30 degrees are deliberately not zero: an identity result then proves that
    // they were left out, not that they had no effect.
    HoldableItemControllerPositions* grip = MakeGrip({0.1f, 0.0f, 0.0f}, {30.0f, 0.0f, 0.0f});
    EXPECT_EQ(grip->GetHoldableItemMatrix(true), glm::mat4(1.0f));
    EXPECT_EQ(grip->GetHoldableItemMatrix(false), glm::mat4(1.0f));
}

TEST_F(HoldableItemControllerPositionsTest, TheLeftHandMirrorsInXAndTheTiltAddsOrReplaces) {
    Platform::PlatformUtility::SetIsInitialized(true);
    // Each hand's offset follows the model its own device service reports.
    Platform::PlatformUtility::SetIsOculusXr(true);
    Platform::PlatformUtility::SetDeviceInfoService(
        Smeltry::Trellin::Create("XrDeviceInfoService")->AddComponent<Platform::XrDeviceInfoService>());
    // MakeGrip fills one offset only, the one for this controller, so the published state has to
    // name the same model.
    Core::Input::VrControllerHandlerCreationService::PublishPlatform(
        Core::Input::XrPlatformState{true, true, false, Core::Input::ControllerTypes::OculusTouch});
    struct Case {
        Save::WeaponTiltMode mode;
        float expectedX;
    };
    Save::OptionsData& options = Save::SaveGameData::Instance()->OptionsData();
    options.SetWeaponTiltAngle(20.0f);
    // The grip's own pitch is 10 and the option's angle is 20: Default ignores the option (10),
    // Relative adds it (10 + 20 = 30) and Absolute replaces the pitch (20). The yaw of 15 stays in
    // all three.
    for (const Case c :
         {Case{Save::WeaponTiltMode::Default, 10.0f}, Case{Save::WeaponTiltMode::Relative, 30.0f},
          Case{Save::WeaponTiltMode::Absolute, 20.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        options.SetWeaponTiltMode(c.mode);
        // The offset is worked out from the controller model once the platform has started.
        HoldableItemControllerPositions* grip = MakeGrip({0.1f, 0.02f, 0.03f}, {10.0f, 15.0f, 0.0f});
        RunFrames(1);
        const glm::mat4 right = grip->GetHoldableItemMatrix(true);
        const glm::mat4 left = grip->GetHoldableItemMatrix(false);
        const glm::quat expected = Smeltry::Quaternion::Euler(c.expectedX, 15.0f, 0.0f);
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared with 1.
        EXPECT_NEAR(glm::abs(glm::dot(glm::quat_cast(glm::mat3(right)), expected)), 1.0f, 1e-5f);
        // glm matrices are stored by column: column 3 is the position, 2 the forward axis and 1
        // the up axis.
        EXPECT_NEAR(right[3].x, 0.1f, 1e-6f);
        EXPECT_NEAR(left[3].x, -0.1f, 1e-6f) << "mirrored position";
        EXPECT_NEAR(left[3].y, 0.02f, 1e-6f);
        // Negating one axis alone would give a determinant of -1, which no rotation can have, so
        // the mirroring must also turn the rotation.
        EXPECT_GT(glm::determinant(glm::mat3(left)), 0.0f) << "a proper rotation, not a reflection";
        // Mirroring a rotation in X flips its forward's and up's X.
        EXPECT_NEAR(left[2].x, -right[2].x, 1e-5f);
        EXPECT_NEAR(left[2].y, right[2].y, 1e-5f);
        EXPECT_NEAR(left[1].x, -right[1].x, 1e-5f);
    }
}

}  // namespace
}  // namespace Grimhollow::Gameplay
