/*
 * Queries a built navigation mesh for paths, nearest points and nearest edges, and compares the
 * answers with a yard whose wall, bridge and borders are known. Each test starts from a scene load
 * in SetUp, which registers exactly one mesh. The query tests run tables of cases that also cover
 * misses, NaN input and area masks. The last two tests check that repeated queries do not allocate
 * and that the mesh leaves together with its scene.
 */
#include "engine/navmesh/nav_mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/navmesh/nav_mesh_test_support.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/allocation_counter.h"
#include "engine/testing/content_root_fixture.h"
#include "engine/testing/math_assertions.h"

namespace Smeltry {
namespace {

using Testing::VecNear;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// Masks hold one bit for each area, so the bridge's area 3 is the value 8, and ~kBridge allows
// every area but that one.
constexpr int kBridge = 1 << 3;
// Borders lie on the build's cells (0.1 m), the floor one cell (0.05 m) up; the agent's radius is
// 0.5 m, and at the floor's open edges one more cell counts as the edge of the drop.
constexpr float kCell = 0.06f;

bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Whether a straight walk from a to b passes through the wall's footprint.
bool CrossesWall(const glm::vec3& a, const glm::vec3& b) {
    // Tests 101 points along the leg. On a leg of 10 m they are 0.1 m apart, well below the wall's
    // thickness of 0.5 m, so a straight crossing cannot slip between them. Height is ignored, and
    // touching the footprint's border does not count as crossing.
    for (int i = 0; i <= 100; ++i) {
        const glm::vec3 p = a + (b - a) * (static_cast<float>(i) / 100.0f);
        if (p.x > -3.0f && p.x < 5.0f && p.z > -0.25f && p.z < 0.25f) return true;
    }
    return false;
}

// The yard (see nav_mesh_test_support.h) is loaded the way the game loads it: a scene with its
// source beside it.
class NavMeshTest : public Testing::ContentRootFixture {
  protected:
    // Asserts each stage of the load, since a fatal failure here makes GoogleTest skip the test
    // body, and a broken yard is then reported once and not as a row of wrong answers.
    void SetUp() override {
        ContentRootFixture::SetUp();
        Write("Game/Scenes/Yard.smeltry", "{\"objects\": []}");
        Write("Game/Scenes/Yard.navmesh.asset.json", Testing::SourceJson(Testing::Yard()));
        ASSERT_TRUE(SceneManager::LoadScene("Game/Scenes/Yard").IsValid());
        ASSERT_TRUE(log.Errors().empty()) << log.Errors().front();
        ASSERT_EQ(NavMesh::NavMeshDataCount(), 1);
    }
};

// Covers the three statuses. The call returns true for a partial path as well, so a caller that
// needs to arrive has to look at the status.
TEST_F(NavMeshTest, CalculatePathReportsItsStatusAndCorners) {
    struct Case {
        const char* name;
        glm::vec3 from;
        glm::vec3 to;
        int mask;
        NavMeshPathStatus status;
    };
    // The start and target are brought onto the mesh if they are near it: a target 1.7 m up still
    // counts, one 10 m up does not. Without the bridge's area the target at x = 10 cannot be
    // reached, which gives a partial path and not an invalid one.
    const Case cases[] = {
        {"round the wall", {0, 0, -3}, {0, 0, 3}, NavMesh::AllAreas, NavMeshPathStatus::PathComplete},
        {"over the bridge", {0, 0, -3}, {10, 0, 3}, NavMesh::AllAreas, NavMeshPathStatus::PathComplete},
        {"bridge left out", {0, 0, -3}, {10, 0, 3}, ~kBridge, NavMeshPathStatus::PathPartial},
        {"target from above", {0, 0, -3}, {0, 1.7f, 3}, NavMesh::AllAreas, NavMeshPathStatus::PathComplete},
        {"target beyond the mesh", {0, 0, -3}, {0, 0, 20}, NavMesh::AllAreas, NavMeshPathStatus::PathInvalid},
        {"target high above", {0, 0, -3}, {0, 10, -3}, NavMesh::AllAreas, NavMeshPathStatus::PathInvalid},
        {"start off the mesh", {30, 0, 0}, {0, 0, 3}, NavMesh::AllAreas, NavMeshPathStatus::PathInvalid},
        {"start not a number", {kNaN, 0, 0}, {0, 0, 3}, NavMesh::AllAreas, NavMeshPathStatus::PathInvalid},
        {"no area", {0, 0, -3}, {0, 0, 3}, 0, NavMeshPathStatus::PathInvalid},
    };
    // One path serves all cases, so the invalid ones that follow a found path also show that its
    // old corners are gone.
    NavMeshPath path;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool found = NavMesh::CalculatePath(c.from, c.to, c.mask, path);
        EXPECT_EQ(path.status(), c.status);
        EXPECT_EQ(found, c.status != NavMeshPathStatus::PathInvalid);
        const auto corners = path.corners();
        if (c.status == NavMeshPathStatus::PathInvalid) {
            EXPECT_TRUE(corners.empty());
            // An invalid path has no corners, and the calls to front and back below need some.
            continue;
        }
        ASSERT_GE(corners.size(), 2u);
        EXPECT_TRUE(VecNear(corners.front(), c.from, 0.05f));
        for (std::size_t i = 0; i < corners.size(); ++i) {
            EXPECT_TRUE(IsFinite(corners[i]));
            // The tolerance has to take in the height of the mesh, which lies one cell of 0.05 m
            // above the floor.
            EXPECT_NEAR(corners[i].y, 0.0f, 0.06f) << "corner " << i << " lies on the floor";
            if (i > 0) {
                // Looks at whole legs, because two corners can both be clear of the wall while the
                // line between them runs through it.
                EXPECT_FALSE(CrossesWall(corners[i - 1], corners[i])) << "leg " << i;
            }
        }
        if (c.status == NavMeshPathStatus::PathComplete) {
            // The end is compared at height 0 and not at the target's own, since the path ends on
            // the mesh below a raised target.
            EXPECT_TRUE(VecNear(corners.back(), {c.to.x, 0.0f, c.to.z}, 0.05f));
        } else {
            // As near to the island as the floor without the bridge comes: its east border.
            EXPECT_NEAR(corners.back().x, 5.0f, kCell);
            // The target is at z = 3, so the path must follow the border towards it and not stop
            // where it first meets the east side.
            EXPECT_GT(corners.back().z, 2.0f);
        }
    }
}

// The wall lies between start and end and its free end is at x = -3, so the path has to go round
// on the west side.
TEST_F(NavMeshTest, PathRoundTheWallTurnsAtItsFreeEndKeepingTheAgentsRadiusOff) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -3}, {0, 0, 3}, NavMesh::AllAreas, path));
    const auto corners = path.corners();
    ASSERT_GE(corners.size(), 4u) << "at least two turns between start and end";
    // Leaves out the first and last corners, which are the start and the end and not turns.
    for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
        // Flat distance from the corner to the wall's footprint (x -3 to 5, z -0.25 to 0.25).
        const float dx = std::max(-3.0f - corners[i].x, 0.0f);
        // Each part is 0 where the corner is level with the footprint. A corner at x = -3.3 and z
        // = 0.65 has parts of 0.3 and 0.4, which makes 0.5. The east side needs no term, as the
        // next check demands x below -3.
        const float dz = std::max(std::abs(corners[i].z) - 0.25f, 0.0f);
        EXPECT_LT(corners[i].x, -3.0f) << "corner " << i;
        EXPECT_NEAR(std::hypot(dx, dz), 0.5f, kCell) << "corner " << i;
    }
}

