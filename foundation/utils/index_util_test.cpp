/*
 * Checks both index steps against tables of start, max, wrap flag and expected result. Each row
 * works on a fresh copy of its start value, because the functions modify their argument. The
 * returned value and the modified variable are checked separately.
 */
#include "foundation/utils/index_util.h"

#include <gtest/gtest.h>

#include "engine/object/exceptions.h"

namespace Tarsk::Utils {
namespace {

struct StepCase {
    int value, max;
    bool wrapAround;
    int expected;
};

TEST(IndexUtilTest, IncrementUpdatesInPlaceAndReturnsTheIndex) {
    // A start of 2 in a list of 3 wraps to (2 + 1) % 3 = 0; a single entry wraps onto itself.
    const StepCase cases[] = {
        {0, 3, true, 1},
        {2, 3, true, 0},
        {0, 1, true, 0},
        // Without wrap-around the index may reach max itself, one past the end, and stops there.
        {2, 3, false, 3},
        {3, 3, false, 3},
        {7, 3, false, 7},
    };
    for (const StepCase& c : cases) {
        int value = c.value;
        EXPECT_EQ(IndexUtil::Increment(value, c.max, c.wrapAround), c.expected) << c.value << "/" << c.max;
        EXPECT_EQ(value, c.expected) << c.value << "/" << c.max;
    }
}

TEST(IndexUtilTest, DecrementWrapsFromTheFirstToTheLastIndex) {
    // Negative starts take the same branch as 0: with wrap-around, −4 becomes 3 − 1 = 2.
    const StepCase cases[] = {
        {2, 3, true, 1},  {0, 3, true, 2},  {0, 1, true, 0},
        {-4, 3, true, 2}, {0, 3, false, 0}, {-1, 3, false, -1},
    };
    for (const StepCase& c : cases) {
        int value = c.value;
        EXPECT_EQ(IndexUtil::Decrement(value, c.max, c.wrapAround), c.expected) << c.value << "/" << c.max;
        EXPECT_EQ(value, c.expected) << c.value << "/" << c.max;
    }
}

TEST(IndexUtilTest, WrappingOverAnEmptyListThrowsInsteadOfDividingByZero) {
    int value = 0;
    EXPECT_THROW(IndexUtil::Increment(value, 0, true), Smeltry::ArgumentOutOfRangeException);
    EXPECT_EQ(value, 0);
}

}  // namespace
}  // namespace Tarsk::Utils
