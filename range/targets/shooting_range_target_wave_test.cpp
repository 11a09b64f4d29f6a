/*
 * Drives whole waves of practice dummies and checks what reaches the course: reports, misses,
 * completion and the reset afterwards. AddDummy builds a target with its animator and dummy, Begin
 * starts the wave and waits until the first dummy is visible, and Hit deals damage without a
 * bullet. The tests call Init after adding their dummies, as that is when the wave gathers the
 * ones to avoid. A frame is an eighth of a second.
 */
#include "range/targets/shooting_range_target_wave.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/trellin.h"
#include "range/course_test_support.h"
#include "range/targets/practice_dummy_piece.h"
#include "range/targets/shooting_range_dummy_health.h"
#include "range/targets/shooting_range_movement_animator.h"
#include "range/targets/shooting_range_practice_dummy.h"
#include "range/targets/shooting_range_target.h"

namespace Grimhollow::ShootingRange {
namespace {

class ShootingRangeTargetWaveTest : public Testing::CourseFixture {
  protected:
    // A dummy of 100 health; `duration` 0 stands until it is shot.
    ShootingRangePracticeDummy* AddDummy(ShootingRangeTargetWave& wave, bool avoid, float duration = 0.0f) {
        Smeltry::Trellin* object = Smeltry::Trellin::Create("DummyTarget", wave.GetTransform());
        auto* target = object->AddComponent<ShootingRangeTarget>();
        auto* animator = object->AddComponent<ShootingRangeMovementAnimator>();
        animator->hasDuration = duration > 0.0f;
        animator->duration = duration;
        Smeltry::Trellin* body = Smeltry::Trellin::Create("Dummy", object->GetTransform());
        body->SetActive(false);  // wakes with its fields set, as a loaded one does
        auto* dummy = body->AddComponent<ShootingRangePracticeDummy>();
        dummy->dummyHealth = body->AddComponent<ShootingRangeDummyHealth>();
        dummy->isDunderkin = avoid;
        Smeltry::Trellin* chest = Smeltry::Trellin::Create("Chest", body->GetTransform());
        // Hit puts this collider in its raycast hit, so the dummy takes the damage on its chest.
        dummy->collider = chest->AddComponent<Smeltry::BoxCollider>();
        chest->AddComponent<PracticeDummyPiece>();
        target->shootingRangeAnimator = animator;
        target->shootingRangeBulletHitReceiver = dummy;
        wave.shootingRangeTargets.emplace_back(target);
        return dummy;
    }
    static void Hit(ShootingRangePracticeDummy& dummy, float damage) {
        Smeltry::RaycastHit hit;
        hit.SetCollider(dummy.collider.Get());
        hit.normal = {0.0f, 0.0f, -1.0f};
        dummy.TakeHit(damage, hit);
    }
    void Begin(ShootingRangeTargetWave& wave) {
        wave.Begin([this](const TargetHitData& hit) { reports.push_back(hit); }, [this] { ++misses; },
                   [this] { ++completions; });
        const ShootingRangeTarget& first = *wave.shootingRangeTargets.front();
        // The targets need not be up in the frame the wave begins, so this waits up to ten frames.
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(RunUntil([&] { return first.Receiver()->GetTrellin()->ActiveSelf(); }, 10));
    }

