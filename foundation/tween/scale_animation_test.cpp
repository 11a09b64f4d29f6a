/*
 * Checks when a scale tween reads its target's scale. A one-axis tween takes the other two axes
 * when it is built, while a scale-to tween takes its start when it is played. Each test changes
 * the scale after building the tween, so a read at the wrong moment shows in the result.
 */
#include "foundation/tween/scale_animation.h"

#include <gtest/gtest.h>

#include "engine/scene/trellin.h"
#include "foundation/tween/transform_animation_extensions.h"
#include "foundation/tween/tween_test_support.h"

namespace VORN::Tween {
namespace {

namespace T = TransformAnimationExtensions;

using ScaleAnimationTest = Testing::TweenFixture;

TEST_F(ScaleAnimationTest, OneAxisKeepsTheOtherTwoAsTheyWereWhenBuilt) {
    Smeltry::Transform* t = Smeltry::Trellin::Create("Scaled")->GetTransform();
    t->SetLocalScale({1.0f, 2.0f, 3.0f});
    auto x = T::ScaleX(t, 1.0f, 5.0f, 1.0f);
    t->SetLocalScale({9.0f, 9.0f, 9.0f});
    // The tween is never played: forwarding alone must write the end value 5 on x, with y and z
    // from the build and not the later 9.
    x->FastForward();
    EXPECT_EQ(t->LocalScale(), glm::vec3(5.0f, 2.0f, 3.0f));
}

TEST_F(ScaleAnimationTest, ScaleToStartsFromTheScaleAtPlay) {
    Smeltry::Transform* t = Smeltry::Trellin::Create("Scaled")->GetTransform();
    auto grow = T::ScaleTo(t, 3.0f, 1.0f);
    t->SetLocalScale(glm::vec3(1.0f));
    grow->Play();
    // Four frames of 1/8 s are half of the 1 s duration, so the scale is midway between 1 and 3.
    RunFrames(4);
    EXPECT_EQ(t->LocalScale(), glm::vec3(2.0f));
}

}  // namespace
}  // namespace VORN::Tween
