/*
 * Checks what a hit on a practice dummy reports, what it does to the dummy's health and when the
 * dummy bursts. The fixture wires a dummy with a health, a collider, both visuals and a penalty
 * text, then records two streams: reports from the dummy's callback and damages from the health's
 * event. Tests make a piece with Piece and pass its collider to Hit, which calls TakeHit directly,
 * so no bullet or physics query is needed.
 */
#include "range/targets/shooting_range_practice_dummy.h"

#include <gtest/gtest.h>

#include <vector>

#include "combat/damage/damage_info.h"
#include "engine/object/exceptions.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/trellin.h"
#include "engine/ui/text.h"
#include "range/course_test_support.h"
#include "range/targets/practice_dummy_piece.h"
#include "range/targets/shooting_range_dummy_health.h"

namespace Grimhollow::ShootingRange {
namespace {

class ShootingRangePracticeDummyTest : public Testing::CourseFixture {
  protected:
    void SetUp() override {
        CourseFixture::SetUp();
        Smeltry::Trellin* body = Smeltry::Trellin::Create("Dummy");
        // The object stays inactive until it is wired, because the dummy's Awake subscribes to
        // dummyHealth and would find it empty otherwise.
        body->SetActive(false);
        dummy = body->AddComponent<ShootingRangePracticeDummy>();
        health = body->AddComponent<ShootingRangeDummyHealth>();
        dummy->dummyHealth = health;
        dummy->collider = body->AddComponent<Smeltry::BoxCollider>();
        dummy->beforeHit = Smeltry::Trellin::Create("Whole", body->GetTransform());
        dummy->afterHit = Smeltry::Trellin::Create("Burst", body->GetTransform());
        auto* text = Smeltry::Trellin::Create("Penalty", body->GetTransform())->AddComponent<Smeltry::Text>();
        dummy->punishmentText = text;
        body->SetActive(true);
        dummy->Init();
        dummy->OnHitCallback = [this](const TargetHitData& hit) { reports.push_back(hit); };
        damaged =
            health->OnDamaged.Add([this](const Gameplay::Damage::DamageInfo& d) { damages.push_back(d); });
    }
    // Returns the collider on the piece's own object, since TakeHit looks for the piece component
    // there.
    Smeltry::Collider* Piece(float multiplier, bool critical) {
        Smeltry::Trellin* part = Smeltry::Trellin::Create("Part", dummy->GetTransform());
        auto* piece = part->AddComponent<PracticeDummyPiece>();
        piece->damageMultiplier = multiplier;
        piece->isCritical = critical;
        return part->AddComponent<Smeltry::BoxCollider>();
    }
    void Hit(Smeltry::Collider* where, float damage) {
        Smeltry::RaycastHit hit;
        hit.SetCollider(where);
        hit.normal = {0.0f, 0.0f, -1.0f};
        dummy->TakeHit(damage, hit);
    }

    ShootingRangePracticeDummy* dummy = nullptr;
    ShootingRangeDummyHealth* health = nullptr;
    std::vector<TargetHitData> reports;
    std::vector<Gameplay::Damage::DamageInfo> damages;
    Smeltry::Subscription damaged;
};

// Each case starts from 100 health. The third shows that a critical piece with multiplier 1 deals
// the plain 40, and the fourth that health is not held at zero: 100 - 150 leaves -50, and the full
// 150 is scored.
TEST_F(ShootingRangePracticeDummyTest, AHitScoresTheDamageItsPieceDeals) {
    struct Case {
        float multiplier;
        bool critical;
        float bullet;
        float score;
        float healthLeft;
        bool minor;
        bool finished;
    };
    for (const Case& c : {Case{2.0f, false, 30.0f, 60.0f, 40.0f, false, false},
                          Case{0.5f, false, 30.0f, 15.0f, 85.0f, true, false},
                          Case{1.0f, true, 40.0f, 40.0f, 60.0f, false, false},
                          Case{3.0f, true, 50.0f, 150.0f, -50.0f, false, true}}) {
        // Restores the health and undoes the burst of a killing case, so the cases do not depend
        // on their order.
        dummy->Init();
        reports.clear();
        damages.clear();
        // Pieces of earlier cases stay on the dummy but have no effect, as the hit names its
        // collider.
        Hit(Piece(c.multiplier, c.critical), c.bullet);
        ASSERT_EQ(reports.size(), 1u) << c.multiplier;
        EXPECT_FLOAT_EQ(reports[0].scoreChangeData, c.score) << "a killing hit reports all it dealt";
        EXPECT_FLOAT_EQ(reports[0].timeChangeData, 0.0f);
        EXPECT_FLOAT_EQ(health->CurrentHealth(), c.healthLeft) << c.multiplier;
        ASSERT_EQ(damages.size(), 1u);
        EXPECT_EQ(damages[0].IsMinorHit, c.minor) << c.multiplier;
        EXPECT_EQ(damages[0].IsCriticalHit, c.critical);
        EXPECT_EQ(dummy->IsFinished(), c.finished) << c.multiplier;
        EXPECT_EQ(dummy->afterHit->ActiveSelf(), c.finished) << "it bursts when killed";
        EXPECT_EQ(dummy->collider->Enabled(), !c.finished) << "later bullets pass a burst dummy";
    }
}

// Reports a time penalty in place of a score, while the health goes from 100 to 70 as for an
// ordinary dummy.
TEST_F(ShootingRangePracticeDummyTest, OneThatMustNotBeShotCostsFiveSecondsAndShowsThePenalty) {
    dummy->isDunderkin = true;
    Smeltry::Collider* chest = Piece(1.0f, false);
    Hit(chest, 30.0f);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FLOAT_EQ(reports[0].scoreChangeData, 0.0f);
    EXPECT_FLOAT_EQ(reports[0].timeChangeData, 5.0f);
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 70.0f) << "its health still drops";
    EXPECT_TRUE(dummy->punishmentText->GetTrellin()->ActiveSelf());
    RunFrames(8);
    Hit(chest, 30.0f);  // restarts the 1.2 s
    // The text is still up 8 frames after the second hit and gone after 10, so 1.2 s lies between
    // the two. Counted from the first hit, it would have gone off by frame 10; being up at frame
    // 16 proves the restart.
    RunFrames(8);
    EXPECT_TRUE(dummy->punishmentText->GetTrellin()->ActiveSelf());
    RunFrames(2);
    EXPECT_FALSE(dummy->punishmentText->GetTrellin()->ActiveSelf());
}

TEST_F(ShootingRangePracticeDummyTest, AHitOnAColliderWithoutAPieceIsRefused) {
    try {
        // This is the dummy's own collider, whose object carries no PracticeDummyPiece.
        Hit(dummy->collider.Get(), 30.0f);
        ADD_FAILURE() << "every hit collider of a dummy carries a piece";
    } catch (const Smeltry::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), ShootingRangePracticeDummy::kUnregisteredPieceMessage);
    }
    // The exception comes before the report, so nothing is scored.
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace Grimhollow::ShootingRange
