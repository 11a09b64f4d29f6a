/*
 * Checks both rotation modes through the extension builders. The first test samples a full turn on
 * the way, since its start and end look alike; the second looks only at end values.
 */
#include "foundation/tween/rotate_animation.h"

#include <gtest/gtest.h>

#include "engine/math/quaternion.h"
#include "engine/scene/trellin.h"
#include "foundation/tween/transform_animation_extensions.h"
#include "foundation/tween/tween_test_support.h"

namespace VORN::Tween {
namespace {

namespace T = TransformAnimationExtensions;

using RotateAnimationTest = Testing::TweenFixture;

// Euler angles are interpolated as numbers: 0 to 360 is a full turn, not a standstill.
TEST_F(RotateAnimationTest, EulerAnglesTurnTheLongWayWithoutWrapping) {
    Smeltry::Transform* t = Smeltry::Trellin::Create("Turner")->GetTransform();
    auto turn = T::RotateLocal(t, glm::vec3(0.0f), glm::vec3(0.0f, 360.0f, 0.0f), 1.0f);
    turn->Play();
    struct Step {
        int frames;
        glm::vec3 forward;
    };
    // Frame counts are relative to the previous row. Two frames are 0.25 s, a quarter turn, so the
    // forward axis points to +x at 90 degrees, -z at 180 and -x at 270.
    const Step steps[] = {{2, {1.0f, 0.0f, 0.0f}}, {2, {0.0f, 0.0f, -1.0f}}, {2, {-1.0f, 0.0f, 0.0f}}};
    for (const auto& s : steps) {
        RunFrames(s.frames);
        const glm::vec3 forward = t->LocalRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        EXPECT_NEAR(forward.x, s.forward.x, 1e-5f);
        EXPECT_NEAR(forward.z, s.forward.z, 1e-5f);
    }
}

TEST_F(RotateAnimationTest, QuaternionModeBlendsAndRotateRelativeAddsToTheAnglesAtStart) {
    Smeltry::Transform* t = Smeltry::Trellin::Create("Turner")->GetTransform();
    const glm::quat to = Smeltry::Quaternion::Euler(0.0f, 90.0f, 0.0f);
    T::RotateLocal(t, Smeltry::Quaternion::identity(), to, 1.0f)->FastForward();
    // Measures the angle between the rotations instead of comparing components, because a
    // quaternion and its negation are the same rotation.
    EXPECT_NEAR(Smeltry::Quaternion::Angle(t->LocalRotation(), to), 0.0f, 1e-3f);
    T::RotateRelative(t, {0.0f, 45.0f, 0.0f}, 1.0f)->FastForward();
    // The relative turn starts from the 90 degrees left by the blend above: 90 + 45 = 135. The
    // order of the two tweens therefore matters.
    EXPECT_NEAR(Smeltry::Quaternion::EulerAngles(t->LocalRotation()).y, 135.0f, 1e-3f);
}

}  // namespace
}  // namespace VORN::Tween
