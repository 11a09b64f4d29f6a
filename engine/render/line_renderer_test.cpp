/*
 * Checks that resizing a line keeps its remaining points and that indices outside the current
 * count are refused for both reading and writing.
 */
#include "engine/render/line_renderer.h"

#include <gtest/gtest.h>

#include "engine/object/exceptions.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"

namespace Smeltry {
namespace {

class LineRendererTest : public Testing::EngineFixture {};

TEST_F(LineRendererTest, PointsGrowAtTheOriginShrinkFromTheEndAndRefuseOutOfRangeIndices) {
    auto* line = Trellin::Create("Pointer")->AddComponent<LineRenderer>();
    // A new line already has two points.
    ASSERT_EQ(line->positionCount(), 2);
    line->SetPosition(1, {1.0f, 2.0f, 3.0f});
    line->SetPositionCount(3);
    EXPECT_EQ(line->GetPosition(1), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(line->GetPosition(2), glm::vec3(0.0f));
    line->SetPositionCount(1);
    EXPECT_EQ(line->positionCount(), 1);
    // With one point left, -1 is just below the valid range and 1 just above it, though 1 was
    // valid before the shrink.
    for (const int index : {-1, 1}) {
        try {
            line->SetPosition(index, glm::vec3(0.0f));
            // Reached only if nothing was thrown. The catch is written out so that the parameter
            // name can be checked.
            FAIL() << index;
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "index");
        }
        EXPECT_THROW((void)line->GetPosition(index), ArgumentOutOfRangeException) << index;
    }
}

}  // namespace
}  // namespace Smeltry
