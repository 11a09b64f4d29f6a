#include "core/input/controller_offsets.h"

#include <gtest/gtest.h>

#include "core/input/input_test_support.h"
#include "engine/math/quaternion.h"
#include "engine/runtime/transform.h"

namespace Grimhollow::Core::Input {
namespace {

namespace Types = ControllerTypes;
using Offset = ControllerOffsets::Offset;

class ControllerOffsetsTest : public Testing::InputFixture {
  protected:
    ControllerOffsets* MakeOffsets(Smeltry::XRNode node) {
        auto* object = Smeltry::Trellin::Create("Hand");
        object->SetActive(false);
        auto* offsets = object->AddComponent<ControllerOffsets>();
        offsets->node = node;
        offsets->applyOffsetToTransform = true;
        offsets->oculusTouchOculusVrOffset = Offset{{0.0f, 0.0f, 0.05f}, {10.0f, 0.0f, 0.0f}};
        offsets->openXrControllerOffsets = {
            {Types::HpReverbG2, Offset{{0.01f, 0.02f, 0.03f}, {0.0f, 45.0f, 0.0f}}},
            {Types::OculusTouch, Offset{{0.0f, -0.01f, 0.0f}, {}}}};
        object->SetActive(true);
        return offsets;
    }
};

TEST_F(ControllerOffsetsTest, UsesTheOffsetOfTheRuntimeAndModel) {
    struct Case {
        bool oculusXr, openXr, openVr;
        Platform::ControllerType type;
        glm::vec3 position;
        float yaw;
        bool logged;
    };
    const Case cases[] = {
        {false, true, false, Types::HpReverbG2, {0.01f, 0.02f, 0.03f}, 45.0f, false},
        {true, false, false, Types::HpReverbG2, {0.0f, 0.0f, 0.05f}, 0.0f, false},
        {false, true, false, Types::ValveIndex, {}, 0.0f, true},
        {false, false, true, Types::OculusTouch, {}, 0.0f, true},
        {false, false, false, Types::OculusTouch, {}, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Types::Name(c.type));
        TearDown();
        SetUp();
        log.Clear();
        VrControllerHandlerCreationService::PublishPlatform(
            XrPlatformState{true, c.oculusXr, c.openXr, c.type, c.openVr});
        ControllerOffsets* offsets = MakeOffsets(Smeltry::XRNode::RightHand);
        RunFrames(1);
        EXPECT_EQ(offsets->CurrentOffset().PositionOffset(), c.position);
        EXPECT_EQ(offsets->GetTransform()->LocalPosition(), c.position);
        if (!c.oculusXr) {
            EXPECT_NEAR(Smeltry::Quaternion::EulerAngles(offsets->GetTransform()->LocalRotation()).y, c.yaw,
                        1e-3f);
        }
        EXPECT_EQ(log.Contains("Controller type has no offset: " + Types::Name(c.type)), c.logged);
    }
}

TEST_F(ControllerOffsetsTest, WaitsForThePlatformAndGivesAnInvalidHandTheZeroOffset) {
    Smeltry::XRDeviceLayer::Feed().Disconnect(Smeltry::XRNode::LeftHand);
    ControllerOffsets* offsets = MakeOffsets(Smeltry::XRNode::LeftHand);
    RunFrames(2);
    EXPECT_EQ(offsets->CurrentOffset().PositionOffset(), glm::vec3(0.0f));
    VrControllerHandlerCreationService::PublishPlatform(
        XrPlatformState{true, false, true, Types::HpReverbG2});
    RunFrames(1);
    EXPECT_EQ(offsets->CurrentOffset().PositionOffset(), glm::vec3(0.0f));

    Smeltry::XRDeviceLayer::Feed().Connect(Smeltry::XRNode::LeftHand);
    RunFrames(1);
    EXPECT_EQ(offsets->CurrentOffset().PositionOffset(), glm::vec3(0.0f));  // until enabled again
    offsets->SetEnabled(false);
    offsets->SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(offsets->CurrentOffset().PositionOffset(), glm::vec3(0.01f, 0.02f, 0.03f));
}

TEST_F(ControllerOffsetsTest, AModelListedTwiceFailsTheBuild) {
    VrControllerHandlerCreationService::PublishPlatform(
        XrPlatformState{true, false, true, Types::HpReverbG2});
    auto* object = Smeltry::Trellin::Create("Hand");
    object->SetActive(false);
    auto* offsets = object->AddComponent<ControllerOffsets>();
    offsets->node = Smeltry::XRNode::RightHand;
    offsets->openXrControllerOffsets = {{Types::HpReverbG2, Offset{{1.0f, 0.0f, 0.0f}, {}}},
                                        {Types::HpReverbG2, Offset{{2.0f, 0.0f, 0.0f}, {}}}};
    object->SetActive(true);
    RunFrames(1);
    EXPECT_FALSE(log.Errors().empty());
    EXPECT_EQ(offsets->CurrentOffset().PositionOffset(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace Grimhollow::Core::Input
