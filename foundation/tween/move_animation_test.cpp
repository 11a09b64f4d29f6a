/*
 * Checks which position a move writes: local, world or anchored. The fixture builds a child under
 * a shifted parent, so that local and world results differ and a mix-up shows. Frame-driven tests
 * rely on the fixture's step of an eighth of a second.
 */
#include "foundation/tween/move_animation.h"

#include <gtest/gtest.h>

#include "engine/scene/trellin.h"
#include "engine/ui/rect_transform.h"
#include "foundation/tween/rect_transform_animation_extensions.h"
#include "foundation/tween/transform_animation_extensions.h"
#include "foundation/tween/tween_test_support.h"

namespace VORN::Tween {
namespace {

namespace T = TransformAnimationExtensions;

class MoveAnimationTest : public Testing::TweenFixture {
  protected:
    void SetUp() override {
        TweenFixture::SetUp();
        parent = Smeltry::Trellin::Create("Parent");
        // With the parent at x = 10, a child's world x is its local x plus 10.
        parent->GetTransform()->SetLocalPosition({10.0f, 0.0f, 0.0f});
        child = Smeltry::Trellin::Create("Child", parent->GetTransform());
    }
    Smeltry::Trellin* parent = nullptr;
    Smeltry::Trellin* child = nullptr;
};

TEST_F(MoveAnimationTest, MovesTheLocalOrWorldPositionAsBuilt) {
    Smeltry::Transform* t = child->GetTransform();
    // Fast-forwarding a tween that was never played applies its end value at once, so no frames
    // are needed.
    T::MoveLocal(t, {0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, 1.0f)->FastForward();
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 4.0f);
    T::Move(t, {0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, 1.0f)->FastForward();
    EXPECT_FLOAT_EQ(t->Position().x, 4.0f);
    // World x 4 under a parent at x 10 is local x 4 - 10 = -6.
    EXPECT_FLOAT_EQ(t->LocalPosition().x, -6.0f);
}

TEST_F(MoveAnimationTest, MoveRelativeAddsTheOffsetToTheLocalPositionAtStart) {
    Smeltry::Transform* t = child->GetTransform();
    auto step = T::MoveRelative(t, {0.0f, 1.0f, 0.0f}, 0.25f);
    // The same step is played twice. Each play reads the current y as its start, giving 0 + 1 = 1
    // and then 1 + 1 = 2; a start read at build time would give 1 both times.
    for (float expected : {1.0f, 2.0f}) {
        step->Play();
        RunFrames(2);
        EXPECT_FLOAT_EQ(t->LocalPosition().y, expected);
    }
}

TEST_F(MoveAnimationTest, MovesTheAnchoredPositionOfARectangle) {
    auto* rect = child->AddComponent<Smeltry::RectTransform>();
    auto move =
        RectTransformAnimationExtensions::MoveAnchor(rect, {0.0f, 0.0f, 0.0f}, {8.0f, 4.0f, 2.0f}, 1.0f);
    move->Play();
    // Four frames of 0.125 s are half of the one-second move, so x is 8 / 2 = 4 and y is 4 / 2 =
    // 2.
    RunFrames(4);
    EXPECT_FLOAT_EQ(rect->anchoredPosition3D().x, 4.0f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(child->GetTransform()->LocalPosition().x, 0.0f);  // the transform is left alone
    // Destroying the object takes its rectangle along, which must make the tween invalid.
    Smeltry::Object::DestroyImmediate(child);
    EXPECT_FALSE(move->IsValid());
}

}  // namespace
}  // namespace VORN::Tween
