#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/math/quaternion.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"

namespace Smeltry {
namespace {

using RectTransformTest = Testing::EngineFixture;

// The corners go bottom left, top left, top right, bottom right, around the pivot, and follow the
// parent's and the object's own position, rotation and scale.
TEST_F(RectTransformTest, WorldCornersFollowPivotAndPose) {
    Trellin* parent = Trellin::Create("Parent");
    parent->GetTransform()->SetLocalPosition({0.0f, 0.0f, 5.0f});
    parent->GetTransform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    Trellin* child = Trellin::Create("Panel", parent->GetTransform());
    child->GetTransform()->SetLocalPosition({1.0f, 0.0f, 0.0f});
    child->GetTransform()->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, 90.0f));
    auto* rect = child->AddComponent<RectTransform>();
    rect->SetSizeDelta({4.0f, 2.0f});
    rect->SetPivot({0.0f, 0.5f});

    EXPECT_FLOAT_EQ(rect->rect().xMin(), 0.0f);
    EXPECT_FLOAT_EQ(rect->rect().yMin(), -1.0f);
    // Turned a quarter anticlockwise: local +X is world +Y, local +Y is world -X; all doubled.
    const glm::vec3 expected[4] = {
        {4.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 5.0f}, {0.0f, 8.0f, 5.0f}, {4.0f, 8.0f, 5.0f}};
    const auto corners = rect->GetWorldCorners();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(glm::distance(corners[i], expected[i]), 0.0f, 1e-5f);
    }
    EXPECT_NEAR(glm::distance(glm::vec3(rect->WorldToLocalPoint({2.0f, 4.0f, 7.0f}), 0.0f),
                              glm::vec3(2.0f, 0.0f, 0.0f)),
                0.0f, 1e-5f);

    // A rectangle squashed flat has no plane to hit.
    child->GetTransform()->SetLocalScale({1.0f, 0.0f, 1.0f});
    glm::vec2 local;
    float distance = 0.0f;
    EXPECT_FALSE(rect->RaycastPlane({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, local, distance));
}

}  // namespace
}  // namespace Smeltry
