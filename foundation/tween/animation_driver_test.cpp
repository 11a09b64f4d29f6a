#include "foundation/tween/animation_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/runtime/trellin.h"
#include "engine/ui/image.h"
#include "foundation/tween/color_shader_property_animation.h"
#include "foundation/tween/custom_animation.h"
#include "foundation/tween/move_animation.h"
#include "foundation/tween/sequenced_animation.h"
#include "foundation/tween/tween_test_support.h"
#include "foundation/tween/ui_fade_animation.h"

// Counts every allocation made through the global operator new while counting is switched on.
// Replacing the operators affects the whole test program, but they count only inside the one
// test below.
namespace {
bool countingAllocations = false;
long allocationCount = 0;

void* CountedAllocate(std::size_t size) {
    if (countingAllocations) ++allocationCount;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return CountedAllocate(size);
}
void* operator new[](std::size_t size) {
    return CountedAllocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return CountedAllocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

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

    // The counter must see allocations at all, or a zero below proves nothing.
    allocationCount = 0;
    countingAllocations = true;
    delete new int(0);
    countingAllocations = false;
    ASSERT_EQ(allocationCount, 1);

    allocationCount = 0;
    countingAllocations = true;
    RunFrames(10);
    countingAllocations = false;

    EXPECT_EQ(allocationCount, 0);
    EXPECT_FLOAT_EQ(moved.front()->LocalPosition().x, Easings::Ease::Cubic::InOut(12 * 0.125f / 100.0f));
    EXPECT_GT(customSum, 0.0f);
    EXPECT_EQ(UnscaledAnimationDriver::Instance()->Count() + ScaledAnimationDriver::Instance()->Count(),
              1000u);
}

}  // namespace
}  // namespace VORN::Tween
