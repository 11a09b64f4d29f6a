/*
 * Checks how a target board picks its scoring ring, how a ring computes a ranged score, and how a
 * speed object counts its hits. The board fixture builds three rings and one broken piece by hand,
 * and HitAt feeds in hits at a chosen distance from the centre. Scores are collected through
 * OnHitCallback, while the parent of each ring tells whether it was knocked off. The speed object
 * test builds its own target, because it shares nothing with the board.
 */
#include "range/targets/shooting_range_practice_target_board.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/text.h"
#include "range/course_test_support.h"
#include "range/targets/practice_target_ring.h"
#include "range/targets/shooting_range_practice_speed_object.h"
#include "range/targets/shooting_range_target_piece.h"

namespace Grimhollow::ShootingRange {
namespace {

// A board 5 m ahead with rings of radii 0.05 (the centre, 10 points), 0.15 (5) and 0.3 (2).
class ShootingRangePracticeTargetBoardTest : public Testing::CourseFixture {
  protected:
    void SetUp() override {
        CourseFixture::SetUp();
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Board");
        // Kept inactive until the references are set, so that the components start up fully wired.
        object->SetActive(false);
        object->GetTransform()->SetPosition({0.0f, 1.5f, 5.0f});
        board = object->AddComponent<ShootingRangePracticeTargetBoard>();
        board->collider = object->AddComponent<Smeltry::BoxCollider>();
        board->preHitTransform = Smeltry::Trellin::Create("Whole", object->GetTransform())->GetTransform();
        board->explodedPiecesParent = Smeltry::Trellin::Create("Broken", object->GetTransform());
        auto* piece = Smeltry::Trellin::Create("Piece", board->explodedPiecesParent->GetTransform())
                          ->AddComponent<ShootingRangeTargetPiece>();
        piece->rigidbody = piece->GetTrellin()->AddComponent<Smeltry::Rigidbody>();
        board->shootingRangeDummyPieces.emplace_back(piece);
        // Listed from the inside out, the order the board's search relies on.
        for (auto [radius, score, centre] : {std::tuple{0.05f, 10.0f, true}, std::tuple{0.15f, 5.0f, false},
                                             std::tuple{0.3f, 2.0f, false}}) {
            Smeltry::Trellin* r = Smeltry::Trellin::Create("Ring", board->preHitTransform.Get());
            auto* ring = r->AddComponent<PracticeTargetRing>();
            ring->radius = radius;
            ring->isCenterRing = centre;
            // Equal ends make the score the same wherever the ring is hit, so the board tests see
            // only which ring was picked.
            ring->scoreRange = {score, score};
            ring->collider = r->AddComponent<Smeltry::BoxCollider>();
            ring->rigidbody = r->AddComponent<Smeltry::Rigidbody>();
            ring->scoreText =
                Smeltry::Trellin::Create("Score", r->GetTransform())->AddComponent<Smeltry::Text>();
            board->rings.emplace_back(ring);
        }
        object->SetActive(true);
        board->Init();
        board->OnHitCallback = [this](const TargetHitData& hit) { scores.push_back(hit.scoreChangeData); };
    }
    void HitAt(float distance) {
        Smeltry::RaycastHit hit;
        // The offset lies along x alone, so the distance the board measures is the one given.
        hit.point = board->GetTransform()->Position() + glm::vec3(distance, 0.0f, 0.0f);
        hit.normal = {0.0f, 0.0f, -1.0f};
        // The board does not use the bullet, so null will do.
        board->HandleBulletHit(nullptr, hit);
    }
    // A knocked off ring has lost preHitTransform as its parent.
    bool Attached(int ring) const {
        return board->rings[static_cast<std::size_t>(ring)]->GetTransform()->Parent() ==
               board->preHitTransform.Get();
    }

