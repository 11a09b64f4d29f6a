/*
 * Covers three small parts of the player's hands and belt: the consumable slot, the baking of a
 * hand pose into an animation clip, and the random hand vibration. Each has its own fixture, since
 * the slot needs registered types and exact frame times, the baking only the engine, and the
 * vibration an input consumer. Time is driven frame by frame, so the waits below are counts of
 * simulated frames.
 */
#include "mission/player/player_consumable_slot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cameras/camera_test_support.h"
#include "core/input/hand_input.h"
#include "core/input/input_test_support.h"
#include "core/register_types.h"
#include "core/save/save_game_data.h"
#include "engine/animation/animation_clip.h"
#include "engine/math/quaternion.h"
#include "engine/object/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/register_types.h"
#include "mission/player/abstract_holdable.h"
#include "mission/player/gameplay_hand.h"
#include "mission/player/hand_util.h"
#include "mission/player/random_hand_vibration_behaviour.h"
#include "mission/session/time_service.h"

namespace Grimhollow::Gameplay {
namespace {

// Adds nothing to AbstractHoldable; it gives the tests a concrete type to register, attach and
// copy.
class Consumable final : public AbstractHoldable {
    SMELTRY_TYPE(Consumable, AbstractHoldable)
};

// Frames of 1/8 s, so the cooldown adds up exactly.
class PlayerConsumableSlotTest : public Core::Cameras::Testing::CameraFixture {
  protected:
    void SetUp() override {
        CameraFixture::SetUp();
        RegisterFoundationTypes();
        RegisterCoreTypes();
        Smeltry::TypeRegistry::Instance().Register<Consumable>();
    }
    void TearDown() override {
        // The time scale is static and would slow the tests that follow if one stopped between
        // lowering and restoring it.
        TimeService::SetDebugTimeScale(1.0f);
        CameraFixture::TearDown();
    }
};

TEST_F(PlayerConsumableSlotTest, TwoUsesOfferAnItemCoolDownOnPlayerTimeOfferTheSecondAndThenNothing) {
    Smeltry::Trellin* slotObject = Smeltry::Trellin::Create("Slot");
    // The slot stays inactive until its item and uses are set, so that Start finds the template
    // and hides it.
    slotObject->SetActive(false);
    auto* original =
        Smeltry::Trellin::Create("Bandage", slotObject->GetTransform())->AddComponent<Consumable>();
    auto* slot = slotObject->AddComponent<PlayerConsumableSlot>();
    slot->consumable = original;
    slot->uses = 2;
    slotObject->SetActive(true);
    Smeltry::Trellin* handObject = Smeltry::Trellin::Create("Hand");
    auto* hand = handObject->AddComponent<GameplayHand>();

    RunFrames(1);
    EXPECT_FALSE(original->GetTrellin()->ActiveSelf()) << "the template stays hidden";
    ASSERT_TRUE(slot->IsReady());
    AbstractHoldable* first = slot->NextItem();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, original);
    EXPECT_EQ(slot->Uses(), 1);
    RunFrames(8);
    EXPECT_EQ(slot->NextItem(), first) << "one at a time";

    hand->Grab(first, true);
    EXPECT_FALSE(slot->IsReady());
    EXPECT_FLOAT_EQ(slot->CooldownRemaining(), 5.0f);
    TimeService::SetDebugTimeScale(0.25f);  // the player's clock slows with the game's, to half speed
    ASSERT_FLOAT_EQ(TimeService::CurrentPlayerTimeScale(), 0.5f);
    RunFrames(48);  // 6 s of real time: 3 s of player time
    EXPECT_EQ(slot->NextItem(), nullptr);
    TimeService::SetDebugTimeScale(1.0f);
    // 3 of the 5 s are used up, so 2 s remain: 16 frames of 1/8 s at full speed, then one more
    // frame to offer the item, well within the 40 allowed.
    ASSERT_TRUE(RunUntil([&] { return slot->IsReady(); }, 40));
    EXPECT_EQ(slot->Uses(), 0);

