/*
 * Checks how a rig takes and releases the headset camera, how its hands follow the dominant-hand
 * option, and how the height offset reacts to the seated option. The rig tests share a helper that
 * builds a complete rig, and they vary the order in which rig and headset appear, since that
 * decides whether the rig attaches at once or waits for a poll. The height tests use the same
 * camera fixture but build a bare object for each case.
 */
#include "core/vr/vr_player_rig.h"

#include <gtest/gtest.h>

#include "core/cameras/camera_test_support.h"
#include "core/input/hand_input.h"
#include "core/platform/controller_type.h"
#include "core/save/save_game_data.h"
#include "core/vr/height_offset_behaviour.h"
#include "engine/math/quaternion.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/math_assertions.h"

namespace Grimhollow::Core::VR::Rig {
namespace {

using Cameras::HeadsetCamera;
using Smeltry::Testing::VecNear;

class VrPlayerRigTest : public Cameras::Testing::CameraFixture {
  protected:
    // A rig as the rig templates hold it: head and hands below the rig object, an input per hand.
    VrPlayerRig* MakeRig(bool active = true) {
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Rig");
        // Kept inactive until every ref is set. Otherwise OnEnable would run during AddComponent
        // and could attach an existing camera while the head is still null.
        object->SetActive(false);
        // Off the origin, so a camera that has moved to the head can be told from one that has
        // not. The head has no offset of its own and therefore stands at (1, 2, 3) too.
        object->GetTransform()->SetPosition({1.0f, 2.0f, 3.0f});
        auto* rig = object->AddComponent<VrPlayerRig>();
        rig->head = Smeltry::Trellin::Create("Head", object->GetTransform())->GetTransform();
        Smeltry::Trellin* left = Smeltry::Trellin::Create("LeftHand", object->GetTransform());
        Smeltry::Trellin* right = Smeltry::Trellin::Create("RightHand", object->GetTransform());
        rig->leftHand = left->GetTransform();
        rig->rightHand = right->GetTransform();
        rig->leftHandInput = left->AddComponent<Input::HandInput>();
        rig->rightHandInput = right->AddComponent<Input::HandInput>();
        rig->cameraProperties.overrideFarClip = true;
        // A distinctive value that shows whether the rig's properties have reached the camera.
        rig->cameraProperties.farClipPlane = 123.0f;
        object->SetActive(active);
        return rig;
    }
};

TEST_F(VrPlayerRigTest, TakesTheHeadsetCameraOnceItExistsAndAppliesItsProperties) {
    VrPlayerRig* rig = MakeRig();
    // Frames pass without a headset, so the rig is already waiting when one appears.
    RunFrames(2);
    HeadsetCamera* headset = MakeHeadset();
    EXPECT_EQ(headset->GetTransform()->Parent(), nullptr) << "taken only at the next poll";
    RunFrames(1);
    EXPECT_EQ(headset->GetTransform()->Parent(), rig->Head());
    EXPECT_TRUE(VecNear(headset->GetTransform()->Position(), {1.0f, 2.0f, 3.0f}));
    EXPECT_FLOAT_EQ(HeadsetCamera::CurrentCamera()->farClipPlane(), 123.0f);
}

TEST_F(VrPlayerRigTest, DisablingReleasesItsOwnCameraWhereItIsAndLeavesOneHeldElsewhere) {
    HeadsetCamera* headset = MakeHeadset();
    VrPlayerRig* rig = MakeRig();
    ASSERT_EQ(headset->GetTransform()->Parent(), rig->Head()) << "an existing camera is taken at once";

    rig->SetEnabled(false);
    EXPECT_EQ(headset->GetTransform()->Parent(), nullptr);
    // The camera sat at the head's origin, so its local position was zero. Had the release kept
    // the local pose instead of the world pose, it would now be at (0, 0, 0).
    EXPECT_TRUE(VecNear(headset->GetTransform()->Position(), {1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(headset->GetTrellin()->GetScene(), Smeltry::SceneManager::DontDestroyOnLoadScene());

    // The rig takes its camera back, then loses it to another parent while still enabled.
    // Disabling must now leave the camera alone.
    rig->SetEnabled(true);
    ASSERT_EQ(headset->GetTransform()->Parent(), rig->Head());
    Smeltry::Trellin* elsewhere = Smeltry::Trellin::Create("OtherHead");
    headset->AttachToNewParent(elsewhere->GetTransform());
    rig->SetEnabled(false);
    EXPECT_EQ(headset->GetTransform()->Parent(), elsewhere->GetTransform());
}

// Without the check the camera would end on the head of a rig that nothing would ever release it from.
TEST_F(VrPlayerRigTest, ARigSwitchedOffWhileWaitingDoesNotTakeTheCamera) {
    VrPlayerRig* rig = MakeRig();
    RunFrames(1);
    rig->SetEnabled(false);
    HeadsetCamera* headset = MakeHeadset();
    // The first test shows that one frame after the headset appears is enough for a waiting rig to
    // take it, so two frames would reveal a wrong attachment.
    RunFrames(2);
    EXPECT_EQ(headset->GetTransform()->Parent(), nullptr);
}

TEST_F(VrPlayerRigTest, MainAndAltHandFollowTheDominantHandOptionAtEveryRead) {
    VrPlayerRig* rig = MakeRig();
    Save::OptionsData& options = Save::SaveGameData::Instance()->OptionsData();
    struct Case {
        Platform::HandType dominant;
        Smeltry::Transform* main;
        Smeltry::Transform* alt;
    };
    // The rig is built once, before the loop. Going from right to left and back to right would
    // expose a hand that was remembered from an earlier read.
    for (const Case& c : {Case{Platform::HandType::Right, rig->RightHand(), rig->LeftHand()},
                          Case{Platform::HandType::Left, rig->LeftHand(), rig->RightHand()},
                          Case{Platform::HandType::Right, rig->RightHand(), rig->LeftHand()}}) {
        options.SetDominantHand(c.dominant);
        EXPECT_EQ(rig->MainHand(), c.main);
        EXPECT_EQ(rig->AltHand(), c.alt);
        // Each input component sits on its hand's object, so comparing transforms is enough to
        // tell the two inputs apart.
        EXPECT_EQ(rig->MainHandInput()->GetTransform(), c.main);
        EXPECT_EQ(rig->AltHandInput()->GetTransform(), c.alt);
    }
    // The helper adds no lasers, so the two slots come from the rig's constructor.
    EXPECT_EQ(rig->CollisionLasers().size(), 2u);
}

class HeightOffsetBehaviourTest : public Cameras::Testing::CameraFixture {};

TEST_F(HeightOffsetBehaviourTest, LiftsTheTrackedSpaceBySittingBoostOnlyWhenSeated) {
    struct Case {
        Save::BodyPosition position;
        float boostInches;
        float expectedHeight;
    };
    // The boost is given in inches and the height in metres: 14 inches seated give 14 * 0.0254 =
    // 0.3556 m. Standing ignores the same boost, and a seated boost of zero lifts nothing.
    for (const Case& c : {Case{Save::BodyPosition::Standing, 14.0f, 0.0f},
                          Case{Save::BodyPosition::Sitting, 14.0f, 14.0f * 0.0254f},
                          Case{Save::BodyPosition::Sitting, 0.0f, 0.0f}}) {
        Save::OptionsData& options = Save::SaveGameData::Instance()->OptionsData();
        options.SetBodyPosition(c.position);
        options.SetSittingModeHeightBoostInches(c.boostInches);
        Smeltry::Trellin* space = Smeltry::Trellin::Create("TrackedSpace");
        // The expected x and z are zero in each case, so this start position shows that the
        // behaviour replaces the whole local position instead of adding to it.
        space->GetTransform()->SetLocalPosition({4.0f, 5.0f, 6.0f});
        // The options have to be set before this line: no frame runs before the check, so the
        // offset must be applied while the component is added.
        space->AddComponent<HeightOffsetBehaviour>();
        EXPECT_TRUE(VecNear(space->GetTransform()->LocalPosition(), {0.0f, c.expectedHeight, 0.0f}))
            << static_cast<int>(c.position) << " " << c.boostInches;
    }
}

}  // namespace
}  // namespace Grimhollow::Core::VR::Rig
