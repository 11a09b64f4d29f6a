/*
 * Tests the aiming hand with a real sensor, interactor and animation player instead of mocks.
 * MakeHand builds a complete hand, Turn swings its pointer on or off the button, and PoseAfter
 * runs frames and reports the clip on layer 0. The tests compare that clip with the rest and point
 * clips, so they check what the model plays and not the animator's inner state.
 */
#include "mission/player/ui_hand_aim_animator.h"

#include <gtest/gtest.h>

#include "core/save/save_game_data.h"
#include "core/sensors/aim_sensor.h"
#include "core/sensors/aim_target.h"
#include "core/vr/vr_interactor.h"
#include "engine/animation/animation_test_support.h"
#include "engine/animation/playback_layer.h"
#include "engine/animation/playback_state.h"
#include "engine/physics/box_collider.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/trellin.h"
#include "mission/player/visual_hand.h"

namespace Grimhollow::Gameplay {
namespace {

// A menu hand: its interactor, its pointer's sensor and a posed model, with a menu target three
// metres ahead of the pointer.
class UiHandAimAnimatorTest : public Smeltry::AnimationTest::AnimationFixture {
  protected:
    struct MenuHand {
        Core::VR::Rig::VrInteractor* interactor = nullptr;
        Sensors::AimSensor* sensor = nullptr;
        VisualHand* model = nullptr;
        Smeltry::AnimationPlayer* player = nullptr;
    };

    void SetUp() override {
        AnimationFixture::SetUp();
        // Reset here and again in TearDown, so that no save state passes from one test to another.
        Save::SaveGameData::ResetInstance();
        rest = Clip("Hand_Rest", 1.0f, true);
        point = Clip("Hand_Point", 1.0f, true);
        target = Smeltry::Trellin::Create("MenuButton");
        target->GetTransform()->SetPosition({0.0f, 0.0f, 3.0f});
        target->AddComponent<Sensors::AimTarget>();
        target->AddComponent<Smeltry::BoxCollider>()->SetSize(glm::vec3(0.5f));
    }
    void TearDown() override {
        Save::SaveGameData::ResetInstance();
        AnimationFixture::TearDown();
    }

    MenuHand MakeHand(const std::string& name) {
        MenuHand hand;
        Smeltry::Trellin* object = Smeltry::Trellin::Create(name);
        // Inactive until everything is wired, because VisualHand's Awake plays the rest pose at
        // once and needs both the player and the rest clip by then.
        object->SetActive(false);
        Smeltry::Trellin* pointer = Smeltry::Trellin::Create("Pointer", object->GetTransform());
        hand.sensor = pointer->AddComponent<Sensors::AimSensor>();
        hand.sensor->distance = 10.0f;
        hand.sensor->lineRenderer =
            Smeltry::Ref<Smeltry::LineRenderer>(pointer->AddComponent<Smeltry::LineRenderer>());
        Smeltry::Trellin* model = Smeltry::Trellin::Create("VisualHand", object->GetTransform());
        hand.player = model->AddComponent<Smeltry::AnimationPlayer>();
        // Leaves the advance of animation time to the Evaluate calls in PoseAfter.
        hand.player->SetManualAdvance(true);
        hand.model = model->AddComponent<VisualHand>();
        hand.model->torvelComponent = Smeltry::Ref<Smeltry::AnimationPlayer>(hand.player);
        hand.model->initialHandPose.clipState.SetClip(rest);
        auto* animator = model->AddComponent<UiHandAimAnimator>();
        animator->aimSensor = Smeltry::Ref<Sensors::AimSensor>(hand.sensor);
        animator->visualHand = Smeltry::Ref<VisualHand>(hand.model);
        animator->aimAnimation.clipState.SetClip(point);
        hand.interactor = object->AddComponent<Core::VR::Rig::VrInteractor>();
        hand.interactor->aimSensor = Smeltry::Ref<Sensors::AimSensor>(hand.sensor);
        animator->mainInteractor = Smeltry::Ref<Core::VR::Rig::VrInteractor>(hand.interactor);
        object->SetActive(true);
        return hand;
    }
    // The clip the hand is fading to on its model's layer 0, after `seconds` of frames.
    Smeltry::AnimationClip* PoseAfter(MenuHand& hand, float seconds) {
        // Rounds down and adds one, so at least one frame runs. At 72 frames a second, 0.2 gives
        // 14.4 and so 15 frames, longer than the 0.1 fade in; 0.3 gives 21.6 and so 22 frames,
        // longer than the 0.2 fade out.
        const int frames = static_cast<int>(seconds * 72.0f) + 1;
        for (int i = 0; i < frames; ++i) {
            // The scene frame goes first, so a pose chosen in Update is already fading when the
            // player is evaluated.
            RunFrames(1);
            hand.player->Evaluate(1.0f / 72.0f);
        }
        const auto* state = dynamic_cast<const Smeltry::ClipState*>(hand.player->Layer(0)->CurrentState());
        return state != nullptr ? state->Clip() : nullptr;
    }
    static void Turn(MenuHand& hand, float yawDegrees) {
        // The angles are in radians about x, y and z. A yaw of 90 degrees turns the pointer from
        // the z axis, where the button is, to the x axis.
        hand.sensor->GetTransform()->SetRotation(glm::quat(glm::radians(glm::vec3(0.0f, yawDegrees, 0.0f))));
    }

    Smeltry::AnimationClip* rest = nullptr;
    Smeltry::AnimationClip* point = nullptr;
    Smeltry::Trellin* target = nullptr;
};

TEST_F(UiHandAimAnimatorTest, ThePointingHandAimsWhileOnAMenuTargetAndRestsWhenItLeaves) {
    MenuHand hand = MakeHand("RightHand");
    ASSERT_EQ(Core::VR::Rig::VrInteractor::MainInteractor(), hand.interactor);
    EXPECT_EQ(PoseAfter(hand, 0.2f), point) << "on the button the hand takes its aiming pose";
    Turn(hand, 90.0f);
    EXPECT_EQ(PoseAfter(hand, 0.3f), rest) << "off the button it rests again";
    Turn(hand, 0.0f);
    EXPECT_EQ(PoseAfter(hand, 0.2f), point) << "and aims again when it comes back";
}

TEST_F(UiHandAimAnimatorTest, AHandThatIsNoLongerTheMainInteractorRestsWhileStillOnTheTarget) {
    MenuHand right = MakeHand("RightHand");
    ASSERT_EQ(PoseAfter(right, 0.2f), point);
    MenuHand left = MakeHand("LeftHand");
    // The right hand is never turned away, so its return to rest can only come from losing the
    // main role.
    left.interactor->Activate();
    ASSERT_EQ(Core::VR::Rig::VrInteractor::MainInteractor(), left.interactor);
    EXPECT_EQ(PoseAfter(right, 0.3f), rest);
}

}  // namespace
}  // namespace Grimhollow::Gameplay
