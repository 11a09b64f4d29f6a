/*
 * Exercises the tween that builds its inner tween at start, mostly through MoveTo on a scene
 * object. The tests cover when start values are read, which play gets the callbacks, and what
 * fast-forwarding, time changes, destroyed targets and failing creation functions do. Frames last
 * 0.125 s, and Record appends its label to calls, so the order and number of callbacks can be
 * compared directly.
 */
#include "foundation/tween/delegate_animation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object/exceptions.h"
#include "engine/scene/trellin.h"
#include "engine/ui/image.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/sequenced_animation.h"
#include "foundation/tween/transform_animation_extensions.h"
#include "foundation/tween/tween_test_support.h"
#include "foundation/tween/ui_component_animation_extensions.h"

namespace VORN::Tween {
namespace {

using TransformAnimationExtensions::MoveTo;

// Gives each test a fresh object and its transform. Both pointers are set in SetUp, after the base
// fixture's own setup, and a test that destroys the object must not use them afterwards.
class DelegateAnimationTest : public Testing::TweenFixture {
  protected:
    void SetUp() override {
        TweenFixture::SetUp();
        object = Smeltry::Trellin::Create("Mover");
        transform = object->GetTransform();
    }
    Smeltry::Trellin* object = nullptr;
    Smeltry::Transform* transform = nullptr;
};

TEST_F(DelegateAnimationTest, ReadsTheStartValueWhenItPlaysAndAgainAtEveryPlay) {
    transform->SetLocalPosition({1.0f, 0.0f, 0.0f});
    auto move = MoveTo(transform, {0.0f, 0.0f, 8.0f}, 0.5f);
    transform->SetLocalPosition({2.0f, 0.0f, 0.0f});  // moved after the tween was built
    move->Play(Record("done"));
    RunFrames(2);
    EXPECT_FLOAT_EQ(transform->LocalPosition().x, 1.0f);  // half way from 2, not from 1
    RunFrames(2);
    EXPECT_EQ(calls, std::vector<std::string>{"done"});

    // Resets z to 0 as well, so the second play covers the full distance to 8 and stands at 4 half
    // way.
    transform->SetLocalPosition({4.0f, 0.0f, 0.0f});
    move->Play();
    RunFrames(2);
    EXPECT_FLOAT_EQ(transform->LocalPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(transform->LocalPosition().z, 4.0f);
}

TEST_F(DelegateAnimationTest, ReplayStopsTheEarlierInnerTweenSoOnlyTheNewPlayReportsBack) {
    auto move = MoveTo(transform, {0.0f, 0.0f, 4.0f}, 0.5f);
    move->Play(Record("first"), Record("first abort"));
    RunFrames(2);
    // Keeps the first inner tween alive and reachable, since Animation returns the new one after
    // the replay.
    auto earlier = move->Animation();
    move->Play(Record("second"));
    EXPECT_FALSE(earlier->IsPlaying());
    RunFrames(2);
    // The first play would have ended at this point. Neither of its labels appears, because the
    // callbacks of its inner tween carry an outdated generation number and are ignored.
    EXPECT_TRUE(calls.empty());
    RunFrames(2);
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

TEST_F(DelegateAnimationTest, FastForwardInsideASequenceMovesItOnByExactlyOneChild) {
    SequencedAnimation sequence;
    auto* image = object->AddComponent<Smeltry::Image>();
    sequence.Add(UIComponentAnimationExtensions::FadeTo(image, 0.0f, 1.0f));
    AnimationCollectionExtensions::Wait(sequence, 1.0f);
    int completions = 0;
    auto fade = sequence.Animations()[0];
    sequence.Play([&completions] { ++completions; });
    RunFrames(2);
    // The inner tween was started by the delegate's play and so reports its own end. If the
    // delegate completed itself as well, the sequence would advance twice and skip the wait.
    fade->FastForward();
    EXPECT_EQ(image->color().a, 0.0f);
    EXPECT_EQ(sequence.NumberOfAnimationsCompleted(), 1);
    EXPECT_EQ(completions, 0);
    // Eight frames are the full second of the wait, which began when the fade was forwarded.
    RunFrames(8);
    EXPECT_EQ(completions, 1);
}

TEST_F(DelegateAnimationTest, FastForwardBeforeAnyPlayPutsTheTargetAtTheEnd) {
    auto forwarded = MoveTo(transform, {7.0f, 0.0f, 0.0f});
    // Nothing has been played, so this call first builds the inner tween and forwards it, then
    // completes the delegate itself, because that inner tween has no callback to report through.
    forwarded->FastForward();
    EXPECT_FLOAT_EQ(transform->Position().x, 7.0f);
    EXPECT_FALSE(forwarded->IsPlaying());
    ASSERT_NE(forwarded->Animation(), nullptr);
    EXPECT_FALSE(forwarded->Animation()->IsPlaying());
}

TEST_F(DelegateAnimationTest, TimeChangeBeforeTheFirstPlayIsAppliedToEveryInnerTween) {
    auto move = MoveTo(transform, {1.0f, 0.0f, 0.0f}, 1.0f);
    // With no inner tween yet, the request is stored. It is not used up when applied, so the
    // second pass of the loop gets the shortened duration on its newly built tween too.
    move->ScaleTime(0.25f);
    for (int play = 0; play < 2; ++play) {
        calls.clear();
        move->Play(Record("done"));
        EXPECT_FLOAT_EQ(move->Animation()->Duration(), 0.25f);
        RunFrames(2);
        EXPECT_EQ(calls, std::vector<std::string>{"done"});
    }
}

TEST_F(DelegateAnimationTest, TargetDestroyedBeforeStartCountsAsDoneSoASequenceGoesOn) {
    SequencedAnimation sequence;
    sequence.Add(MoveTo(transform, {1.0f, 0.0f, 0.0f}, 0.5f));
    AnimationCollectionExtensions::Invoke(sequence, Record("next"));
    // Destroyed before the sequence starts, so the failure arises while the inner tween is being
    // created, not during a tick.
    Smeltry::Object::DestroyImmediate(object);
    sequence.Play(Record("done"), Record("abort"));
    // No frames are run: the move counts as done at once, and the whole sequence ends inside Play.
    EXPECT_EQ(calls, (std::vector<std::string>{"next", "done"}));
    // One warning is the fixed message, the other the text of the caught exception.
    EXPECT_EQ(log.Warnings().size(), 2u);
}

TEST_F(DelegateAnimationTest, InnerTweenAbortedByADestroyedTargetAbortsTheDelegate) {
    auto move = MoveTo(transform, {1.0f, 0.0f, 0.0f}, 1.0f);
    move->Play(Record("done"), Record("abort"));
    RunFrames(1);
    Smeltry::Object::DestroyImmediate(object);
    // The running inner tween aborts on this frame, and its abort callback passes that on to the
    // delegate.
    RunFrames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"abort"});
    EXPECT_FALSE(move->IsPlaying());
    // Once an inner tween exists, the delegate's validity is that of the inner tween.
    EXPECT_FALSE(move->IsValid());
}

TEST_F(DelegateAnimationTest, ResumeBeforeAnyStartLogsAndOtherFailuresReachTheCaller) {
    DelegateAnimation<SequencedAnimation> delegate(
        []() -> std::shared_ptr<SequencedAnimation> { throw std::runtime_error("broken"); });
    delegate.Resume();
    EXPECT_TRUE(
        log.Contains("DelegateAnimation: You cannot resume this animation because you haven't started your "
                     "delegate animation "
                     "yet!"));
    // Only a missing reference counts as a finished tween; any other exception is logged and
    // thrown on to whoever called Play.
    EXPECT_THROW(delegate.Play(), std::runtime_error);
    EXPECT_TRUE(log.Contains("DelegateAnimation: Cannot create your animation!"));
    try {
        DelegateAnimation<SequencedAnimation> missing(nullptr);
        FAIL() << "no exception";
    } catch (const Smeltry::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "animationCreationFunction");
    }
}

}  // namespace
}  // namespace VORN::Tween
