/*
 * Checks how sequences and parallels start, finish, abort, pause, repeat and fast-forward their
 * children, and what happens when a child's target or the collection itself is destroyed. A test
 * builds a collection, plays it with callbacks that append names to `calls`, steps the engine by
 * whole frames and compares the list, so both the order and the number of callbacks count. The
 * frame counts fit frames of 0.125 s, which makes 0.25 s two frames and 0.5 s four. The last two
 * tests count heap allocations during a play instead.
 */
#include "foundation/tween/animation_collection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/trellin.h"
#include "engine/testing/allocation_counter.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/function_call_animation.h"
#include "foundation/tween/paralleled_animation.h"
#include "foundation/tween/sequenced_animation.h"
#include "foundation/tween/tween_test_support.h"
#include "foundation/tween/wait_animation.h"

namespace VORN::Tween {
namespace {

using namespace AnimationCollectionExtensions;
using Testing::ProbeAnimation;

// Shared by the sequence and the parallel tests through two aliases, which give each group its own
// suite name.
class AnimationCollectionTest : public Testing::TweenFixture {
  protected:
    // Gives every probe a target of its own, so a test can make one child invalid by destroying
    // that object and leave its siblings alone.
    std::shared_ptr<ProbeAnimation> Probe(float duration) {
        targets.push_back(Smeltry::Trellin::Create("Target"));
        return std::make_shared<ProbeAnimation>(targets.back(), duration);
    }
    // In order of the `Probe` calls, which need not be the order of the children in the
    // collection. Destroying an object does not take its entry out.
    std::vector<Smeltry::Trellin*> targets;
};

using SequencedAnimationTest = AnimationCollectionTest;
using ParalleledAnimationTest = AnimationCollectionTest;

TEST_F(SequencedAnimationTest, PlaysChildrenOneAfterAnother) {
    SequencedAnimation sequence;
    // From the inside out: wait, call A, wait, call B. A is due on frame 4 and B on frame 8, and
    // "done" shares B's frame because a call takes no time.
    Invoke(Wait(Invoke(Wait(sequence, 0.5f), Record("A")), 0.5f), Record("B"));
    sequence.Play(Record("done"));
    RunFrames(3);
    EXPECT_TRUE(calls.empty());
    RunFrames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"A"});
    RunFrames(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "done"}));
    EXPECT_FALSE(sequence.IsPlaying());
}

// At the game's own rate: a 2 s wait then a 1 s fade reads its end at 3 s, on the frame it is due.
TEST_F(SequencedAnimationTest, EachChildStartsOnTheFrameThePreviousEnds) {
    Smeltry::ApplicationSettings settings = MakeSettings();
    // 2 s is 144 frames at this rate and the 1 s tween adds 72, so the end is due on frame 216
    // (144 + 71 + 1). 1/72 has no exact float value, so rounding that builds up over the frames
    // must not push either end onto a neighbouring frame.
    settings.frameDelta = 1.0f / 72.0f;
    Smeltry::Application::Shutdown();
    Smeltry::Application::Initialize(settings);
    SequencedAnimation sequence;
    // Starts outside the tween's range, so reading 0 later proves that the callback ran.
    float alpha = -1.0f;
    Custom(
        Wait(sequence, 2.0f), [&alpha](float value) { alpha = value; }, 0.0f, 1.0f, 1.0f);
    sequence.Play(Record("done"));
    RunFrames(144);
    EXPECT_EQ(alpha, 0.0f) << "the fade starts as the wait ends";
    RunFrames(71);
    EXPECT_TRUE(calls.empty());
    RunFrames(1);
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_EQ(calls, std::vector<std::string>{"done"});
}

TEST_F(SequencedAnimationTest, InstantChildrenCompleteInsidePlay) {
    SequencedAnimation sequence;
    Invoke(Invoke(sequence, Record("A")), Record("B"));
    sequence.Play(Record("done"));
    // No frame has run yet: the whole chain has to finish before `Play` returns.
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "done"}));
}

