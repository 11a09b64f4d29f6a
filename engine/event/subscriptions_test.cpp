/*
 * Checks that a list of subscriptions stops its listeners when it is cleared, when it ends and
 * while a raise is under way, and that an event may go before the list does. Test components write
 * to one log owned by the fixture. RaiseBoth() empties that log, raises the int event and then the
 * plain one, so an expected list shows both who heard and in what order. The last test also counts
 * allocations.
 */
#include "engine/event/subscriptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object/ref.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"
#include "engine/testing/allocation_counter.h"
#include "engine/testing/engine_fixture.h"

namespace Smeltry {
namespace {

using Heard = std::vector<std::string>;

// A component that hears two events until it is told to stop.
class Earful : public Cogwork {
  public:
    // Must point at a log before the first raise, since the handlers write through it unchecked.
    Heard* heard = nullptr;
    Subscriptions subscriptions;

    void Listen(Event<int>& numbers, Event<>& pings) {
        subscriptions.Add(numbers.Subscribe(this, &Earful::HandleNumber));
        subscriptions.Add(pings.Subscribe(this, &Earful::HandlePing));
    }
    void HandleNumber(int value) { heard->push_back(Name() + ":" + std::to_string(value)); }
    void HandlePing() { heard->push_back(Name() + ".ping"); }
};

class SubscriptionsTest : public Testing::EngineFixture {
  protected:
    Earful* MakeEarful(const std::string& name) {
        auto* earful = Trellin::Create(name)->AddComponent<Earful>();
        earful->heard = &heard;
        return earful;
    }
    // The log starts empty each time, so the result holds this round alone, with what numbers
    // caused ahead of what pings caused.
    Heard RaiseBoth(int value) {
        heard.clear();
        numbers.Invoke(value);
        pings.Invoke();
        return heard;
    }

    Event<int> numbers;
    Event<> pings;
    Heard heard;
};

TEST_F(SubscriptionsTest, ClearStopsEveryListenerAndTheListFillsAgain) {
    Earful* a = MakeEarful("a");
    Earful* b = MakeEarful("b");
    a->Listen(numbers, pings);
    b->Listen(numbers, pings);
    ASSERT_EQ(RaiseBoth(1), (Heard{"a:1", "b:1", "a.ping", "b.ping"}));

    a->subscriptions.Clear();
    EXPECT_TRUE(a->subscriptions.Empty());
    EXPECT_EQ(RaiseBoth(2), (Heard{"b:2", "b.ping"}));
    EXPECT_EQ(numbers.ListenerCount(), 1u);
    EXPECT_EQ(pings.ListenerCount(), 1u);

    // Listening again puts a at the back of both events, which is why b is heard first below.
    a->Listen(numbers, pings);
    EXPECT_EQ(RaiseBoth(3), (Heard{"b:3", "a:3", "b.ping", "a.ping"}));
}

TEST_F(SubscriptionsTest, TheEndOfTheListStopsItsListeners) {
    struct Plain {
        Heard* heard;
        void Handle(int value) { heard->push_back("plain:" + std::to_string(value)); }
    };
    Plain plain{&heard};
    {
        // The event outlives this list, so leaving the scope is all that can take the listener
        // off.
        Subscriptions subscriptions;
        subscriptions.Add(numbers.Subscribe(&plain, &Plain::Handle));
        ASSERT_EQ(RaiseBoth(1), (Heard{"plain:1"}));
    }
    EXPECT_EQ(RaiseBoth(2), Heard{});
    EXPECT_FALSE(numbers.HasListeners());

    // A component's list ends with the component, before the next raise could reach it.
    Earful* gone = MakeEarful("gone");
    gone->Listen(numbers, pings);
    Object::DestroyImmediate(gone->GetTrellin());
    EXPECT_EQ(RaiseBoth(3), Heard{});
    EXPECT_FALSE(numbers.HasListeners());
    EXPECT_FALSE(pings.HasListeners());
}

TEST_F(SubscriptionsTest, AnEventDestroyedFirstLeavesTheListSafeToClearAndToEnd) {
    Earful* a = MakeEarful("a");
    auto early = std::make_unique<Event<int>>();
    a->subscriptions.Add(early->Subscribe(a, &Earful::HandleNumber));
    a->subscriptions.Add(numbers.Subscribe(a, &Earful::HandleNumber));
    // The event goes while its subscription is still held, so the Clear() below has to end one
    // whose event no longer exists.
    early.reset();

    ASSERT_EQ(RaiseBoth(1), (Heard{"a:1"}));
    a->subscriptions.Clear();
    EXPECT_EQ(RaiseBoth(2), Heard{});

    auto another = std::make_unique<Event<int>>();
    a->subscriptions.Add(another->Subscribe(a, &Earful::HandleNumber));
    // The same case by the other way out: here the component's destruction ends the list, not a
    // call to Clear().
    another.reset();
    Object::DestroyImmediate(a->GetTrellin());
}

TEST_F(SubscriptionsTest, ClearingTwiceOrFromARaiseUnderWayIsSafe) {
    Earful* a = MakeEarful("a");
    a->Listen(numbers, pings);
    a->subscriptions.Clear();
    a->subscriptions.Clear();
    EXPECT_EQ(RaiseBoth(1), Heard{});

    // A listener that clears the list mid-raise stops those still to come in that same raise.
    Subscriptions stopping;
    stopping.Add(numbers.Add([&](int) {
        heard.push_back("stopper");
        stopping.Clear();
    }));
    a->Listen(numbers, pings);
    // Listeners of numbers now stand as stopper, a's own, then this second one for a. The stopper
    // runs first and ends itself and this one, so "a:2" is heard once instead of twice.
    stopping.Add(numbers.Subscribe(a, &Earful::HandleNumber));
    EXPECT_EQ(RaiseBoth(2), (Heard{"stopper", "a:2", "a.ping"}));
    // The list was already emptied during the raise; a is still heard afterwards because its own
    // list was never cleared.
    stopping.Clear();
    EXPECT_EQ(RaiseBoth(3), (Heard{"a:3", "a.ping"}));
}

// A zombie killed clears what it heard from events others still hear (the player's, the fight's):
// that allocates nothing, and filling the list again takes no more than the listeners themselves.
TEST_F(SubscriptionsTest, ClearingAmongOtherListenersAllocatesNothing) {
    Earful* before = MakeEarful("before");
    Earful* dying = MakeEarful("dying");
    Earful* after = MakeEarful("after");
    before->Listen(numbers, pings);
    dying->Listen(numbers, pings);
    after->Listen(numbers, pings);

    Testing::AllocationCounter counter;
    dying->subscriptions.Clear();
    EXPECT_EQ(counter.Allocations(), 0u);
    EXPECT_EQ(RaiseBoth(1), (Heard{"before:1", "after:1", "before.ping", "after.ping"}));

    // One fill and clear before the count is reset, so that what is measured is a refill and not
    // the list's first growth.
    dying->Listen(numbers, pings);
    dying->subscriptions.Clear();
    counter.Reset();
    dying->Listen(numbers, pings);
    EXPECT_LE(counter.Allocations(), 2u) << "one for each listener, none for the list";
    EXPECT_EQ(RaiseBoth(2),
              (Heard{"before:2", "after:2", "dying:2", "before.ping", "after.ping", "dying.ping"}));
}

}  // namespace
}  // namespace Smeltry
