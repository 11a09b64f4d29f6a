#include "foundation/tween/function_call_animation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/trellin.h"
#include "engine/ui/image.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/sequenced_animation.h"
#include "foundation/tween/tween_test_support.h"

namespace VORN::Tween {
namespace {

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
