/*
 * Checks both angle foldings from one table, then the per-component form and the parity test on
 * both signs.
 */
#include "foundation/utils/math_utils.h"

#include <gtest/gtest.h>

#include "engine/testing/math_assertions.h"

namespace VORN::Utils {
namespace {

TEST(MathUtilsTest, NormalisesAngles) {
    struct Case {
        float degrees, to360, to180;
    };
    // 725 loses two turns and leaves 5. For −190 the floor is −1, so a turn is added, giving 170.
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f},       {540.0f, 180.0f, 180.0f}, {-190.0f, 170.0f, 170.0f},
        {-30.0f, 330.0f, -30.0f}, {180.0f, 180.0f, 180.0f}, {-180.0f, 180.0f, 180.0f},
        {360.0f, 0.0f, 0.0f},     {725.0f, 5.0f, 5.0f},     {190.0f, 190.0f, -170.0f},
        {-1e-6f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(MathUtils::NormalizeAngle360(c.degrees), c.to360, 1e-4f) << c.degrees;
        EXPECT_NEAR(MathUtils::NormalizeAngle180(c.degrees), c.to180, 1e-4f) << c.degrees;
        // Pins the open upper end exactly, which a tolerance cannot do.
        EXPECT_LT(MathUtils::NormalizeAngle360(c.degrees), 360.0f) << c.degrees;
    }
    EXPECT_TRUE(Smeltry::Testing::VecNear(MathUtils::NormalizeAngle180(glm::vec3{540.0f, -190.0f, 350.0f}),
                                          {180.0f, 170.0f, -10.0f}, 1e-4f));
}

TEST(MathUtilsTest, IsEvenHoldsForNegativeNumbers) {
    EXPECT_TRUE(MathUtils::IsEven(0));
    EXPECT_TRUE(MathUtils::IsEven(-4));
    // In C++ −3 % 2 is −1, so a parity check comparing the remainder with 1 would miss this case.
    EXPECT_FALSE(MathUtils::IsEven(-3));
    EXPECT_FALSE(MathUtils::IsEven(7));
}

}  // namespace
}  // namespace VORN::Utils