TEST_F(SequencedAnimationTest, ChildWhoseTargetIsGoneIsDroppedAndTheNextPlays) {
    SequencedAnimation sequence;
    auto first = Probe(0.25f);
    auto second = Probe(0.25f);
    auto third = Probe(0.25f);
    sequence.Add({first, second, third});
    sequence.Play(Record("done"), Record("abort"));
    // The first child is running and the second has not had its turn, so the sequence finds the
    // loss only after it has started.
    Smeltry::Object::DestroyImmediate(targets[1]);
    // Two children of two frames each: the dropped one costs no frame of its own.
    RunFrames(4);
    EXPECT_EQ(calls, std::vector<std::string>{"done"});
    EXPECT_TRUE(log.Contains("Removed an invalid animation from the Sequenced Queue!"));
    // The child leaves the collection itself, not just this run.
    EXPECT_EQ(sequence.Animations().size(), 2u);
    EXPECT_EQ(third->LastProgress(), 1.0f);
}

TEST_F(SequencedAnimationTest, ChildDestroyedWhileRunningIsDroppedAndTheSequenceGoesOn) {
    SequencedAnimation sequence;
    auto first = Probe(0.5f);
    auto second = Probe(0.25f);
    sequence.Add({first, second});
    sequence.Play(Record("done"), Record("abort"));
    RunFrames(1);
    // One frame into the first child's four. The second needs two, so the four frames below leave
    // room for the loss to be noticed. Losing one child is no abort while another can still play.
    Smeltry::Object::DestroyImmediate(targets[0]);
    RunFrames(4);
    EXPECT_EQ(calls, std::vector<std::string>{"done"});
    EXPECT_EQ(sequence.Animations().size(), 1u);
}

TEST_F(SequencedAnimationTest, AllChildrenInvalidAbortsOnceAndNeverCompletes) {
    SequencedAnimation sequence;
    sequence.Add({Probe(0.25f), Probe(0.25f)});
    for (auto* t : targets) Smeltry::Object::DestroyImmediate(t);
    // Four frames are as long as both children together, enough to show a second abort or a late
    // completion.
    sequence.Play(Record("done"), Record("abort"));
    RunFrames(4);
    EXPECT_EQ(calls, std::vector<std::string>{"abort"});
    EXPECT_TRUE(log.Contains("Aborting Sequenced Animation -- all animations are invalid!"));
}

TEST_F(SequencedAnimationTest, EmptyCollectionRefusesToPlay) {
    SequencedAnimation sequence;
    sequence.Play(Record("done"), Record("abort"));
    // Neither callback runs, unlike a collection whose children are all invalid, which calls
    // abort. The refusal shows only in the log.
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(sequence.IsPlaying());
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Invalid Animation Collection -- It's Empty!"});
}

TEST_F(SequencedAnimationTest, FastForwardHalfwayForwardsEveryRemainingChildAndCompletesOnce) {
    SequencedAnimation sequence;
    auto first = Probe(0.5f);
    auto second = Probe(0.5f);
    auto third = Probe(0.5f);
    sequence.Add({first, second, third});
    sequence.Play(Record("done"));
    // Four frames finish the first child and the fifth is the second's, so the third has not
    // started when the forward comes.
    RunFrames(5);  // into the second child
    sequence.FastForward();
    EXPECT_EQ(calls, std::vector<std::string>{"done"});
    EXPECT_EQ(second->LastProgress(), 1.0f);
    EXPECT_EQ(third->LastProgress(), 1.0f);
    EXPECT_FALSE(sequence.IsPlaying());
    EXPECT_FALSE(third->IsPlaying());
    // As long as the second and third would have taken at normal pace, so a child still being
    // ticked would show up as another "done".
    RunFrames(8);
    EXPECT_EQ(calls, std::vector<std::string>{"done"});
}

// As for a single tween: the loop ends first, so the forwarded run is the last and nothing restarts.
TEST_F(SequencedAnimationTest, FastForwardOfALoopingSequenceEndsTheLoop) {
    SequencedAnimation sequence;
    auto first = Probe(0.5f);
    auto second = Probe(0.5f);
    sequence.Add({first, second});
    // -1 repeats without end, so "all" can come only from the loop being cut short.
    sequence.Play(-1, Record("repeat"), Record("all"), Record("abort"));
    RunFrames(2);
    sequence.FastForward();
    EXPECT_EQ(calls, (std::vector<std::string>{"repeat", "all"}));
    EXPECT_FALSE(sequence.IsPlaying());
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_FALSE(second->IsPlaying());
}

