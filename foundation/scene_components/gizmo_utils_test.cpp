/*
 * Checks arrow drawing by installing a drawer that records lines instead of showing them. The
 * fixture installs it before each test and resets the shared drawer and colour afterwards, so
 * tests do not affect one another.
 */
#include "foundation/scene_components/gizmo_utils.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/testing/math_assertions.h"

namespace Grimhollow::Utils {
namespace {

using Smeltry::Testing::VecNear;

// Holds copies, because the drawer receives references and the head lines' end points are
// temporaries.
struct Line {
    glm::vec3 from;
    glm::vec3 to;
    Smeltry::Color colour;
};

class GizmoUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The lambda captures this fixture, so it must not stay installed once the fixture is
        // gone; TearDown replaces it with an empty drawer.
        GizmoUtils::SetLineDrawer(
            [this](const glm::vec3& from, const glm::vec3& to, const Smeltry::Color& colour) {
                lines.push_back({from, to, colour});
            });
    }
    void TearDown() override {
        GizmoUtils::SetLineDrawer(nullptr);
        // White is the colour the shared state starts with.
        GizmoUtils::SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    }
    std::vector<Line> lines;
};

TEST_F(GizmoUtilsTest, DrawsTheShaftAndTwoHeadLinesTurnedBackFromItsEnd) {
    struct Case {
        glm::vec3 position;
        glm::vec3 direction;
        float length;
        float angle;
        glm::vec3 rightEnd;
        glm::vec3 leftEnd;
    };
    // Along +z a head line turns back by 180 ± angle about y: (±sin angle, 0, -cos angle) × length.
    const Case cases[] = {
        {{0, 0, 0},
         {0, 0, 2},
         0.25f,
         20.0f,
         {-0.0855050f, 0, 2.0f - 0.2349232f},
         {0.0855050f, 0, 2.0f - 0.2349232f}},
        {{1, 0, 0}, {0, 0, 1}, 1.0f, 90.0f, {0, 0, 1}, {2, 0, 1}},
        // Along +x: the look rotation turns the head a quarter about y.
        {{0, 1, 0}, {3, 0, 0}, 0.5f, 30.0f, {3.0f - 0.4330127f, 1, 0.25f}, {3.0f - 0.4330127f, 1, -0.25f}},
    };
    for (const Case& c : cases) {
        // The cases share one recording, so without this the second would see six lines.
        lines.clear();
        GizmoUtils::DrawArrow(c.position, c.direction, c.length, c.angle);
        ASSERT_EQ(lines.size(), 3u);
        const glm::vec3 end = c.position + c.direction;
        EXPECT_TRUE(VecNear(lines[0].from, c.position));
        EXPECT_TRUE(VecNear(lines[0].to, end));
        EXPECT_TRUE(VecNear(lines[1].from, end));
        // In the second case the right turn is 270 degrees, which sends forward to (-1, 0, 0):
        // from the end (1, 0, 1) the line reaches (0, 0, 1).
        EXPECT_TRUE(VecNear(lines[1].to, c.rightEnd, 1e-5f));
        EXPECT_TRUE(VecNear(lines[2].from, end));
        EXPECT_TRUE(VecNear(lines[2].to, c.leftEnd, 1e-5f));
    }
}

TEST_F(GizmoUtilsTest, TheColouredFormSetsTheDrawingColourFirst) {
    // Differs from the white set by default, so a colour that was not applied would show.
    const Smeltry::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    GizmoUtils::DrawArrow({0, 0, 0}, {0, 0, 1}, red);
    ASSERT_EQ(lines.size(), 3u);
    for (const Line& line : lines) EXPECT_EQ(line.colour, red);
    EXPECT_EQ(GizmoUtils::CurrentColor(), red) << "the colour stays for later lines";
}

}  // namespace
}  // namespace Grimhollow::Utils
