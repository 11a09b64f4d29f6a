/*
 * Checks how an instant step behaves when its action interferes with it: aborting it, meeting a
 * destroyed target, or playing it again from inside. The shared fixture records callback names in
 * calls, so a test can compare which callbacks ran and in what order. The last test counts
 * allocations around a replay.
 */
#include "foundation/tween/function_call_animation.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/trellin.h"
#include "engine/testing/allocation_counter.h"
#include "engine/ui/image.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/sequenced_animation.h"
#include "foundation/tween/tween_test_support.h"

namespace VORN::Tween {
namespace {

using FunctionCallAnimationTest = Testing::TweenFixture;

TEST_F(FunctionCallAnimationTest, StepThatAbortsItselfDoesNotComplete) {
    std::shared_ptr<FunctionCallAnimation> step;
    // The lambda captures the pointer variable by reference, since the step does not exist yet
    // when the lambda is made. It also means the step holds no share of itself, so no ownership
    // cycle arises.
    step = std::make_shared<FunctionCallAnimation>([&step] { step->Abort(); });
    step->Play(Record("done"), Record("abort"));
    // After Abort the step is no longer playing, so Play skips its completion notice and "done" is
    // never recorded.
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
    // Destroyed after its step was added but before the sequence plays, so the step meets a dead
    // target at run time. The sequence must still reach "done".
    Smeltry::Object::DestroyImmediate(gone);
    sequence.Play(Record("done"));
    EXPECT_FALSE(door->ActiveSelf());
    EXPECT_FALSE(image->Enabled());
    EXPECT_EQ(calls, std::vector<std::string>{"done"});
}

// An action too large for a callback's own storage, as a step that calls into a few objects is: a
// replay runs it where it is, never a copy of it.
TEST_F(FunctionCallAnimationTest, PlayingAgainAllocatesNothing) {
    struct Case {
        const char* name;
        int replaysFromInside;
    };
    for (const Case& c : {Case{"plain", 0}, Case{"replayed from inside its action", 1}}) {
        SCOPED_TRACE(c.name);
        int runs = 0;
        int replaysLeft = 0;
        // Only the first element is used; the other five pointers just make the capture large.
        std::array<int*, 6> large{};
        large[0] = &runs;
        FunctionCallAnimation* self = nullptr;
        FunctionCallAnimation step([large, &replaysLeft, &self] {
            ++*large[0];
            if (replaysLeft > 0) {
                // Counted down before the nested Play, because that call enters this same lambda
                // again and would otherwise recurse without end.
                --replaysLeft;
                self->Play();
            }
        });
        self = &step;
        // A first play outside the counted region, with no nested replay, so that one-off setup
        // cannot affect the count.
        step.Play();
        replaysLeft = c.replaysFromInside;
        const Smeltry::Testing::AllocationCounter counter;
        step.Play();
        EXPECT_EQ(counter.Allocations(), 0u);
        // One warm-up run, one measured run and any nested run: 2 + 0 = 2 for the plain case, 2 +
        // 1 = 3 for the nested one.
        EXPECT_EQ(runs, 2 + c.replaysFromInside);
        EXPECT_FALSE(step.IsPlaying());
    }
}

}  // namespace
}  // namespace VORN::Tween