    std::vector<TargetHitData> reports;
    int misses = 0;
    int completions = 0;
};

TEST_F(ShootingRangeTargetWaveTest, CompletesWithoutItsAvoidableTargetAndHidesIt) {
    auto* wave = MakeWave(Smeltry::Trellin::Create("Course"), 0);
    ShootingRangePracticeDummy* first = AddDummy(*wave, false);
    ShootingRangePracticeDummy* avoid = AddDummy(*wave, true);
    // Two of the three targets are required: the first is shot, and this one leaves by itself
    // after one second.
    ShootingRangePracticeDummy* second = AddDummy(*wave, false, 1.0f);
    wave->Init();
    ASSERT_EQ(wave->AvoidableTargets().size(), 1u);
    Begin(*wave);
    ASSERT_TRUE(avoid->GetTrellin()->ActiveSelf());
    // This hit is reported, with 5 in its time change and 0 in its score, but an avoidable target
    // does not count towards completion.
    Hit(*avoid, 10.0f);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FLOAT_EQ(reports[0].scoreChangeData, 0.0f);
    EXPECT_FLOAT_EQ(reports[0].timeChangeData, 5.0f);
    Hit(*first, 150.0f);
    EXPECT_EQ(completions, 0);
    ASSERT_TRUE(RunUntil([&] { return misses == 1; }, 12)) << "the second one's second is up";
    EXPECT_EQ(completions, 1);
    RunFrames(3);
    EXPECT_FALSE(avoid->GetTrellin()->ActiveSelf()) << "the one left standing is taken away";
    EXPECT_FALSE(second->GetTrellin()->ActiveSelf());
}

// Every pellet of one shell reaches a dummy it has already killed.
TEST_F(ShootingRangeTargetWaveTest, ATargetCountsOnceHoweverManyReportsItSends) {
    auto* wave = MakeWave(Smeltry::Trellin::Create("Course"), 0);
    ShootingRangePracticeDummy* first = AddDummy(*wave, false);
    ShootingRangePracticeDummy* second = AddDummy(*wave, false);
    wave->Init();
    Begin(*wave);
    // With 60 taken off 100 health at each hit, the second pellet kills the dummy and gets it
    // counted. Pellets three and four report a finished target again; counted twice, it would
    // bring the count to the required two and end the group with the second dummy still up.
    for (int pellet = 0; pellet < 4; ++pellet) Hit(*first, 60.0f);
    EXPECT_EQ(reports.size(), 4u) << "every pellet still scores";
    EXPECT_EQ(completions, 0) << "the second dummy still stands";
    EXPECT_TRUE(second->GetTrellin()->ActiveSelf());
    // Exactly 100 leaves health at 0, which already counts as dead.
    Hit(*second, 100.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(ShootingRangeTargetWaveTest, ALivingDummyScoresItsHitsAndCountsAsMissedWhenItLeaves) {
    auto* wave = MakeWave(Smeltry::Trellin::Create("Course"), 0);
    ShootingRangePracticeDummy* dummy = AddDummy(*wave, false, 1.0f);
    wave->Init();
    Begin(*wave);
    Hit(*dummy, 20.0f);
    Hit(*dummy, 30.0f);
    EXPECT_EQ(completions, 0);
    // The dummy keeps 50 of its 100 health, so it lives until its second is up; 9 frames are 1.125
    // s.
    RunFrames(9);
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_EQ(misses, 1);
    EXPECT_EQ(completions, 1);
}

TEST_F(ShootingRangeTargetWaveTest, ResetsItselfFourAndAHalfSecondsAfterItEnds) {
    auto* wave = MakeWave(Smeltry::Trellin::Create("Course"), 0);
    ShootingRangePracticeDummy* dummy = AddDummy(*wave, false);
    wave->Init();
    Begin(*wave);
    Hit(*dummy, 100.0f);
    ASSERT_TRUE(dummy->IsFinished());
    // The wait starts inside the hit that completes the wave, so 36 frames of 0.125 s make 4.5 s:
    // after 35 the dummy is still finished, and the next one resets it.
    RunFrames(35);
    EXPECT_TRUE(dummy->IsFinished()) << "4.375 s";
    RunFrames(1);
    EXPECT_FALSE(dummy->IsFinished()) << "4.5 s: reset";
    EXPECT_FLOAT_EQ(dummy->DummyHealth()->CurrentHealth(), 100.0f);
    EXPECT_FALSE(dummy->GetTrellin()->ActiveSelf());
}

}  // namespace
}  // namespace Grimhollow::ShootingRange
