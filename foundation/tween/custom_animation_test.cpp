#include "foundation/tween/custom_animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/exceptions.h"
#include "engine/runtime/trellin.h"
#include "engine/ui/image.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/function_call_animation.h"
#include "foundation/tween/sequenced_animation.h"
#include "foundation/tween/tween_test_support.h"

namespace VORN::Tween {
namespace {

using CustomAnimationTest = Testing::TweenFixture;

TEST_F(CustomAnimationTest, HandsTheEasedValueAndItsTargetToTheCallback) {
    std::vector<std::string> seen;
    CustomAnimation<std::string> tween(
        "bar", [&seen](std::string target, float v) { seen.push_back(target + std::to_string(v).substr(0, 4)); },
        2.0f, 4.0f, 0.25f);
    EXPECT_EQ(tween.CurrentValue(), 2.0f);
    tween.Play();
    RunFrames(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"bar2.00", "bar3.00", "bar4.00"}));

    tween.SetFrom(10.0f);
    tween.SetTo(0.0f);
    tween.SetTarget("baz");
    tween.Play();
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

using FunctionCallAnimationTest = Testing::TweenFixture;

TEST_F(FunctionCallAnimationTest, StepThatAbortsItselfDoesNotComplete) {
    std::shared_ptr<FunctionCallAnimation> step;
    step = std::make_shared<FunctionCallAnimation>([&step] { step->Abort(); });
    step->Play(Record("done"), Record("abort"));
    EXPECT_EQ(calls, std::vector<std::string>{"abort"});
    step.reset();
}

TEST_F(FunctionCallAnimationTest, ActivateAndEnableStepsSetTheirTargetsAndSkipDestroyedOnes) {
    auto* door = Smeltry::Trellin::Create("Door");
    auto* gone = Smeltry::Trellin::Create("Gone");
    auto* image = door->AddComponent<Smeltry::Image>();
    SequencedAnimation sequence;
    AnimationCollectionExtensions::Enable(sequence, image, false);
    AnimationCollectionExtensions::Activate(sequence, door, false);
    AnimationCollectionExtensions::Activate(sequence, gone, false);
    Smeltry::Object::DestroyImmediate(gone);
    sequence.Play(Record("done"));
    EXPECT_FALSE(door->ActiveSelf());
    EXPECT_FALSE(image->Enabled());
    EXPECT_EQ(calls, std::vector<std::string>{"done"});
}

}  // namespace
}  // namespace VORN::Tween