// A sequence of instant steps repeated without end runs one period per frame, and one destroyed
// while it waits for that frame is forgotten by the clock.
TEST_F(SequencedAnimationTest, EndlessRepeatOfInstantStepsRunsOncePerFrame) {
    auto sequence = std::make_unique<SequencedAnimation>();
    Invoke(*sequence, Record("step"));
    sequence->Play(-1);
    // The first period runs inside `Play`. The next has to wait for a frame, since restarting at
    // once would never let `Play` return.
    EXPECT_EQ(calls.size(), 1u);
    RunFrames(3);
    // One call from `Play` and one for each of the three frames.
    EXPECT_EQ(calls.size(), 4u);
    // Destroyed between two periods, when no child is running and only the pending restart could
    // still call into it.
    sequence.reset();
    RunFrames(2);
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(SequencedAnimationTest, AbortCallsItsOwnCallbackBeforeAnyChildIsAborted) {
    SequencedAnimation sequence;
    auto child = Probe(1.0f);
    sequence.Add(child);
    // The callback looks at the child at the moment it is called, so the recorded text shows which
    // came first.
    sequence.Play(Record("done"),
                  [&] { calls.push_back(child->IsPlaying() ? "abort, child running" : "abort"); });
    RunFrames(1);
    sequence.Abort();
    EXPECT_EQ(calls, std::vector<std::string>{"abort, child running"});
    EXPECT_FALSE(child->IsPlaying());
}

TEST_F(SequencedAnimationTest, ChildrenTakeTheDriverAndTimeChangesOfTheCollection) {
    SequencedAnimation sequence;
    // Set before any child is added, so each takes this driver as it is appended, including the
    // waits in the nested sequence.
    sequence.SetAnimationDriver(ScaledAnimationDriver::Instance());
    Sequence(sequence, [](AnimationCollection& inner) { Wait(Wait(inner, 1.0f), 1.0f); });
    Wait(sequence, 1.0f);
    sequence.ScaleTime(0.25f);  // every child gets the full duration: 3 × 0.25 s
    // With game time standing still, a child left on the unscaled driver would go on and could
    // finish within the eight frames.
    SetTimeScale(0.0f);
    sequence.Play(Record("done"));
    RunFrames(8);
    EXPECT_TRUE(calls.empty());
    SetTimeScale(1.0f);
    // 0.75 s is six frames: five must not be enough and the sixth must be.
    RunFrames(5);
    EXPECT_TRUE(calls.empty());
    RunFrames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"done"});
}

TEST_F(SequencedAnimationTest, PauseAndResumeReachTheRunningChild) {
    SequencedAnimation sequence;
    auto child = Probe(0.5f);
    sequence.Add(child);
    sequence.Play(Record("done"));
    // Paused before any frame has run, so the child still needs all four of its frames after
    // `Resume`. The eight in between are twice its length.
    sequence.Pause();
    EXPECT_TRUE(child->IsPaused());
    RunFrames(8);
    EXPECT_TRUE(calls.empty());
    sequence.Resume();
    RunFrames(4);
    EXPECT_EQ(calls, std::vector<std::string>{"done"});
}

TEST_F(SequencedAnimationTest, DestroyedCollectionIsNotCalledBackByAChildThatOutlivesIt) {
    // Held here as well as by the sequence, so it is still alive when the sequence goes at the end
    // of the inner scope.
    auto child = Probe(0.25f);
    {
        SequencedAnimation sequence;
        sequence.Add(child);
        sequence.Play(Record("done"));
    }
    RunFrames(4);  // the child's completion must not reach the freed sequence
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child->IsPlaying());
}

// A child in two sequences, played by one and then the other, outlives neither's callbacks: the
// second goes first, then the first with the child's last owner.
TEST_F(SequencedAnimationTest, AChildSharedByTwoSequencesOutlivesBothSafely) {
    auto first = std::make_unique<SequencedAnimation>();
    auto second = std::make_unique<SequencedAnimation>();
    {
        // Local to this scope, so afterwards the two sequences are its only owners.
        auto child = Probe(0.25f);
        first->Add(child);
        second->Add(child);
    }
    first->Play(Record("first"));
    // Plays the child again while the first sequence's run is still going, so the child now
    // reports to the second.
    second->Play(Record("second"));
    second.reset();
    // One frame more than the child's two, so a completion that still reached either sequence
    // would be recorded by now.
    RunFrames(3);
    EXPECT_TRUE(calls.empty()) << "the child's callbacks went with the second sequence";
    // Frees the child too, as the first sequence is the last to hold it.
    first.reset();
    RunFrames(1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ParalleledAnimationTest, CompletesWhenItsLongestChildDoes) {
    ParalleledAnimation parallel;
    // The three start together, so the call, though added last, is recorded inside `Play`. The end
    // comes with the 0.5 s wait on frame 4.
    Invoke(Wait(Wait(parallel, 0.25f), 0.5f), Record("call"));
    parallel.Play(Record("done"));
    EXPECT_EQ(calls, std::vector<std::string>{"call"});
    RunFrames(3);
    EXPECT_EQ(calls, std::vector<std::string>{"call"});
    RunFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"call", "done"}));
}