    hand->Release();
    hand->Grab(slot->NextItem(), true);
    // Steps of 1/8 and 1/16 s are exact in binary, so the earlier cooldown ended on 0 itself and
    // not slightly below it.
    EXPECT_FLOAT_EQ(slot->CooldownRemaining(), 0.0f) << "no cooldown after the last item";
    // 60 frames are 7.5 s, longer than a whole cooldown, so a wrongly offered third item would
    // have appeared.
    RunFrames(60);
    EXPECT_FALSE(slot->IsReady());
    EXPECT_EQ(slot->NextItem(), nullptr);
}

class HandUtilTest : public Smeltry::Testing::EngineFixture {};

TEST_F(HandUtilTest, APosedHandBakesIntoConstantEulerCurvesPerBoneFromRoot) {
    Smeltry::Trellin* hand = Smeltry::Trellin::Create("Hand");
    Smeltry::Transform* root = Smeltry::Trellin::Create("root", hand->GetTransform())->GetTransform();
    Smeltry::Transform* finger = Smeltry::Trellin::Create("Index", root)->GetTransform();
    // A sibling of root, so it must be missing from the baked paths.
    Smeltry::Trellin::Create("Other", hand->GetTransform());
    finger->SetLocalRotation(Smeltry::Quaternion::Euler(10.0f, 20.0f, 30.0f));
    Smeltry::AnimationClip clip;
    // An old curve on the clip, which the bake must remove; the exact list below would show it.
    clip.SetCurve("stale", "Transform", "localEulerAngles.x",
                  Smeltry::AnimationCurve::Constant(0.0f, 0.0f, 1.0f));

    HandUtil::BakeHandPoseToAnimationClip(hand->GetTransform(), &clip);

    std::vector<std::string> paths;
    for (const Smeltry::ClipCurve& curve : clip.Curves())
        paths.push_back(curve.path + ":" + curve.propertyName);
    EXPECT_EQ(paths,
              (std::vector<std::string>{"root:localEulerAngles.x", "root:localEulerAngles.y",
                                        "root:localEulerAngles.z", "root/Index:localEulerAngles.x",
                                        "root/Index:localEulerAngles.y", "root/Index:localEulerAngles.z"}));
    EXPECT_EQ(clip.Curves()[3].type, "Transform");
    // Three curves per bone put the finger's x, y and z at 3, 4 and 5. Sampling at 0.5 and at 0
    // finds the posed angles of 10 and 30 degrees.
    EXPECT_NEAR(clip.Curves()[3].curve.Evaluate(0.5f), 10.0f, 1e-3f);
    EXPECT_NEAR(clip.Curves()[5].curve.Evaluate(0.0f), 30.0f, 1e-3f);
}

class RandomHandVibrationBehaviourTest : public Core::Input::Testing::InputFixture {};

TEST_F(RandomHandVibrationBehaviourTest, VibratesEveryThreeToSevenSecondsWhileEnabled) {
    auto vibration = std::make_shared<Core::Input::Testing::RecordingVibration>();
    Core::Input::InputConsumer* consumer = MakeConsumer({0});
    consumer->Player()->SetVibrationController(vibration);
    Smeltry::Trellin* object = Smeltry::Trellin::Create("Buzz");
    object->SetActive(false);
    auto* input = object->AddComponent<Core::Input::HandInput>();
    input->inputConsumer = consumer;
    auto* buzz = object->AddComponent<RandomHandVibrationBehaviour>();
    buzz->handInputs = {input};
    object->SetActive(true);

    std::vector<float> times;
    std::size_t seen = 0;
    while (Smeltry::Time::unscaledTime() < 40.0f) {
        RunFrames(1);
        // Takes only the vibrations recorded since the last frame and stamps them with the current
        // time, so a time can be late by up to a frame; the 0.02 s tolerance below allows for
        // that.
        for (; seen < vibration->vibrated.size(); ++seen) times.push_back(Smeltry::Time::unscaledTime());
    }
    // With gaps of at most 7 s, 40 s hold at least five vibrations, the fifth by 35 s.
    ASSERT_GE(times.size(), 5u);
    // Starting from 0 makes the first vibration wait its 3 to 7 s as well.
    float last = 0.0f;
    for (float t : times) {
        EXPECT_GE(t - last, 3.0f - 0.02f);
        EXPECT_LE(t - last, 7.0f + 0.02f);
        last = t;
    }
    buzz->SetEnabled(false);
    const std::size_t before = vibration->vibrated.size();
    RunFrames(72 * 8);
    EXPECT_EQ(vibration->vibrated.size(), before);
}

}  // namespace
}  // namespace Grimhollow::Gameplay
