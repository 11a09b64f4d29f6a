/*
 * Checks RoundTrip against a table of exact texts, covering special values, signs and both edges
 * of plain notation.
 */
#include "engine/object/formatting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Smeltry::Formatting {
namespace {

TEST(FormattingTest, RoundTripUsesTheShortestDigitsAndSwitchesToExponentsAtTheEdges) {
    struct Case {
        float value;
        const char* text;
    };
    // 0.0001 has scale -3, the last plain one; 0.00001 has -4. 123456789 yields eight digits with
    // scale 9, so one zero is padded on, while 1e9 has scale 10 and switches.
    const Case cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {10.0f, "10"},
        {-1.25f, "-1.25"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.33333334"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {123456789.0f, "123456790"},
        {1e9f, "1E+09"},
        {1e10f, "1E+10"},
        {-0.001f, "-0.001"},
        {3.4028235e38f, "3.4028235E+38"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::nanf(""), "NaN"},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundTrip(c.value), c.text) << c.text;
}

}  // namespace
}  // namespace Smeltry::Formatting