TEST_F(ParalleledAnimationTest, InstantChildrenCompleteInsidePlayOnce) {
    ParalleledAnimation parallel;
    Invoke(Invoke(parallel, Record("A")), Record("B"));
    parallel.Play(Record("done"));
    // B comes before A because a parallel starts its children from the last to the first. "done"
    // must wait for both, even though each finishes while the others are still being started.
    EXPECT_EQ(calls, (std::vector<std::string>{"B", "A", "done"}));
}

// A dropped child must not leave the parallel waiting for it forever.
TEST_F(ParalleledAnimationTest, CompletesWhenTheChildItWaitsForIsDropped) {
    struct Case {
        const char* name;
        bool destroyBeforePlay;
    };
    for (const Case c : {Case{"invalid at play", true}, Case{"destroyed while running", false}}) {
        SCOPED_TRACE(c.name);
        calls.clear();
        targets.clear();
        ParalleledAnimation parallel;
        auto shortChild = Probe(0.25f);
        auto longChild = Probe(1.0f);
        // The long child goes in first but was probed second, so `targets[1]` is its target.
        parallel.Add({longChild, shortChild});
        Invoke(parallel, Record("call"));
        if (c.destroyBeforePlay) Smeltry::Object::DestroyImmediate(targets[1]);
        parallel.Play(Record("done"), Record("abort"));
        // The short child ends on frame 2, while the long one would need eight. From then on only
        // the long child could hold the parallel open.
        RunFrames(3);
        if (!c.destroyBeforePlay) Smeltry::Object::DestroyImmediate(targets[1]);
        // One frame is enough for the parallel to notice the loss and complete.
        RunFrames(1);
        EXPECT_EQ(calls, (std::vector<std::string>{"call", "done"}));
        EXPECT_TRUE(log.Contains("Removed an invalid animation from the Paralleled Queue!"));
        EXPECT_FALSE(parallel.IsPlaying());
    }
}

TEST_F(ParalleledAnimationTest, AllChildrenInvalidAborts) {
    ParalleledAnimation parallel;
    parallel.Add({Probe(0.25f), Probe(0.25f)});
    for (auto* t : targets) Smeltry::Object::DestroyImmediate(t);
    parallel.Play(Record("done"), Record("abort"));
    // The abort comes from `Play` itself, before any frame.
    EXPECT_EQ(calls, std::vector<std::string>{"abort"});
    EXPECT_TRUE(log.Contains("Aborting Parallelled Animation -- all animations are invalid!"));
}

TEST_F(ParalleledAnimationTest, FastForwardForwardsEveryRunningChild) {
    ParalleledAnimation parallel;
    // 16 frames long, so it is far from its end when the forward comes.
    auto longFirst = Probe(2.0f);
    auto shortLast = Probe(0.25f);
    parallel.Add({longFirst, shortLast});
    parallel.Play(Record("done"));
    RunFrames(2);  // the last child is done; the first, before it in the list, still runs
    parallel.FastForward();
    EXPECT_EQ(longFirst->LastProgress(), 1.0f);
    EXPECT_FALSE(longFirst->IsPlaying());
    EXPECT_EQ(calls, std::vector<std::string>{"done"});
}

TEST_F(ParalleledAnimationTest, FastForwardOfANeverPlayedCollectionPutsEveryChildAtItsEnd) {
    ParalleledAnimation parallel;
    auto a = Probe(1.0f);
    auto b = Probe(2.0f);
    parallel.Add({a, b});
    // Nothing has been played, so no child is running: forwarding must reach idle children too.
    parallel.FastForward();
    EXPECT_EQ(a->LastProgress(), 1.0f);
    EXPECT_EQ(b->LastProgress(), 1.0f);
}

