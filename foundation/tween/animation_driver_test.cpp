/*
 * Fills both animation drivers with 1000 running tweens of four kinds and checks that ticking them
 * makes no heap allocations. All tweens start together and run for two frames before the
 * allocation counter is created, so start-up work stays out of the measured window. The checks
 * after it confirm that the tweens really advanced and that the drivers still hold all of them.
 */
#include "foundation/tween/animation_driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/trellin.h"
#include "engine/testing/allocation_counter.h"
#include "engine/ui/image.h"
#include "foundation/tween/color_shader_property_animation.h"
#include "foundation/tween/custom_animation.h"
#include "foundation/tween/move_animation.h"
#include "foundation/tween/sequenced_animation.h"
#include "foundation/tween/tween_test_support.h"
#include "foundation/tween/ui_fade_animation.h"

namespace VORN::Tween {
namespace {

using BaseAnimationDriverTest = Testing::TweenFixture;

TEST_F(BaseAnimationDriverTest, TickingAThousandRunningTweensAllocatesNothing) {
    constexpr int kEachKind = 250;
    std::vector<std::shared_ptr<AbstractAnimation>> tweens;
    std::vector<Smeltry::Transform*> moved;
    float customSum = 0.0f;
    for (int i = 0; i < kEachKind; ++i) {
        auto* object = Smeltry::Trellin::Create("Tweened");
        moved.push_back(object->GetTransform());
        // At 100 s each, the tweens are far from finished after the 1.5 s the test runs, so none
        // leaves its driver early.
        tweens.push_back(std::make_shared<MoveAnimation>(
            object->GetTransform(), glm::vec3(0.0f), glm::vec3(1.0f), 100.0f, Easings::Ease::Cubic::InOut));
        tweens.push_back(
            std::make_shared<UIFadeAnimation>(object->AddComponent<Smeltry::Image>(), 1.0f, 0.0f, 100.0f));
        tweens.push_back(std::make_shared<ColorShaderPropertyAnimation>(
            object->AddComponent<Smeltry::Renderer>(), Smeltry::Color::white(), Smeltry::Color::red(),
            100.0f));
        // Every other custom tween runs inside a sequence on game time.
        auto custom = std::make_shared<CustomAnimation<>>([&customSum](float v) { customSum += v; }, 0.0f,
                                                          1.0f, 100.0f, Easings::Ease::Sine::Out);
        if (i % 2 == 0) {
            auto sequence = std::make_shared<SequencedAnimation>();
            sequence->SetAnimationDriver(ScaledAnimationDriver::Instance());
            sequence->Add(custom);
            tweens.push_back(sequence);
        } else {
            tweens.push_back(custom);
        }
    }
    for (const auto& tween : tweens) tween->Play([] {}, [] {});
    RunFrames(2);

    Smeltry::Testing::AllocationCounter counter;
    RunFrames(10);
    EXPECT_EQ(counter.Allocations(), 0u);
    // Two warm-up frames plus ten measured ones make 12 frames of 0.125 s, so 1.5 s of the 100 s
    // have passed.
    EXPECT_FLOAT_EQ(moved.front()->LocalPosition().x, Easings::Ease::Cubic::InOut(12 * 0.125f / 100.0f));
    EXPECT_GT(customSum, 0.0f);
    // 250 of each of four kinds; a sequence counts once and the custom tween inside it adds
    // nothing.
    EXPECT_EQ(UnscaledAnimationDriver::Instance()->Count() + ScaledAnimationDriver::Instance()->Count(),
              1000u);
}

}  // namespace
}  // namespace VORN::Tween