    ShootingRangePracticeTargetBoard* board = nullptr;
    std::vector<float> scores;
};

// The hit at 0.1 lies past the centre's 0.05 and within 0.15, so ring 1 scores and the other two
// fall off. The one at 0.15 shows that a ring's edge belongs to it. At 0.02 the board bursts, and
// its rings are hidden but stay attached. At 0.4 the hit is beyond the largest radius, 0.3, so
// nothing changes.
TEST_F(ShootingRangePracticeTargetBoardTest, TheFirstRingThatReachesTheHitScoresIt) {
    struct Case {
        float distance;
        std::vector<float> scores;
        int ring;  // the scoring ring, -1 for none
        bool burst;
        std::vector<bool> attached;
    };
    for (const Case& c :
         {Case{0.1f, {5.0f}, 1, false, {false, true, false}},
          Case{0.15f, {5.0f}, 1, false, {false, true, false}},
          Case{0.02f, {10.0f}, 0, true, {true, true, true}}, Case{0.4f, {}, -1, false, {true, true, true}}}) {
        // Puts back the rings the last case knocked off and turns the collider on again.
        board->Init();
        scores.clear();
        HitAt(c.distance);
        EXPECT_EQ(scores, c.scores) << c.distance;
        EXPECT_EQ(board->IsFinished(), c.ring >= 0) << c.distance;
        EXPECT_EQ(board->explodedPiecesParent->ActiveSelf(), c.burst) << c.distance;
        EXPECT_EQ(board->collider->Enabled(), c.ring < 0) << "a scored board takes no more bullets";
        for (int ring = 0; ring < 3; ++ring)
            EXPECT_EQ(Attached(ring), c.attached[ring]) << c.distance << " ring " << ring;
    }
    // The last case scored nothing, so scores is empty here. The second hit would have earned the
    // centre's 10 points on a fresh board.
    board->Init();
    HitAt(0.1f);
    HitAt(0.02f);
    EXPECT_EQ(scores.size(), 1u) << "one hit a board";
}

// A hit at 0.25 lands in the outer ring, which would normally stay up while the others fall; the
// flag makes it burst and still score 2.
TEST_F(ShootingRangePracticeTargetBoardTest, AnAlwaysExplodingBoardBurstsOnAnyScoringHit) {
    board->alwaysExplode = true;
    HitAt(0.25f);
    EXPECT_EQ(scores, std::vector<float>{2.0f});
    EXPECT_TRUE(board->explodedPiecesParent->ActiveSelf());
}

// The score runs from the first value at the centre to the second at the radius, 0.3. Halfway, at
// 0.15, it is 10 - 5 * 0.5 = 7.5; at 0.6 it stops at 5.
TEST_F(ShootingRangePracticeTargetBoardTest, ARangedRingScoresByDistanceAndShowsOneDecimal) {
    PracticeTargetRing* ring = board->rings[2].Get();
    ring->isRangedScore = true;
    ring->scoreRange = {10.0f, 5.0f};
    struct Case {
        float distance;
        float score;
        const char* text;
    };
    for (const Case& c : {Case{0.15f, 7.5f, "7.5"}, Case{0.0f, 10.0f, "10.0"}, Case{0.6f, 5.0f, "5.0"}}) {
        // GetScore also writes the ring's text, so it has to be called before the text is read.
        EXPECT_FLOAT_EQ(ring->GetScore(c.distance), c.score) << c.distance;
        EXPECT_EQ(ring->scoreText->text(), c.text);
    }
}

class ShootingRangePracticeSpeedObjectTest : public Testing::CourseFixture {};

TEST_F(ShootingRangePracticeSpeedObjectTest, BreaksOnItsLastRequiredHitAndReportsOnePoint) {
    Smeltry::Trellin* object = Smeltry::Trellin::Create("Can");
    auto* can = object->AddComponent<ShootingRangePracticeSpeedObject>();
    can->collider = object->AddComponent<Smeltry::BoxCollider>();
    can->hitsRequired = 3;
    auto* piece =
        Smeltry::Trellin::Create("Piece", object->GetTransform())->AddComponent<ShootingRangeTargetPiece>();
    piece->rigidbody = piece->GetTrellin()->AddComponent<Smeltry::Rigidbody>();
    // With just one piece the target takes the single impact path, which the velocity check below
    // depends on.
    can->targetRigidbodies.emplace_back(piece);
    can->Init();
    std::vector<float> points;
    can->OnHitCallback = [&](const TargetHitData& hit) { points.push_back(hit.scoreChangeData); };
    Smeltry::RaycastHit hit;
    hit.normal = {0.0f, 0.0f, -1.0f};
    // The count after each shot shows which one reported: the third does, and the fourth adds
    // nothing.
    std::vector<std::size_t> reportsAfter;
    for (int shot = 0; shot < 4; ++shot) {
        can->TakeHit(2.0f, hit);
        reportsAfter.push_back(points.size());
    }
    EXPECT_EQ(reportsAfter, (std::vector<std::size_t>{0, 0, 1, 1}));
    EXPECT_EQ(points, std::vector<float>{1.0f});
    EXPECT_TRUE(can->IsFinished());
    EXPECT_EQ(piece->GetTransform()->Parent(), nullptr) << "the one piece is knocked off";
    // The normal points along -z, back at the shooter, so the push goes along +z.
    EXPECT_GT(piece->rigidbody->velocity().z, 0.0f) << "along the bullet, against the hit normal";
    can->Init();
    EXPECT_EQ(piece->GetTransform()->Parent(), object->GetTransform()) << "and back in place on reset";
    EXPECT_FALSE(can->IsFinished());
}

}  // namespace
}  // namespace Grimhollow::ShootingRange