TEST_F(ParalleledAnimationTest, RepeatsAsAWhole) {
    ParalleledAnimation parallel;
    Wait(Wait(parallel, 0.25f), 0.5f);
    // The callbacks belong to the group, so two children still give a single "repeat" and a single
    // "all".
    parallel.Play(1, Record("repeat"), Record("all"));
    RunFrames(8);
    EXPECT_EQ(calls, (std::vector<std::string>{"repeat", "all"}));
}

// A tween that only writes where it is, so the count below is the collection's own.
class StillAnimation final : public TimedAnimation {
  public:
    StillAnimation(Smeltry::Trellin* target, float duration) : TimedAnimation(target, duration, {}) {}
    // -1 until the first `Refresh`, so a tween that never ran cannot pass for one at its start.
    float progress = -1.0f;

  protected:
    void Refresh(float value) override { progress = value; }
};

// The pickups, the health bars and the way-on markers replay the tweens they built at the start:
// a replay of a collection, to its end, allocates nothing.
TEST_F(AnimationCollectionTest, AReplayToTheEndAllocatesNothing) {
    struct Case {
        const char* name;
        std::shared_ptr<AnimationCollection> collection;
        // Frames for one whole run plus one to spare: two children of two frames each make 4 + 1
        // in a sequence and 2 + 1 side by side.
        int frames;
    };
    const Case cases[] = {
        {"sequence", std::make_shared<SequencedAnimation>(), 5},
        {"parallel", std::make_shared<ParalleledAnimation>(), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Smeltry::Trellin* target = Smeltry::Trellin::Create("Target");
        auto first = std::make_shared<StillAnimation>(target, 0.25f);
        auto second = std::make_shared<StillAnimation>(target, 0.25f);
        c.collection->Add({first, second});
        int completed = 0;
        // Capturing one plain pointer keeps the callback small enough to be stored without a heap
        // block of its own.
        int* const count = &completed;
        c.collection->Play([count] { ++*count; });
        RunFrames(c.frames);
        // The first run may allocate. It must have ended, or the next `Play` would not be a replay
        // from the end.
        ASSERT_EQ(completed, 1);

        // Counts from here, after the setup and the first run.
        Smeltry::Testing::AllocationCounter counter;
        c.collection->Play([count] { ++*count; });
        RunFrames(c.frames);
        EXPECT_EQ(counter.Allocations(), 0u);
        EXPECT_EQ(completed, 2);
        EXPECT_FLOAT_EQ(second->progress, 1.0f);
    }
}

// A collection built once and first played in the middle of play (a pickup's feedback, a health
// bar's first hit) takes the list of children to call back from a tween gone, and one built
// again for each play reuses the last one's: neither first play allocates for it.
TEST_F(AnimationCollectionTest, AFirstPlayAfterAnotherCollectionWentAllocatesNothing) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below capture nothing and must return exactly
        // this type, which is why they convert the derived pointer themselves.
        std::shared_ptr<AnimationCollection> (*make)();
        int frames;
    };
    const Case cases[] = {
        {"sequence",
         [] { return std::shared_ptr<AnimationCollection>(std::make_shared<SequencedAnimation>()); }, 5},
        {"parallel",
         [] { return std::shared_ptr<AnimationCollection>(std::make_shared<ParalleledAnimation>()); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Smeltry::Trellin* target = Smeltry::Trellin::Create("Target");
        const auto build = [&] {
            std::shared_ptr<AnimationCollection> collection = c.make();
            collection->Add({std::make_shared<StillAnimation>(target, 0.25f),
                             std::make_shared<StillAnimation>(target, 0.25f)});
            return collection;
        };
        // Played once and then destroyed, so that it leaves its list for the next collection to
        // take.
        std::shared_ptr<AnimationCollection> gone = build();
        gone->Play();
        RunFrames(c.frames);
        gone.reset();
        RunFrames(1);

        // Built before the counter exists, because making the collection and its tweens does
        // allocate. Only the play is measured.
        std::shared_ptr<AnimationCollection> collection = build();
        int completed = 0;
        int* const count = &completed;
        Smeltry::Testing::AllocationCounter counter;
        collection->Play([count] { ++*count; });
        RunFrames(c.frames);
        EXPECT_EQ(counter.Allocations(), 0u);
        EXPECT_EQ(completed, 1);
    }
}

}  // namespace
}  // namespace VORN::Tween
