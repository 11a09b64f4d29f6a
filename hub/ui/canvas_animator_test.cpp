/*
 * Steps the canvas animator frame by frame through instant, animated, awaited and aborted
 * requests. MakeMenu builds a wired menu and leaves its parts in the fixture's pointers, which the
 * tests compare with IsHidden after running some frames. At 1/8 s a frame, the default 0.2 s fade
 * is unfinished after one frame (0.125 s) and over after two (0.25 s). The coroutine helpers write
 * a note after their await, which shows whether the awaiting flow ever continued.
 */
#include "hub/ui/canvas_animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/scheduler.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/scene/trellin.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "foundation/tween/tween_test_support.h"

namespace Grimhollow::Hub::UI {
namespace {

// The coroutine keeps only the pointer to the notes, so the vector must outlive the flow.
Smeltry::Task<> ShowThenNote(Smeltry::Ref<CanvasAnimator> animator, std::vector<std::string>* notes) {
    co_await animator->ShowAsync();
    notes->push_back("shown");
}

Smeltry::Task<> HideThenNote(Smeltry::Ref<CanvasAnimator> animator, std::vector<std::string>* notes) {
    co_await animator->HideAsync();
    notes->push_back("hidden");
}

// Frames of 1/8 s, so each fade's last frame can be named.
class CanvasAnimatorTest : public VORN::Tween::Testing::TweenFixture {
  protected:
    // Each call repoints group, canvas and collider at the newest menu, so checks on an older one
    // must come before the next call.
    CanvasAnimator* MakeMenu(bool startsHidden = true) {
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Menu");
        // Awake builds the fades from the references once only. On an active object it could run
        // before they are set, and the menu would then never get fades.
        object->SetActive(false);
        group = object->AddComponent<Smeltry::CanvasGroup>();
        canvas = object->AddComponent<Smeltry::Canvas>();
        collider = object->AddComponent<Smeltry::BoxCollider>();
        auto* animator = object->AddComponent<CanvasAnimator>();
        animator->canvasGroup = group;
        animator->canvas = canvas;
        animator->canvasCollider = collider;
        animator->startsHidden = startsHidden;
        object->SetActive(true);
        return animator;
    }

    bool ComponentsOn() const { return group->blocksRaycasts() && canvas->Enabled() && collider->Enabled(); }
    // Not the opposite of ComponentsOn: a menu with only some parts switched fails both checks.
    bool ComponentsOff() const {
        return !group->blocksRaycasts() && !canvas->Enabled() && !collider->Enabled();
    }

