#include "engine/animation/look_at_solver.h"

#include <gtest/gtest.h>

#include "engine/math/quaternion.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/testing/math_assertions.h"

namespace Smeltry {
namespace {

// A character at the origin facing +Z: hips, a chest 1 m up and a head 0.6 m above that.
class LookAtSolverTest : public Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Trellin* body = Trellin::Create("body");
        chest = Trellin::Create("chest", body->GetTransform())->GetTransform();
        chest->SetLocalPosition({0, 1, 0});
        head = Trellin::Create("head", chest)->GetTransform();
        head->SetLocalPosition({0, 0.6f, 0});
        solver = body->AddComponent<LookAtSolver>();
        solver->SetHead(head);
    }
    Transform* chest = nullptr;
    Transform* head = nullptr;
    LookAtSolver* solver = nullptr;
};

TEST_F(LookAtSolverTest, TurnsTheHeadTowardsTheTargetByItsWeight) {
    struct Case {
        float weight;
        bool withSpine;
        float chestYaw;  // world degrees after the solve
        float headYaw;
    };
    // The target stands level with the head, a quarter turn to the right.
    const Case cases[] = {
        {0.0f, false, 0, 0},  {0.5f, false, 0, 45}, {1.0f, false, 0, 90},
        {2.0f, false, 0, 90}, {1.0f, true, 45, 90}, {0.0f, true, 0, 0},
    };
    for (const Case& c : cases) {
        solver->SetSpine(c.withSpine ? std::vector<Transform*>{chest} : std::vector<Transform*>{});
        solver->SetTargetPosition({10, 1.6f, 0});
        solver->SetWeight(c.weight);
        RunFrames(3);  // solved after every frame's animation, never piling up
        EXPECT_TRUE(Testing::SameRotation(chest->Rotation(), Quaternion::Euler(0, c.chestYaw, 0)))
            << c.weight << " " << c.withSpine;
        EXPECT_TRUE(Testing::SameRotation(head->Rotation(), Quaternion::Euler(0, c.headYaw, 0)))
            << c.weight << " " << c.withSpine;
    }
}

TEST_F(LookAtSolverTest, StartsFromThePoseTheAnimationLeftAndGivesItBackAtWeightZero) {
    RunFrames(1);
    EXPECT_TRUE(Testing::VecNear(solver->TargetPosition(), {0, 1.6f, 1})) << "at first it looks ahead";
    solver->SetTargetPosition({0, 1.6f, -10});  // straight behind
    solver->SetWeight(1.0f);
    RunFrames(1);
    EXPECT_TRUE(Testing::VecNear(head->Forward(), {0, 0, -1}));

    // The animation poses the head anew: the solve starts from there.
    head->SetLocalRotation(Quaternion::Euler(0, -30, 0));
    solver->SetTargetPosition({10, 1.6f, 0});
    solver->SetWeight(0.5f);
    RunFrames(2);
    EXPECT_TRUE(Testing::SameRotation(head->Rotation(), Quaternion::Euler(0, 30, 0)));
    solver->SetWeight(0.0f);
    RunFrames(1);
    EXPECT_TRUE(Testing::SameRotation(head->LocalRotation(), Quaternion::Euler(0, -30, 0)));
}

}  // namespace
}  // namespace Smeltry
