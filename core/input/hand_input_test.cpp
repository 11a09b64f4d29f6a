/*
 * Runs a left and a right hand over one shared map and one consumer, with input set directly on a
 * custom controller and vibration captured by a recorder. The cases follow a read from hash to the
 * hand's own action, the exception for an unmapped hash, and the different conditions for starting
 * and stopping vibration.
 */
#include "core/input/hand_input.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/input/hand_action_map.h"
#include "core/input/hand_actions.h"
#include "core/input/input_test_support.h"
#include "core/save/save_game_data.h"
#include "engine/object/exceptions.h"

namespace Grimhollow::Core::Input {
namespace {

using Gameplay = MapwrightConsts::Actions::Gameplay;
using Axis = MapwrightConsts::CustomControllers::ThumbstickAxis;
constexpr int kTouch = MapwrightConsts::CustomControllers::OpenXr_OculusTouchController::SOURCEID;

class HandInputTest : public Testing::InputFixture {
  protected:
    void SetUp() override {
        InputFixture::SetUp();
        // The save data is a shared instance and some tests switch vibration off in it, so it is
        // reset before and after each test.
        Save::SaveGameData::ResetInstance();
        map = std::make_unique<HandActionMap>();
        map->SetName("TestHands");
        // Only two hand actions are mapped, which leaves the others free for the missing-hash
        // case.
        map->mappings = {{"SHOOT", Gameplay::LEFT_SHOOT, Gameplay::RIGHT_SHOOT},
                         {"GRAB", Gameplay::LEFT_GRAB, Gameplay::RIGHT_GRAB}};
        // Map and consumer must exist before the hands, because MakeHand hands both over.
        consumer = MakeConsumer({MapwrightConsts::Categories::GAMEPLAY});
        left = MakeHand(0);
        right = MakeHand(1);
        vibration = std::make_shared<Testing::RecordingVibration>();
        consumer->Player()->SetVibrationController(vibration);
    }
    void TearDown() override {
        // Frees the map ahead of the base teardown; otherwise it would live until the fixture
        // itself is destroyed.
        map.reset();
        InputFixture::TearDown();
        Save::SaveGameData::ResetInstance();
    }

    HandInput* MakeHand(int type) {
        auto* object = Smeltry::Trellin::Create(type == 0 ? "LeftHand" : "RightHand");
        // Kept inactive while the fields are set, because Awake builds the map's lookup and must
        // find the map already assigned.
        object->SetActive(false);
        auto* hand = object->AddComponent<HandInput>();
        hand->handType = static_cast<Platform::HandType>(type);
        hand->handActionMap = map.get();
        hand->inputConsumer = consumer;
        object->SetActive(true);
        return hand;
    }

    std::unique_ptr<HandActionMap> map;
    InputConsumer* consumer = nullptr;
    HandInput* left = nullptr;
    HandInput* right = nullptr;
    std::shared_ptr<Testing::RecordingVibration> vibration;
};

// Right trigger and left grip are moved, so each hand has one action that responds and one that
// must stay at rest.
TEST_F(HandInputTest, EachHandReadsItsOwnControllersAction) {
    auto* touch = MappingPlayer().GetCustomController(kTouch);
    touch->SetAxisValueById(Axis::RIGHT_TRIGGER, 1.0f);
    touch->SetAxisValueById(Axis::LEFT_GRIP, 0.75f);
    RunFrames(1);
    EXPECT_TRUE(right->IsRightHand());
    EXPECT_TRUE(left->IsHandType(static_cast<Platform::HandType>(0)));
    EXPECT_TRUE(right->GetButtonDown(HandActions::SHOOT));
    EXPECT_FALSE(left->GetButton(HandActions::SHOOT));
    EXPECT_FLOAT_EQ(left->GetAxis(HandActions::GRAB), 0.75f);
    EXPECT_FLOAT_EQ(right->GetAxisRaw(HandActions::GRAB), 0.0f);

    // The hash still resolves, but the consumer is no longer active and answers false although the
    // trigger is held.
    consumer->SetEnabled(false);
    EXPECT_FALSE(right->GetButton(HandActions::SHOOT));
}

TEST_F(HandInputTest, AHashTheMapLacksNamesTheMap) {
    try {
        right->GetButton(HandActions::UI_CANCEL);
        ADD_FAILURE() << "no exception";
    } catch (const Smeltry::InvalidOperationException& e) {
        EXPECT_EQ(std::string(e.what()), "TestHands Map doesn't contain reference to: -958948267");
    }
}

TEST_F(HandInputTest, VibrationFollowsTheSavedOptionAndTheHandsSide) {
    Vibration::VibrationConfig click(0.5f, 0.1f);
    // Disabled on purpose: vibration does not pass through the consumer's active check as button
    // reads do.
    consumer->SetEnabled(false);
    left->Vibrate(click);
    right->Vibrate(click);
    EXPECT_EQ(vibration->vibrated, (std::vector{Vibration::ControllerVibrationSide::Left,
                                                Vibration::ControllerVibrationSide::Right}))
        << "on by default, whether or not the consumer is active";

    Save::SaveGameData::Instance()->OptionsData().SetVibrationEnabled(false);
    left->Vibrate(click);
    right->Vibrate(click);
    // The two entries are those recorded above; the calls after the switch added none.
    EXPECT_EQ(vibration->vibrated.size(), 2u) << "switched off in the options";
}

TEST_F(HandInputTest, StopVibrationIgnoresTheOptionAndUsesTheHandsSide) {
    Save::SaveGameData::Instance()->OptionsData().SetVibrationEnabled(false);
    consumer->SetEnabled(false);
    left->StopVibration();
    right->StopVibration();
    EXPECT_EQ(vibration->stopped, (std::vector{Vibration::ControllerVibrationSide::Left,
                                               Vibration::ControllerVibrationSide::Right}));
}

}  // namespace
}  // namespace Grimhollow::Core::Input
