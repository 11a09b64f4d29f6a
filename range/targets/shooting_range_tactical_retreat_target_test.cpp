/*
 * Checks the retreat target through its rise: hits before the end are ignored, the first one after
 * counts and hides the floater, and a scene call can start the rise by name. Frames last an eighth
 * of a second, so 12 of them make up the 1.5 s rise.
 */
#include "range/targets/shooting_range_tactical_retreat_target.h"

#include <gtest/gtest.h>

#include "engine/physics/raycast_hit.h"
#include "engine/scene/event_list.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "range/course_test_support.h"

namespace Grimhollow::ShootingRange {
namespace {

class ShootingRangeTacticalRetreatTargetTest : public Testing::CourseFixture {};

TEST_F(ShootingRangeTacticalRetreatTargetTest, IgnoresHitsWhileRisingAndVanishesAtTheFirstHitAfter) {
    Smeltry::Trellin* root = Smeltry::Trellin::Create("Retreat");
    // The root sleeps while the reference and position are set, so that Awake builds the rise from
    // y 3 when the root is switched on.
    root->SetActive(false);
    auto* target = root->AddComponent<ShootingRangeTacticalRetreatTarget>();
    target->tacticalRetreatObject = Smeltry::Trellin::Create("Floater", root->GetTransform());
    target->tacticalRetreatObject->GetTransform()->SetPosition({0.0f, 3.0f, 5.0f});
    root->SetActive(true);
    int hits = 0;
    Smeltry::Subscription heard = target->OnBulletHit.Add([&] { ++hits; });
    target->Init();
    const Smeltry::RaycastHit hit;
    RunFrames(11);  // 1.375 s of the 1.5 s rise
    target->HandleBulletHit(nullptr, hit);
    EXPECT_EQ(hits, 0);
    EXPECT_TRUE(target->tacticalRetreatObject->ActiveSelf());
    RunFrames(2);
    EXPECT_TRUE(target->IsShootable());
    // 13 frames are 1.625 s, so the idle bob may already have begun to pull the floater down; the
    // tolerance covers that.
    EXPECT_NEAR(target->tacticalRetreatObject->GetTransform()->Position().y, 3.0f, 0.01f)
        << "risen to its place";
    target->HandleBulletHit(nullptr, hit);
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(target->tacticalRetreatObject->ActiveSelf());
    // The first hit has closed the target, so this one must not reach the listener.
    target->HandleBulletHit(nullptr, hit);
    EXPECT_EQ(hits, 1);
}

// Nothing in a course raises the target: a scene binds its rise to a call list of its own (a
// blast at a crate, say), which names the target's Init.
TEST_F(ShootingRangeTacticalRetreatTargetTest, RisesFromASceneBoundCallAndIsShootableOnceUp) {
    Smeltry::Trellin* root = Smeltry::Trellin::Create("Retreat");
    auto* target = root->AddComponent<ShootingRangeTacticalRetreatTarget>();
    target->tacticalRetreatObject = Smeltry::Trellin::Create("Floater", root->GetTransform());
    // Switched off first, so that finding it active later proves that Init did it.
    target->tacticalRetreatObject->SetActive(false);
    Smeltry::EventCall call;
    call.target = target;
    call.method = "Init";
    EXPECT_NO_THROW(call.OnContentLoaded()) << "the content naming the call is taken";
    const Smeltry::EventList calls({call});
    calls.Invoke();
    EXPECT_TRUE(target->tacticalRetreatObject->ActiveSelf()) << "the floater shows as it rises";
    EXPECT_FALSE(target->IsShootable());
    RunFrames(13);
    EXPECT_TRUE(target->IsShootable());
}

}  // namespace
}  // namespace Grimhollow::ShootingRange
