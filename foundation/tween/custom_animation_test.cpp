/*
 * Checks that the callback tween delivers its values in order, together with its target, and that
 * a missing callback is refused under its parameter's name. Values are collected in a local vector
 * while the fixture steps the frames.
 */
#include "foundation/tween/custom_animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/exceptions.h"
#include "foundation/tween/function_call_animation.h"
#include "foundation/tween/tween_test_support.h"

namespace VORN::Tween {
namespace {

using CustomAnimationTest = Testing::TweenFixture;

TEST_F(CustomAnimationTest, HandsTheEasedValueAndItsTargetToTheCallback) {
    std::vector<std::string> seen;
    CustomAnimation<std::string> tween(
        "bar",
        [&seen](std::string target, float v) { seen.push_back(target + std::to_string(v).substr(0, 4)); },
        2.0f, 4.0f, 0.25f);
    EXPECT_EQ(tween.CurrentValue(), 2.0f);
    // Play itself delivers the start value, so two frames over 0.25 s give three entries: 2, then
    // 3 half way, then 4.
    tween.Play();
    RunFrames(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"bar2.00", "bar3.00", "bar4.00"}));

    tween.SetFrom(10.0f);
    tween.SetTo(0.0f);
    tween.SetTarget("baz");
    tween.Play();
    // No frame has run since the replay, so this entry comes from Play and proves that the new
    // start and target are both used. The text 10.000000 is cut to four characters.
    EXPECT_EQ(seen.back(), "baz10.0");
}

TEST_F(CustomAnimationTest, MissingCallbacksAreRefusedByName) {
    struct Case {
        const char* parameter;
        std::function<void()> build;
    };
    const Case cases[] = {
        {"customUpdate", [] { CustomAnimation<> t(nullptr); }},
        {"customUpdate", [] { CustomAnimation<int> t(1, nullptr); }},
        {"action", [] { FunctionCallAnimation t(nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameter);
        try {
            c.build();
            ADD_FAILURE() << "no exception";
        } catch (const Smeltry::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), c.parameter);
        }
    }
}

}  // namespace
}  // namespace VORN::Tween
