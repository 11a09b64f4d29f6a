/*
 * Steps coroutine flows through frames by hand and checks when, or whether, the code after an
 * awaited callback or tween runs. Helper coroutines write "after" to a list once their await
 * returns, so an empty list means the flow is still waiting or has been dropped. The tests start a
 * flow with Forget, advance it with RunFrames, then read the list, a play counter or the
 * scheduler's flow count. The last test covers the sprite alpha helper and involves no flow.
 */
#include "foundation/game_utils/async_utils.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/scheduler.h"
#include "engine/object/exceptions.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/trellin.h"
#include "engine/testing/allocation_counter.h"
#include "foundation/game_utils/sprite_renderer_extension.h"
#include "foundation/tween/tween_test_support.h"
#include "foundation/tween/wait_animation.h"

namespace Grimhollow::Utils {
namespace {

using VORN::Tween::Testing::ProbeAnimation;

// The flow holds its own share of the tween across the await, but only borrows the list, which
// must outlive it.
Smeltry::Task<> PlayThenNote(std::shared_ptr<ProbeAnimation> tween, std::vector<std::string>* notes) {
    co_await AsyncUtils::PlayAsync(tween);
    notes->push_back("after");
}

Smeltry::Task<> AwaitThenNote(std::function<void(Smeltry::Action)> task, std::vector<std::string>* notes) {
    co_await AsyncUtils::AwaitCallback(std::move(task));
    notes->push_back("after");
}

// Has no exit of its own; the counter goes up only after a play has completed.
Smeltry::Task<> PlayOverAndOver(std::shared_ptr<VORN::Tween::AbstractAnimation> tween, int* plays) {
    for (;;) {
        co_await AsyncUtils::PlayAsync(tween);
        ++*plays;
    }
}

// Catches inside the coroutine, so the caller learns of the failure through the flag. An exception
// naming any other parameter leaves the flag false.
Smeltry::Task<> AwaitMissing(bool* threw) {
    try {
        co_await AsyncUtils::AwaitCallback(nullptr);
    } catch (const Smeltry::ArgumentNullException& e) {
        *threw = e.ParamName() == "task";
    }
}

class AsyncUtilsTest : public VORN::Tween::Testing::TweenFixture {
  protected:
    std::vector<std::string> notes;
    // For cases where the target survives. The dropped-flow test creates a door per case, because
    // one of them destroys it.
    Smeltry::Trellin* target = nullptr;
    void SetUp() override {
        TweenFixture::SetUp();
        target = Smeltry::Trellin::Create("door");
    }
};

TEST_F(AsyncUtilsTest, ACallbackIsSeenAtTheNextPollNotInsideTheCall) {
    // The callback is made before the flow first suspends, yet the flow still waits for a frame,
    // so the list is empty until one has run.
    AwaitThenNote([](Smeltry::Action done) { done(); }, &notes).Forget(flows);
    EXPECT_TRUE(notes.empty());
    RunFrames(1);
    EXPECT_EQ(notes, (std::vector<std::string>{"after"}));

    Smeltry::Action later;
    notes.clear();
    AwaitThenNote([&later](Smeltry::Action done) { later = std::move(done); }, &notes).Forget(flows);
    RunFrames(3);
    EXPECT_TRUE(notes.empty());
    later();
    RunFrames(1);
    EXPECT_EQ(notes, (std::vector<std::string>{"after"}));

    bool threw = false;
    // The null check comes before the first suspension, so the flag is already set here without
    // running a frame.
    AwaitMissing(&threw).Forget(flows);
    EXPECT_TRUE(threw);
}

TEST_F(AsyncUtilsTest, PlayAsyncGoesOnOnceTheTweenCompletes) {
    struct Case {
        const char* name;
        float duration;
        // Run right after the flow starts; null leaves the tween alone.
        std::function<void(ProbeAnimation&)> meddle;
        int frames;
    };
    const Case cases[] = {
        {"plays out", 0.5f, nullptr, 4},
        {"zero duration, next poll", 0.0f, nullptr, 1},
        {"fast-forwarded", 10.0f, [](ProbeAnimation& t) { t.FastForward(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notes.clear();
        auto tween = std::make_shared<ProbeAnimation>(target, c.duration);
        PlayThenNote(tween, &notes).Forget(flows);
        if (c.meddle) c.meddle(*tween);
        // Stopping one frame short pins the exact frame: the 0.5 case must still be waiting after
        // three frames and go on in the fourth. A case with one frame runs none here.
        RunFrames(c.frames - 1);
        EXPECT_TRUE(notes.empty());
        RunFrames(1);
        EXPECT_EQ(notes, (std::vector<std::string>{"after"}));
    }
}

// A flow that plays a tween on every pass (a pulse, a fade in and out): once a play like it has
// come and gone, the next allocates nothing, neither the flag it waits on nor its frames.
TEST_F(AsyncUtilsTest, PlayingATweenAgainAllocatesNothing) {
    auto tween = std::make_shared<VORN::Tween::WaitAnimation>(0.05f);
    int plays = 0;
    PlayOverAndOver(tween, &plays).Forget(flows);
    // Lets first-time allocations happen before the counter exists, so only repeat plays are
    // measured.
    RunFrames(12);
    const int warm = plays;
    Smeltry::Testing::AllocationCounter counter;
    RunFrames(40);
    EXPECT_EQ(counter.Allocations(), 0u);
    // A stalled flow would also allocate nothing, so this proves that plays went on: 8 in 40
    // frames is one per five frames or better.
    EXPECT_GE(plays - warm, 8);
}

TEST_F(AsyncUtilsTest, AFlowAwaitingATweenThatNeverCompletesIsDropped) {
    struct Case {
        const char* name;
        std::function<void(std::shared_ptr<ProbeAnimation>&, Smeltry::Trellin*)> meddle;
    };
    const Case cases[] = {
        {"aborted", [](std::shared_ptr<ProbeAnimation>& t, Smeltry::Trellin*) { t->Abort(); }},
        {"target destroyed",
         [](std::shared_ptr<ProbeAnimation>&, Smeltry::Trellin* o) { Smeltry::Object::Destroy(o); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notes.clear();
        Smeltry::Trellin* door = Smeltry::Trellin::Create("door");
        auto tween = std::make_shared<ProbeAnimation>(door, 1.0f);
        // Taken before the flow starts, so an equal count later means that the flow is gone and
        // not merely silent.
        const std::size_t before = Smeltry::Scheduler::FlowCount();
        PlayThenNote(tween, &notes).Forget(flows);
        // The tween is under way when it is disturbed, unlike the orphan below, which never gets
        // to start.
        RunFrames(2);
        c.meddle(tween, door);
        RunFrames(20);
        EXPECT_TRUE(notes.empty()) << "the flow never goes on";
        EXPECT_EQ(Smeltry::Scheduler::FlowCount(), before) << "and it is not kept waiting";
    }

    // A tween that cannot play at all.
    Smeltry::Trellin* gone = Smeltry::Trellin::Create("gone");
    auto orphan = std::make_shared<ProbeAnimation>(gone, 1.0f);
    // The target has to be gone before Play is called, hence the immediate form rather than the
    // Destroy used above.
    Smeltry::Object::DestroyImmediate(gone);
    const std::size_t before = Smeltry::Scheduler::FlowCount();
    PlayThenNote(orphan, &notes).Forget(flows);
    RunFrames(3);
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(Smeltry::Scheduler::FlowCount(), before);
}

TEST(SpriteRendererExtensionTest, SetAlphaKeepsTheColour) {
    Smeltry::Testing::LogCapture quiet;
    // This test has no fixture, so it starts and shuts down the engine itself.
    Smeltry::Application::Initialize();
    auto* sprite = Smeltry::Trellin::Create("sprite")->AddComponent<Smeltry::SpriteRenderer>();
    sprite->SetColor(Smeltry::Color(0.2f, 0.4f, 0.6f, 1.0f));
    // Red, green and blue all differ, so a channel swapped or overwritten along with alpha would
    // show.
    SpriteRendererExtension::SetAlpha(sprite, 0.25f);
    EXPECT_EQ(sprite->color(), Smeltry::Color(0.2f, 0.4f, 0.6f, 0.25f));
    Smeltry::Application::Shutdown();
}

}  // namespace
}  // namespace Grimhollow::Utils
