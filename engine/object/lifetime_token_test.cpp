/*
 * Checks that a flow filed under a token stops when that lifetime ends and otherwise keeps
 * running. One table-driven test starts a frame-counting flow on a fresh holder, applies one
 * action to the holder, then compares the scheduler's flow count and the holder's counter after
 * two more frames.
 */
#include "engine/object/lifetime_token.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "engine/async/task.h"
#include "engine/async/waits.h"
#include "engine/testing/engine_fixture.h"

namespace Smeltry {
namespace {

class LifetimeTokenTest : public Testing::EngineFixture {};

// A starter that is no engine object: its flow reads its members after every wait.
class Counter {
  public:
    // The coroutine resumes through `this`, so it is filed under the member token to keep it from
    // running on after the Counter is gone.
    void Begin() { CountFrames().Forget(lifetime); }
    int frames = 0;
    LifetimeToken lifetime;

  private:
    Task<void> CountFrames() {
        for (;;) {
            co_await NextFrame();
            ++frames;
        }
    }
};

TEST_F(LifetimeTokenTest, FlowsEndWithTheirHoldersLifetimeAndACopyHasItsOwn) {
    struct Case {
        const char* name;
        std::function<void(std::optional<Counter>&)> then;
        bool goesOn;
    };
    const Case cases[] = {
        {"the holder is destroyed", [](std::optional<Counter>& c) { c.reset(); }, false},
        {"the token is renewed", [](std::optional<Counter>& c) { c->lifetime.Renew(); }, false},
        {"the holder is assigned over", [](std::optional<Counter>& c) { *c = Counter(); }, false},
        {"the holder is copied",
         [](std::optional<Counter>& c) {
             const Counter copy(*c);
             EXPECT_NE(copy.lifetime.Owner(), c->lifetime.Owner()) << "the copy's flows are its own";
         },
         true},
        {"nothing happens", [](std::optional<Counter>&) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Counter> counter(std::in_place);
        counter->Begin();
        RunFrames(2);
        ASSERT_EQ(Scheduler::FlowCount(), 1u);
        c.then(counter);
        // Read after the action, because assigning over the holder puts frames back to 0, and a
        // destroyed holder has no counter to read.
        const int before = counter ? counter->frames : 0;
        RunFrames(2);
        EXPECT_EQ(Scheduler::FlowCount(), c.goesOn ? 1u : 0u);
        if (counter) {
            EXPECT_EQ(counter->frames, before + (c.goesOn ? 2 : 0));
        }
        // Ends the flow in the cases that go on, so the next case can expect a count of exactly 1.
        counter.reset();
        RunFrames(1);
    }
}

}  // namespace
}  // namespace Smeltry