    Smeltry::CanvasGroup* group = nullptr;
    Smeltry::Canvas* canvas = nullptr;
    Smeltry::BoxCollider* collider = nullptr;
};

TEST_F(CanvasAnimatorTest, AMenuReportsHiddenFromCreationExactlyWhenItStartsHidden) {
    struct Case {
        bool startsHidden;
        float alpha;
    };
    for (const Case& c : {Case{true, 0.0f}, Case{false, 1.0f}}) {
        SCOPED_TRACE(c.startsHidden ? "starts hidden" : "starts shown");
        CanvasAnimator* animator = MakeMenu(c.startsHidden);
        EXPECT_FLOAT_EQ(group->alpha(), c.alpha);
        EXPECT_EQ(canvas->Enabled(), !c.startsHidden);
        EXPECT_EQ(collider->Enabled(), !c.startsHidden);
        EXPECT_TRUE(group->blocksRaycasts()) << "creation leaves ray blocking alone";
        EXPECT_EQ(animator->IsHidden(), c.startsHidden);
    }
}

TEST_F(CanvasAnimatorTest, AMenuCreatedHiddenStaysHiddenThroughAHideAndIsShownOnceItsShowEnds) {
    CanvasAnimator* animator = MakeMenu(true);
    // The fade-out plays even though the menu is already hidden, so the first check falls in the
    // middle of it and the second after its end.
    animator->Hide();
    RunFrames(1);
    EXPECT_TRUE(animator->IsHidden());
    RunFrames(1);
    EXPECT_TRUE(animator->IsHidden());
    EXPECT_TRUE(ComponentsOff());

    animator->Show();
    RunFrames(1);
    EXPECT_TRUE(animator->IsHidden()) << "hidden until the fade-in has ended";
    RunFrames(1);
    EXPECT_FALSE(animator->IsHidden());
}

// The fade runs on real time, and the menu keeps catching the pointer until the fade has ended.
TEST_F(CanvasAnimatorTest, AnAnimatedHideKeepsTheComponentsOnUntilItEnds) {
    CanvasAnimator* animator = MakeMenu();
    animator->ShowInstant();
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(ComponentsOn());
    // With scaled time frozen, the fade can only advance if it runs on real time.
    SetTimeScale(0.0f);
    int calls = 0;
    animator->Hide(0.3f, [&calls] { ++calls; });
    // Two frames make 0.25 s of the 0.3 s fade; the third reaches 0.375 s and ends it.
    RunFrames(2);
    EXPECT_GT(group->alpha(), 0.0f);
    EXPECT_LT(group->alpha(), 1.0f);
    EXPECT_TRUE(ComponentsOn());
    EXPECT_FALSE(animator->IsHidden());
    EXPECT_EQ(calls, 0);
    RunFrames(1);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_TRUE(ComponentsOff());
    EXPECT_TRUE(animator->IsHidden());
    EXPECT_EQ(calls, 1);
}

TEST_F(CanvasAnimatorTest, AnInstantShowCallsBackBeforeItIsShownAndAnAnimatedOneAfter) {
    CanvasAnimator* animator = MakeMenu();
    struct Case {
        float duration;
        int frames;
        bool hiddenInCallback;
    };
    // Zero tests the edge of the above-zero rule. 0.25 s is exactly two frames of 0.125 s, so the
    // animated case ends on its second frame.
    for (const Case& c : {Case{0.0f, 0, true}, Case{-1.0f, 0, true}, Case{0.25f, 2, false}}) {
        // Each case leaves the menu shown, so it is hidden again before the next one.
        animator->HideInstant();
        ASSERT_TRUE(animator->IsHidden());
        std::vector<bool> seen;
        animator->Show(c.duration, [animator, &seen] { seen.push_back(animator->IsHidden()); });
        RunFrames(c.frames);
        EXPECT_EQ(seen, std::vector<bool>{c.hiddenInCallback}) << c.duration;
        EXPECT_FALSE(animator->IsHidden()) << c.duration;
        EXPECT_FLOAT_EQ(group->alpha(), 1.0f) << c.duration;
    }
}

TEST_F(CanvasAnimatorTest, AnAwaitedShowKeepsTheDurationOfTheLastAnimatedShow) {
    CanvasAnimator* animator = MakeMenu();
    // Eight frames of 1/8 s complete this fade, and its one-second duration stays with the
    // fade-in.
    animator->Show(1.0f, {});
    RunFrames(8);
    ASSERT_FLOAT_EQ(group->alpha(), 1.0f);
    animator->HideInstant();

    std::vector<std::string> notes;
    ShowThenNote(animator, &notes).Forget(animator);
    // Four frames are 0.5 s, the midpoint, where the sine in-out curve is also at one half.
    RunFrames(4);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-5f) << "half of one second, where the default would have ended";
    EXPECT_TRUE(animator->IsHidden());
    RunFrames(5);
    EXPECT_EQ(notes, std::vector<std::string>{"shown"});
    EXPECT_FALSE(animator->IsHidden());
}

// An opposite request aborts a running fade: its callback never runs, its awaiting flow is dropped.
TEST_F(CanvasAnimatorTest, AnAbortedFadeNeverCompletes) {
    CanvasAnimator* animator = MakeMenu();
    animator->ShowInstant();
    int calls = 0;
    animator->Hide(1.0f, [&calls] { ++calls; });
    // A quarter of the way through the fade-out the alpha is still about 0.85, so the 0 seen after
    // Show comes from the fade-in's starting value.
    RunFrames(2);
    animator->Show();
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f) << "a show during a fade-out fades in from 0";
    // Ten frames are 1.25 s, longer than the 0.75 s the hide had left, so a hide that survived
    // would have raised calls to 1.
    RunFrames(10);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(animator->IsHidden());
    EXPECT_TRUE(ComponentsOn());

    std::vector<std::string> notes;
    HideThenNote(animator, &notes).Forget(animator);
    // The fade-out kept the 1 s given to Hide above, so it is still running after one frame.
    RunFrames(1);
    animator->ShowInstant();
    RunFrames(5);
    EXPECT_TRUE(notes.empty());
    // The waiting flow is gone altogether, not left suspended on a fade that will never finish.
    EXPECT_EQ(Smeltry::Scheduler::FlowCount(animator), 0u);
    EXPECT_FALSE(animator->IsHidden());
}

}  // namespace
}  // namespace Grimhollow::Hub::UI
