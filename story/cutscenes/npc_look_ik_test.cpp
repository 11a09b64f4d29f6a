/*
 * Runs the look behaviour frame by frame on a character with its own solver and reads back the
 * solver's weight and target point. The first two tests cover blending between targets and the
 * minimum distance; the last one exercises the prop handler on the same character. Targets are set
 * by hand, as no headset camera is there to supply one.
 */
#include "story/cutscenes/npc_look_ik.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "core/cameras/camera_test_support.h"
#include "engine/animation/look_at_solver.h"
#include "engine/scene/transform.h"
#include "story/cutscenes/npc_prop_handler.h"

namespace Grimhollow::Gameplay::Enemies {
namespace {

// A character at the origin with a head solver, and two things to look at 3 m in front and to
// the side; frames are 1/8 s.
class NpcLookIkTest : public Core::Cameras::Testing::CameraFixture {
  protected:
    void SetUp() override {
        CameraFixture::SetUp();
        Smeltry::Trellin* character = Smeltry::Trellin::Create("Character");
        solver = character->AddComponent<Smeltry::LookAtSolver>();
        look = character->AddComponent<NpcLookIk>();
        look->ik = solver;
        front = Smeltry::Trellin::Create("Front")->GetTransform();
        // At the height of the default pivot, 1 m up, so both targets lie exactly 3 m from it and
        // the minimum distance leaves them alone.
        front->SetPosition({0.0f, 1.0f, 3.0f});
        side = Smeltry::Trellin::Create("Side")->GetTransform();
        side->SetPosition({3.0f, 1.0f, 0.0f});
    }
    Smeltry::LookAtSolver* solver = nullptr;
    NpcLookIk* look = nullptr;
    Smeltry::Transform* front = nullptr;
    Smeltry::Transform* side = nullptr;
};

TEST_F(NpcLookIkTest, AFirstTargetAtNoWeightJumpsAndALaterOneBlendsFromTheOldLookPoint) {
    RunFrames(1);
    EXPECT_FLOAT_EQ(solver->Weight(), 0.0f) << "no headset camera yet";
    look->SetTarget(front);
    look->ActivateIK();
    // One frame is enough for the exact match: the weight was 0 and there was no earlier target,
    // so the look point is set directly rather than blended.
    RunFrames(1);
    EXPECT_EQ(solver->TargetPosition(), front->Position()) << "looked at at once";
    // Three seconds is ten times the default smoothing time of 0.3 s.
    RunFrames(8 * 3);
    EXPECT_FLOAT_EQ(solver->Weight(), 1.0f) << "snapped at 0.999";

    look->SetTarget(side);
    RunFrames(1);
    const glm::vec3 between = solver->TargetPosition();
    EXPECT_GT(glm::distance(between, front->Position()), 0.0f);
    EXPECT_GT(glm::distance(between, side->Position()), 0.5f) << "slides over the switch time";
    RunFrames(8 * 3);
    EXPECT_LT(glm::distance(solver->TargetPosition(), side->Position()), 1e-3f);

    look->StopIK(2.0f);
    // One second is half the smoothing time given to StopIK, so much of the weight must still be
    // there.
    RunFrames(8);
    EXPECT_GT(solver->Weight(), 0.3f) << "fades over about two seconds";
    // The smoothing time is no hard end, so twelve more seconds are allowed for the weight to fall
    // to the snap threshold.
    RunFrames(8 * 12);
    EXPECT_FLOAT_EQ(solver->Weight(), 0.0f) << "snapped at 0.001";
}

TEST_F(NpcLookIkTest, ATargetTooCloseIsPushedOutToTheMinimumDistance) {
    // Only 0.25 m in front of the pivot, against a minimum of 1 m, so the expected point is near z
    // = 1.
    front->SetPosition({0.0f, 1.0f, 0.25f});
    look->SetTarget(front);
    look->ActivateIK();
    RunFrames(8 * 3);
    const glm::vec3 pivot{0.0f, 1.0f, 0.0f};
    EXPECT_NEAR(glm::distance(solver->TargetPosition(), pivot), look->minDistance, 1e-4f);
    EXPECT_GT(solver->TargetPosition().z, 0.99f) << "along the same direction";
}

TEST_F(NpcLookIkTest, APropAttachedAndLetGoStaysAtTheSocket) {
    Smeltry::Trellin* character = look->GetTrellin();
    auto* props = character->AddComponent<NpcPropHandler>();
    Smeltry::Transform* socket = Smeltry::Trellin::Create("Hand", character->GetTransform())->GetTransform();
    socket->SetPosition({0.4f, 1.2f, 0.3f});
    Smeltry::Transform* mug = Smeltry::Trellin::Create("Mug")->GetTransform();
    props->attachments.push_back({});
    props->attachments[0].socket = socket;
    props->attachments[0].target = mug;
    props->Attach(0);
    EXPECT_EQ(mug->Parent(), socket);
    props->Deattach(0);
    EXPECT_EQ(mug->Parent(), nullptr);
    EXPECT_LT(glm::distance(mug->Position(), socket->Position()), 1e-5f);
    // The list has one entry, so 1 is the first index out of range.
    EXPECT_THROW(props->Attach(1), Smeltry::ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Enemies
