#include "core/ui/scale_on_hover_behaviour.h"

#include <gtest/gtest.h>

#include "engine/object/time.h"
#include "engine/scene/trellin.h"
#include "engine/testing/ui_rig.h"
#include "engine/ui/rect_transform.h"
#include "foundation/tween/tween_test_support.h"

namespace Grimhollow::Core::UI {
namespace {

// Frames of 1/8 s: a 0.15 s tween is part-way after its first frame of running and done after its
// second.
class ScaleOnHoverBehaviourTest : public VORN::Tween::Testing::TweenFixture {
  protected:
    void SetUp() override {
        TweenFixture::SetUp();
        rig = std::make_unique<Smeltry::Testing::UiRig>();
        Smeltry::Canvas* canvas = rig->MakeCanvas("Menu", 5.0f);
        Smeltry::Image* image = Smeltry::Testing::UiRig::MakeImage("Button", canvas->GetTransform());
        element = image->GetTrellin()->GetTransform();
        image->GetTrellin()->SetActive(false);
        behaviour = image->GetTrellin()->AddComponent<ScaleOnHoverBehaviour>();
        behaviour->targetRectTransform = image->GetTrellin()->GetComponent<Smeltry::RectTransform>();
        image->GetTrellin()->SetActive(true);
    }
    void TearDown() override {
        rig.reset();
        TweenFixture::TearDown();
    }

    void PointAt() { rig->AimAt({0.0f, 0.0f, 5.0f}); }
    void PointAway() { rig->AimAt({0.0f, 10.0f, 5.0f}); }
    float Scale() const { return element->LocalScale().x; }

    std::unique_ptr<Smeltry::Testing::UiRig> rig;
    Smeltry::Transform* element = nullptr;
    ScaleOnHoverBehaviour* behaviour = nullptr;
};

// Menus are used while the game is paused, so the tweens run on real time.
TEST_F(ScaleOnHoverBehaviourTest, GrowsWhilePointedAtAndShrinksBackOnRealTime) {
    Smeltry::Time::SetTimeScale(0.0f);
    PointAt();
    RunFrames(1);  // the pointer enters
    RunFrames(1);
    EXPECT_GT(Scale(), 1.0f);
    EXPECT_LT(Scale(), 1.2f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(Scale(), 1.2f);
    EXPECT_FLOAT_EQ(element->LocalScale().y, 1.2f);
    EXPECT_FLOAT_EQ(element->LocalScale().z, 1.2f);
    RunFrames(2);
    EXPECT_FLOAT_EQ(Scale(), 1.2f) << "it stays grown while pointed at";

    PointAway();
    RunFrames(1);
    EXPECT_LT(Scale(), 1.2f);
    EXPECT_GT(Scale(), 1.0f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "0.15 s have passed";
}

// A grow cut short stops where it was, and the shrink starts from there rather than from 1.2.
TEST_F(ScaleOnHoverBehaviourTest, LeavingMidGrowShrinksFromTheCurrentScale) {
    PointAt();
    RunFrames(2);
    const float partWay = Scale();
    ASSERT_GT(partWay, 1.0f);
    ASSERT_LT(partWay, 1.2f);
    PointAway();
    RunFrames(1);
    EXPECT_LE(Scale(), partWay) << "the grow was aborted";
    RunFrames(2);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(ScaleOnHoverBehaviourTest, DestroyingTheBehaviourStopsItsTween) {
    PointAt();
    RunFrames(2);
    const float partWay = Scale();
    Smeltry::Object::DestroyImmediate(behaviour);
    RunFrames(3);
    EXPECT_FLOAT_EQ(Scale(), partWay);
}

}  // namespace
}  // namespace Grimhollow::Core::UI