TEST_F(NavMeshTest, SamplePositionFindsTheNearestPointWithinTheRadius) {
    struct Case {
        const char* name;
        glm::vec3 from;
        float radius;
        int mask;
        bool hit;
        glm::vec3 position;
        int areaMask;
    };
    // The radius limits the distance in space: from 0.5 m up the floor is out of reach at 0.4.
    // With the bridge left out, the floor's border at x = 5 is 1.5 m from x = 6.5, beyond the
    // radius of 1. An infinite radius is valid and finds the mesh's corner from far away.
    const Case cases[] = {
        {"above the floor", {1, 0.5f, 1}, 1.0f, NavMesh::AllAreas, true, {1, 0, 1}, 1},
        {"above the floor, short radius", {1, 0.5f, 1}, 0.4f, NavMesh::AllAreas, false, {}, 0},
        {"beyond the border", {0, 0, -6}, 2.0f, NavMesh::AllAreas, true, {0, 0, -4.4f}, 1},
        {"on the bridge", {6.5f, 0.5f, 3}, 1.0f, NavMesh::AllAreas, true, {6.5f, 0, 3}, kBridge},
        {"on the bridge, bridge left out", {6.5f, 0.5f, 3}, 1.0f, ~kBridge, false, {}, 0},
        {"far off, no limit", {100, 0, 100}, kInf, NavMesh::AllAreas, true, {11.4f, 0, 4.4f}, 1},
        {"not a number", {kNaN, 0, 0}, 1.0f, NavMesh::AllAreas, false, {}, 0},
        {"negative radius", {1, 0, 1}, -1.0f, NavMesh::AllAreas, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.from, hit, c.radius, c.mask), c.hit);
        EXPECT_EQ(hit.hit, c.hit);
        if (!c.hit) {
            // A miss still writes the hit: infinite distance and an empty mask, so nothing of an
            // earlier result can be mistaken for an answer.
            EXPECT_EQ(hit.distance, kInf);
            EXPECT_EQ(hit.mask, 0);
            continue;
        }
        EXPECT_TRUE(VecNear(hit.position, c.position, kCell));
        // Compared with the position actually found, not the expected one, so the two outputs must
        // agree closely even where the position is a cell off.
        EXPECT_NEAR(hit.distance, glm::length(hit.position - c.from), 1e-3f);
        EXPECT_EQ(hit.mask, c.areaMask);
        // Sampling gives no edge, so the normal stays zero.
        EXPECT_EQ(hit.normal, glm::vec3(0.0f));
    }
}

