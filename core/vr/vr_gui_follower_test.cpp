/*
 * The tests move a head transform by hand, run whole engine frames and compare the follower's
 * pose, directions and flags. Activating the menu places it at once, and that placement also
 * stands for the first follow step, so easing shows only from the second frame on. The expected
 * easing amounts rest on a frame of 1/72 s and on the follower's default settings.
 */
#include "core/vr/vr_gui_follower.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/math/quaternion.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/testing/math_assertions.h"
#include "engine/vendor/vendor_runtime.h"

namespace Grimhollow::Core::VR::Rig {
namespace {

using Smeltry::Quaternion;
using Smeltry::Testing::VecNear;

bool Near2(const glm::vec2& a, const glm::vec2& b) {
    return glm::length(a - b) < 1e-4f;
}

// Calls SnapPosition from its Update, as the pause menu does when it opens.
class Snapper : public Smeltry::Cogwork {
  public:
    Smeltry::Ref<VrGuiFollower> follower;
    bool snap = false;

  protected:
    // Update runs before LateUpdate within a frame, so the snap comes ahead of the follow step
    // whichever object was created first.
    void Update() override {
        if (snap) follower->SnapPosition();
    }
};

class VrGuiFollowerTest : public Smeltry::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        head = Smeltry::Trellin::Create("Head")->GetTransform();
    }

    VrGuiFollower* MakeFollower(bool followDirection) {
        Smeltry::Trellin* menu = Smeltry::Trellin::Create("Menu");
        // Awake snaps as soon as the object is active, so the head and followDirection must be set
        // before that; otherwise the first placement would find nothing to follow.
        menu->SetActive(false);
        auto* follower = menu->AddComponent<VrGuiFollower>();
        follower->followDirection = followDirection;
        follower->forwardTransform = head;
        menu->SetActive(true);
        return follower;
    }

    static void TurnHead(Smeltry::Transform* t, float yaw) { t->SetRotation(Quaternion::Euler(0, yaw, 0)); }

    Smeltry::Transform* head = nullptr;
};

TEST_F(VrGuiFollowerTest, CreationPlacesTheMenuInFrontOfTheHead) {
    head->SetPosition({1.0f, 1.5f, 0.0f});
    VrGuiFollower* follower = MakeFollower(true);
    // The default distance of 2 along world forward is added to the head's position, height
    // included.
    EXPECT_TRUE(VecNear(follower->GetTransform()->Position(), {1.0f, 1.5f, 2.0f}));
    EXPECT_TRUE(VecNear(follower->GetTransform()->Forward(), {0.0f, 0.0f, 1.0f}));
}

// Below the threshold the target stays; past it the target moves 40% toward the gaze, and the
// direction eases 32% of the way to the target in the same step.
TEST_F(VrGuiFollowerTest, OnlyATurnPastTheThresholdMovesTheTargetDirection) {
    struct Case {
        float yaw;
        bool moves;
    };
    // 84 and 100 lie on either side of the default threshold of 85. Each case faces the head
    // forward again and builds a new follower, so every turn is measured from (0, 1).
    for (const Case& c : {Case{60.0f, false}, Case{84.0f, false}, Case{100.0f, true}}) {
        TurnHead(head, 0.0f);
        VrGuiFollower* follower = MakeFollower(true);
        RunFrames(1);  // the creation snap's placement stands for its first frame
        TurnHead(head, c.yaw);
        RunFrames(1);
        const glm::vec3 f = head->Forward();
        const glm::vec2 start(0.0f, 1.0f);
        const glm::vec2 target = c.moves ? start + (glm::vec2(f.x, f.z) - start) * 0.4f : start;
        EXPECT_TRUE(Near2(follower->targetDirection, target)) << c.yaw;
        // For 100 degrees the direction ends near (0.126, 0.850); where the target has not moved
        // it stays at (0, 1).
        EXPECT_TRUE(Near2(follower->currentDirection, start + (target - start) * 0.32f)) << c.yaw;
        const glm::vec3 d =
            glm::normalize(glm::vec3(follower->currentDirection.x, 0.0f, follower->currentDirection.y));
        // The eased direction for 100 degrees is only about 0.86 long, yet the menu must stay a
        // full 2 units from the head.
        EXPECT_TRUE(VecNear(follower->GetTransform()->Position(), d * 2.0f)) << c.yaw;
        // Removed at once so that the next case runs with its own follower alone.
        Smeltry::Object::DestroyImmediate(follower->GetTrellin());
    }
}

TEST_F(VrGuiFollowerTest, ASnapDuringTheFrameStandsAgainstThatFramesFollowStep) {
    VrGuiFollower* follower = MakeFollower(true);
    auto* snapper = Smeltry::Trellin::Create("PauseMenu")->AddComponent<Snapper>();
    snapper->follower = follower;

    head->SetPosition({4.0f, 0.0f, 0.0f});
    snapper->snap = true;
    RunFrames(1);
    EXPECT_TRUE(VecNear(follower->origin, {4.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(VecNear(follower->GetTransform()->Position(), {4.0f, 0.0f, 2.0f}));
    // The follow step has used up the flag, so the next frame eases again.
    EXPECT_FALSE(follower->hasPositionSet);

    // Without a snap the anchor only eases after the head.
    snapper->snap = false;
    head->SetPosition({8.0f, 0.0f, 0.0f});
    RunFrames(1);
    const float fraction = 5.0f / 72.0f;
    // One frame closes 5/72 of the 4 unit gap, which puts the anchor at about 4.28.
    EXPECT_TRUE(VecNear(follower->origin, {4.0f + 4.0f * fraction, 0.0f, 0.0f}));
}

TEST_F(VrGuiFollowerTest, ARecenterRequestSnapsThirteenFramesLater) {
    VrGuiFollower* follower = MakeFollower(false);
    // Moved after the creation snap, so the anchor is still at the world origin when the request
    // comes.
    head->SetPosition({3.0f, 0.0f, 0.0f});
    Smeltry::VendorRuntime::SetRecenterRequested(true);
    RunFrames(VrGuiFollower::kRecenterDelayFrames);
    // While the request waits, LateUpdate returns before any easing, so the anchor has not even
    // started toward the head. The wait begins in the first of these frames, which puts the snap
    // in the fourteenth.
    EXPECT_FALSE(VecNear(follower->origin, {3.0f, 0.0f, 0.0f}));
    RunFrames(1);
    EXPECT_TRUE(VecNear(follower->origin, {3.0f, 0.0f, 0.0f}));
    // The request is never withdrawn here, and the follow step after the snap copies the raised
    // flag.
    EXPECT_TRUE(follower->requestedRecenter);
    EXPECT_TRUE(Near2(follower->targetDirection, {0.0f, 1.0f}));
}

}  // namespace
}  // namespace Grimhollow::Core::VR::Rig
