/*
 * Checks how the avoidance service bends a walker's direction: the push of obstacles by distance
 * and facing, the obstacles that give no push, and the push away from the border of the navigation
 * mesh. TestAvoider supplies the settings, the fixture supplies the service, and
 * CalculateObstacleAvoidance rewrites the movement vector handed to it. The tests walk along +x
 * while the expected push runs along z, so PushOf can read the weight back from the result even
 * though it has been normalised.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "combat/enemies/dynamic_avoidance_service.h"
#include "combat/enemies/i_avoider.h"
#include "combat/enemies/locomotion_test_support.h"
#include "combat/enemies/obstacle.h"
#include "engine/math/quaternion.h"

namespace Grimhollow::Gameplay::Enemies {
namespace {

// An avoider with the navigator's settings, standing at the origin and facing +z.
class TestAvoider final : public IAvoider {
  public:
    explicit TestAvoider(Smeltry::Transform* transform) : transform(transform) {}
    float AvoidanceDistance() const override { return 3.0f; }
    float AvoidanceAngle() const override { return 90.0f; }
    float AvoidanceStrength() const override { return strength; }
    float AvoidancePower() const override { return 0.1f; }
    float Persistence() const override { return 1.0f; }
    Smeltry::Transform* Transform() const override { return transform; }
    Enemies::Obstacle* Obstacle() const override { return own; }

    Smeltry::Transform* transform;
    Enemies::Obstacle* own = nullptr;
    // Multiplies the push together with the obstacle's repulsion: 1.5 here and 2 there give a
    // weight of 3 at the surface.
    float strength = 1.0f;
};

class DynamicAvoidanceServiceTest : public Testing::LocomotionFixture {
  protected:
    // Registers with the service directly, so an obstacle counts without waiting for the scene's
    // injection.
    Obstacle* MakeObstacle(const glm::vec3& position, float radius, float repulsion = 1.0f) {
        auto* obstacle = Smeltry::Trellin::Create("Obstacle")->AddComponent<Obstacle>();
        obstacle->GetTransform()->SetPosition(position);
        obstacle->radius = radius;
        obstacle->repulsionStrength = repulsion;
        avoidance->RegisterObstacle(obstacle);
        return obstacle;
    }

    // Walking sideways (+x) with one obstacle straight ahead pushes back along -z by the weight:
    // the result is normalised (1, 0, -w).
    static float PushOf(const glm::vec3& result) { return result.x != 0.0f ? -result.z / result.x : 0.0f; }

    void SetUp() override {
        // The base goes first: it creates the service and the scene that the tests rely on.
        LocomotionFixture::SetUp();
        self = Smeltry::Trellin::Create("Avoider")->GetTransform();
    }

    Smeltry::Transform* self = nullptr;
};

// The expected weight is (1 - ratio^power) * repulsion * strength. A gap of 0.3 m gives 0.09 / 9 =
// 0.01, and 1 - 0.01^0.1 is about 0.37; at the surface the ratio is 0, which leaves 1 * 2 * 1.5 =
// 3.
TEST_F(DynamicAvoidanceServiceTest, AnObstacleAheadPushesByTheSquaredRatioRaisedToThePower) {
    struct Case {
        const char* what;
        float gap;  // from the avoider to the obstacle's sphere, straight ahead
        float radius;
        float repulsion;
        float strength;
        float weight;
    };
    // The reach is 3 m, so the squared ratio is gap² / 9.
    const Case cases[] = {
        {"ratio 0.5", std::sqrt(4.5f), 1.0f, 1.0f, 1.0f, 1.0f - std::pow(0.5f, 0.1f)},
        {"ratio 0.01", 0.3f, 1.0f, 1.0f, 1.0f, 1.0f - std::pow(0.01f, 0.1f)},
        {"at the surface", 0.0f, 1.0f, 2.0f, 1.5f, 3.0f},
        {"beyond the reach", 3.01f, 0.5f, 1.0f, 1.0f, 0.0f},
    };
    // Ties the formula in the table to rounded numbers, so a slip in the table itself is noticed
    // too.
    EXPECT_NEAR(cases[0].weight, 0.07f, 0.005f);
    EXPECT_NEAR(cases[1].weight, 0.37f, 0.005f);
    for (const Case& c : cases) {
        // The gap is measured to the sphere's surface, so the centre lies one radius further: a
        // gap of 0.3 with radius 1 puts it at z = 1.3.
        Obstacle* obstacle = MakeObstacle({0.0f, 0.0f, c.gap + c.radius}, c.radius, c.repulsion);
        TestAvoider avoider(self);
        avoider.strength = c.strength;
        glm::vec3 movement(1.0f, 0.0f, 0.0f);
        avoidance->CalculateObstacleAvoidance(movement, avoider, false, Smeltry::NavMesh::AllAreas);
        EXPECT_NEAR(PushOf(movement), c.weight, 1e-3f) << c.what;
        EXPECT_NEAR(glm::length(movement), 1.0f, 1e-5f) << c.what;
        // Without this the obstacles of earlier cases would add their push to the next one.
        avoidance->UnregisterObstacle(obstacle);
        Smeltry::Object::Destroy(obstacle->GetTrellin());
    }
}

TEST_F(DynamicAvoidanceServiceTest, ObstaclesBehindOwnDisabledOrUnderfootNeverPush) {
    TestAvoider avoider(self);
    // Its surface is 0.1 m away, well within the 3 m reach, so the facing alone must rule it out.
    Obstacle* behind = MakeObstacle({0.0f, 0.0f, -0.6f}, 0.5f);
    MakeObstacle({1.2f, 0.0f, 0.0f}, 0.5f);  // exactly abeam: 90 degrees is not below 90
    Obstacle* disabled = MakeObstacle({0.0f, 0.0f, 1.0f}, 0.5f);
    disabled->SetEnabled(false);
    // The avoider stands inside this sphere, 0.2 m from its centre, so it would be pushed hard if
    // its own obstacle counted.
    avoider.own = MakeObstacle({0.0f, 0.0f, 0.2f}, 0.5f);
    // Mend: one on the avoider's own position has no direction to push along (it made NaN).
    MakeObstacle({0.0f, 0.0f, 0.0f}, 0.5f);
    glm::vec3 movement(1.0f, 0.0f, 0.0f);
    avoidance->CalculateObstacleAvoidance(movement, avoider, false, Smeltry::NavMesh::AllAreas);
    EXPECT_EQ(movement, glm::vec3(1.0f, 0.0f, 0.0f));

    // A zero vector has no length to divide by, so normalising it must not yield NaN.
    glm::vec3 still(0.0f);
    avoidance->CalculateObstacleAvoidance(still, avoider, false, Smeltry::NavMesh::AllAreas);
    EXPECT_EQ(still, glm::vec3(0.0f)) << "no movement and no push stays zero";

    const std::size_t count = avoidance->Obstacles().size();
    avoidance->RegisterObstacle(behind);
    EXPECT_EQ(avoidance->Obstacles().size(), count) << "registered once";
}

TEST_F(DynamicAvoidanceServiceTest, ANearBorderAheadWithinOneMetrePushesBackOntoTheMesh) {
    MakeFloor(-5.0f, -5.0f, 5.0f, 5.0f);
    struct Case {
        float z;
        float yaw;  // degrees: 0 faces +z, towards the border
        bool pushed;
    };
    const Case cases[] = {{4.0f, 0.0f, true}, {4.0f, 180.0f, false}, {2.5f, 0.0f, false}};
    for (const Case& c : cases) {
        self->SetPosition({0.0f, 0.0f, c.z});
        self->SetRotation(Smeltry::Quaternion::AngleAxis(c.yaw, {0.0f, 1.0f, 0.0f}));
        Smeltry::NavMeshHit edge;
        ASSERT_TRUE(Smeltry::NavMesh::FindClosestEdge(self->Position(), edge, Smeltry::NavMesh::AllAreas));
        TestAvoider avoider(self);
        glm::vec3 movement(1.0f, 0.0f, 0.0f);
        avoidance->CalculateObstacleAvoidance(movement, avoider, true, Smeltry::NavMesh::AllAreas);
        // Here the distance itself is raised to the power, over a reach of one metre, unlike the
        // squared ratio over 3 m used for obstacles.
        const float expected = c.pushed ? 1.0f - std::pow(edge.distance, 0.1f) : 0.0f;
        EXPECT_NEAR(PushOf(movement), expected, 1e-3f) << c.z << " " << c.yaw;
        if (c.pushed) {
            EXPECT_LT(edge.distance, 1.0f);
        } else if (c.yaw == 0.0f) {
            EXPECT_GT(edge.distance, 1.0f) << "beyond the plain metre, though within the look-ahead";
            EXPECT_LT(edge.distance, 3.0f);
        }
    }
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Enemies
