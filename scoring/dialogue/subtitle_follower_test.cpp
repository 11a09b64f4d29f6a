/*
 * Checks where the follower puts the panel for a head at height 1.7: on enabling, on the frame
 * after the head moves, and after a snap. The fixture builds a head and a panel with a text child,
 * and the tests read the panel's world position.
 */
#include "scoring/dialogue/subtitle_follower.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/cameras/camera_test_support.h"
#include "engine/math/quaternion.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Dialogue {
namespace {

class SubtitleFollowerTest : public Core::Cameras::Testing::CameraFixture {
  protected:
    void Make(const glm::quat& headRotation) {
        head = Smeltry::Trellin::Create("Head")->GetTransform();
        head->SetPositionAndRotation({0.0f, 1.7f, 0.0f}, headRotation);
        Smeltry::Trellin* panel = Smeltry::Trellin::Create("Subtitles");
        // The panel stays inactive until its transforms are set, so the follower is first enabled
        // with a head to follow.
        panel->SetActive(false);
        follower = panel->AddComponent<SubtitleFollower>();
        follower->SetTransforms(head,
                                Smeltry::Trellin::Create("Text", panel->GetTransform())->GetTransform());
        panel->SetActive(true);
        RunFrames(1);
    }
    glm::vec3 Panel() const { return follower->GetTrellin()->GetTransform()->Position(); }
    Smeltry::Transform* head = nullptr;
    SubtitleFollower* follower = nullptr;
};

TEST_F(SubtitleFollowerTest, SnapsInFrontOfTheHeadWithItsPitchHeldInRange) {
    struct Case {
        float pitch;
        float heldPitch;
    };
    // A positive pitch looks down. At 80 the pitch is held at 30, so the panel sits at y = 1.7 - 3
    // * 0.5 = 0.2 and z = about 2.6.
    for (const Case& c : {Case{0.0f, 0.0f}, Case{20.0f, 20.0f}, Case{80.0f, 30.0f}, Case{-70.0f, -40.0f}}) {
        Make(Smeltry::Quaternion::Euler(c.pitch, 0.0f, 0.0f));
        const float radians = glm::radians(c.heldPitch);
        const glm::vec3 expected{0.0f, 1.7f - 3.0f * std::sin(radians), 3.0f * std::cos(radians)};
        EXPECT_NEAR(glm::length(Panel() - expected), 0.0f, 1e-4f) << c.pitch;
    }
}

TEST_F(SubtitleFollowerTest, FollowsLazilyAndSnapsOnRequest) {
    Make(Smeltry::Quaternion::identity());
    head->SetPosition({2.0f, 1.7f, 0.0f});
    RunFrames(1);
    EXPECT_GT(Panel().x, 0.0f);
    // The head moved 2 to the side, so one frame may cover less than half of the way.
    EXPECT_LT(Panel().x, 1.0f) << "a lazy follow, not a jump";
    follower->SnapPosition();
    RunFrames(1);
    EXPECT_NEAR(Panel().x, 2.0f, 1e-4f);
    EXPECT_NEAR(Panel().z, 3.0f, 1e-4f);
}

}  // namespace
}  // namespace Grimhollow::Dialogue