TEST_F(NavMeshTest, FindClosestEdgeGivesTheDistanceAndTheInwardNormal) {
    struct Case {
        const char* name;
        glm::vec3 from;
        bool hit;
        glm::vec3 position;
        float distance;
        glm::vec3 normal;
        int areaMask;
    };
    // The wall's face at z = -0.25 reaches into the cell that begins at -0.3, and five cells of
    // radius put the border at -0.8. A point off the mesh is first brought onto it and measured
    // from there: z = -4.8 is 0.4 m from the border, yet its distance is 0. The normal points into
    // the mesh, also for a point on the border itself.
    const Case cases[] = {
        {"near the south border", {0, 0, -4}, true, {0, 0, -4.4f}, 0.4f, {0, 0, 1}, 1},
        {"south of the wall", {2, 0, -1.2f}, true, {2, 0, -0.8f}, 0.4f, {0, 0, -1}, 1},
        {"on the bridge", {6.5f, 0, 3.2f}, true, {6.5f, 0, 3.4f}, 0.2f, {0, 0, -1}, kBridge},
        {"just off the mesh", {0, 0, -4.8f}, true, {0, 0, -4.4f}, 0.0f, {0, 0, 1}, 1},
        {"standing on the border", {0, 0, -4.4f}, true, {0, 0, -4.4f}, 0.0f, {0, 0, 1}, 1},
        {"far off the mesh", {0, 0, -20}, false, {}, 0.0f, {}, 0},
        {"not a number", {0, kNaN, 0}, false, {}, 0.0f, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::FindClosestEdge(c.from, hit, NavMesh::AllAreas), c.hit);
        EXPECT_EQ(hit.hit, c.hit);
        if (!c.hit) {
            EXPECT_EQ(hit.normal, glm::vec3(0.0f));
            continue;
        }
        EXPECT_TRUE(VecNear(hit.position, c.position, kCell));
        EXPECT_NEAR(hit.distance, c.distance, kCell);
        // Held tighter than the position, because rounding to cells moves a straight border
        // without turning it.
        EXPECT_TRUE(VecNear(hit.normal, c.normal, 1e-3f))
            << hit.normal.x << ", " << hit.normal.y << ", " << hit.normal.z;
        EXPECT_EQ(hit.mask, c.areaMask);
    }
}

TEST_F(NavMeshTest, QueriesAllocateNothingOnceWarm) {
    NavMeshPath path;
    NavMeshHit hit;
    // The path and the hit live outside the lambda, so every round reuses the same storage, for a
    // complete path and a partial one.
    const auto queryAll = [&] {
        NavMesh::CalculatePath({0, 0, -3}, {10, 0, 3}, NavMesh::AllAreas, path);
        NavMesh::CalculatePath({0, 0, -3}, {10, 0, 3}, ~kBridge, path);
        NavMesh::SamplePosition({1, 0.5f, 1}, hit, 10.0f, NavMesh::AllAreas);
        NavMesh::FindClosestEdge({2, 0, -1.2f}, hit, NavMesh::AllAreas);
    };
    // The first round may allocate. The counter is made after it, so it sees the ten repeats and
    // not the warm-up.
    queryAll();
    Testing::AllocationCounter counter;
    for (int i = 0; i < 10; ++i) queryAll();
    EXPECT_EQ(counter.Allocations(), 0u);
}

TEST_F(NavMeshTest, ASceneTakesItsMeshAwayWhenItUnloads) {
    Write("Game/Scenes/Empty.smeltry", "{\"objects\": []}");
    // Loaded without a mode, the empty scene replaces the yard and its mesh goes with it.
    ASSERT_TRUE(SceneManager::LoadScene("Game/Scenes/Empty").IsValid());
    EXPECT_EQ(NavMesh::NavMeshDataCount(), 0);
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({1, 0, 1}, hit, 1.0f, NavMesh::AllAreas));
    EXPECT_TRUE(log.Errors().empty()) << "a scene without a source has no mesh, and that is no fault";

    ASSERT_TRUE(SceneManager::LoadScene("Game/Scenes/Yard").IsValid());
    // Loaded additively the same scene replaces nothing, so the count stays at 1 and the yard
    // still answers queries.
    ASSERT_TRUE(SceneManager::LoadScene("Game/Scenes/Empty", LoadSceneMode::Additive).IsValid());
    EXPECT_EQ(NavMesh::NavMeshDataCount(), 1) << "an added scene leaves the yard's mesh alone";
    EXPECT_TRUE(NavMesh::SamplePosition({1, 0, 1}, hit, 1.0f, NavMesh::AllAreas));
}

}  // namespace
}  // namespace Smeltry
