#include "engine/event/event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/exceptions.h"
#include "engine/object/ref.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"
#include "engine/testing/allocation_counter.h"
#include "engine/testing/engine_fixture.h"

namespace Smeltry {
namespace {

using Calls = std::vector<std::string>;

// A plain listener: writes "name:value" and may run one extra action the first time it is called.
struct Listener {
    std::string name;
    Calls* calls;
    std::function<void()> once;

    void Handle(int value) {
        calls->push_back(name + ":" + std::to_string(value));
        if (once) std::exchange(once, nullptr)();
    }
    void Other(int) { calls->push_back(name + ".Other"); }
};

class IHearer {
  public:
    virtual ~IHearer() = default;
    virtual void Hear(int value) = 0;
};

// A component listener, subscribed as itself or through an interface it implements.
class Hearer : public Cogwork, public IHearer {
  public:
    Calls* calls = nullptr;
    void Handle(int value) { calls->push_back(Name() + ":" + std::to_string(value)); }
    void Hear(int value) override { calls->push_back(Name() + ".Hear:" + std::to_string(value)); }
};

class EventTest : public Testing::EngineFixture {
  protected:
    Listener Make(std::string name) { return Listener{std::move(name), &calls, nullptr}; }
    Hearer* MakeHearer(const std::string& name) {
        auto* h = Trellin::Create(name)->AddComponent<Hearer>();
        h->calls = &calls;
        return h;
    }
    Calls Raise(int value) {
        calls.clear();
        event.Invoke(value);
        return calls;
    }
    // Plain listeners are not engine objects: their subscriptions keep them on.
    void Keep(Subscription s) { kept.push_back(std::move(s)); }

    Event<int> event;
    Calls calls;
    std::vector<Subscription> kept;
};

TEST_F(EventTest, ListenersRunInAddOrderTwiceWhenAddedTwiceAndRemoveTakesOneOff) {
    Listener a = Make("a");
    Listener b = Make("b");
    Keep(event.Add(&a, &Listener::Handle));
    Keep(event.Add(&b, &Listener::Handle));
    Keep(event.Add(&a, &Listener::Handle));
    EXPECT_EQ(Raise(1), (Calls{"a:1", "b:1", "a:1"}));
    EXPECT_EQ(event.ListenerCount(), 3u);

    // Neither another method of the same object nor the same method of another object matches.
    Listener c = Make("c");
    event.Remove(&a, &Listener::Other);
    event.Remove(&c, &Listener::Handle);
    EXPECT_EQ(Raise(2), (Calls{"a:2", "b:2", "a:2"}));

    event.Remove(&a, &Listener::Handle);  // the latest of the two goes
    EXPECT_EQ(Raise(3), (Calls{"a:3", "b:3"}));
    event.Remove(&a, &Listener::Handle);
    event.Remove(&a, &Listener::Handle);  // nothing left to remove: no effect
    EXPECT_EQ(Raise(4), (Calls{"b:4"}));
}

// Whatever a listener changes while the event is being raised shows from the next raising on; only
// a dropped subscription takes its listener off at once.
TEST_F(EventTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    struct Case {
        const char* name;
        std::function<void(Listener& a, Listener& b, Listener& c, Subscription& bSub)> during;  // run by a
        Calls first;
        Calls second;
    };
    std::optional<Subscription> held;
    const Case cases[] = {
        {"add a third",
         [this](Listener&, Listener&, Listener& c, Subscription&) { Keep(event.Add(&c, &Listener::Handle)); },
         {"a:1", "b:1"},
         {"a:2", "b:2", "c:2"}},
        {"remove the next",
         [this](Listener&, Listener& b, Listener&, Subscription&) { event.Remove(&b, &Listener::Handle); },
         {"a:1", "b:1"},
         {"a:2"}},
        {"remove itself",
         [this](Listener& a, Listener&, Listener&, Subscription&) { event.Remove(&a, &Listener::Handle); },
         {"a:1", "b:1"},
         {"b:2"}},
        {"clear",
         [this](Listener&, Listener&, Listener&, Subscription&) { event.Clear(); },
         {"a:1", "b:1"},
         {}},
        {"add a callable and drop it again",
         [this, &held](Listener&, Listener&, Listener&, Subscription&) {
             held.emplace(event.Add([this](int v) { calls.push_back("fn:" + std::to_string(v)); }));
             held->Unsubscribe();
             held.emplace(event.Add([this](int v) { calls.push_back("fn:" + std::to_string(v)); }));
         },
         {"a:1", "b:1"},
         {"a:2", "b:2", "fn:2"}},
        {"drop the next's subscription",
         [](Listener&, Listener&, Listener&, Subscription& bSub) { bSub.Unsubscribe(); },
         {"a:1"},
         {"a:2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        event.Clear();
        kept.clear();
        held.reset();
        Listener a = Make("a");
        Listener b = Make("b");
        Listener third = Make("c");
        Subscription bSub;
        a.once = [&] { c.during(a, b, third, bSub); };
        Keep(event.Add(&a, &Listener::Handle));
        bSub = event.Add(&b, &Listener::Handle);
        EXPECT_EQ(Raise(1), c.first);
        EXPECT_EQ(Raise(2), c.second);
    }
}

// A class that is not an engine object and keeps its own subscription, as such classes must.
class Watcher {
  public:
    Watcher(Event<int>& event, Calls& calls) : event_(event), calls_(calls) {
        subscription_ = event.Add(this, &Watcher::OnRaised);
    }
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;
    ~Watcher() { event_.Remove(this, &Watcher::OnRaised); }
    void OnRaised(int value) { calls_.push_back("v:" + std::to_string(value)); }
    Subscription& subscription() { return subscription_; }

  private:
    Event<int>& event_;
    Calls& calls_;
    Subscription subscription_;
};

// An earlier listener frees or unhooks a plain object later in the same raise. A freed one must not
// be reached (AddressSanitizer would report it); an explicit Remove alone keeps the next-raise rule.
TEST_F(EventTest, PlainListenerFreedDuringARaiseIsNotCalled) {
    enum class Step { Delete, Unsubscribe, RemoveOnly };
    struct Case {
        const char* name;
        Step step;
        Calls first;
    };
    const Case cases[] = {
        {"deleted, its destructor removing it", Step::Delete, {"a:1"}},
        {"subscription dropped", Step::Unsubscribe, {"a:1"}},
        {"removed by (object, method) only", Step::RemoveOnly, {"a:1", "v:1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        event.Clear();
        kept.clear();
        Listener a = Make("a");
        Keep(event.Add(&a, &Listener::Handle));
        auto v = std::make_unique<Watcher>(event, calls);
        a.once = [&] {
            switch (c.step) {
                case Step::Delete:
                    v.reset();
                    break;
                case Step::Unsubscribe:
                    v->subscription().Unsubscribe();
                    break;
                case Step::RemoveOnly:
                    event.Remove(v.get(), &Watcher::OnRaised);
                    break;
            }
        };
        EXPECT_EQ(Raise(1), c.first);
        EXPECT_EQ(Raise(2), (Calls{"a:2"}));
    }
}

// A listener's owner may go at the end of an earlier frame or be freed at once by an earlier
// listener of the same raising; either way its listener must not run (nor touch freed memory).
TEST_F(EventTest, ListenerWhoseOwnerIsDestroyedIsSkipped) {
    enum class Form { Member, Interface, OwnedCallable };
    struct Case {
        const char* name;
        Form form;
        bool duringRaise;
    };
    const Case cases[] = {
        {"member, destroyed before", Form::Member, false},
        {"member, destroyed during", Form::Member, true},
        {"interface, destroyed before", Form::Interface, false},
        {"interface, destroyed during", Form::Interface, true},
        {"owned callable, destroyed before", Form::OwnedCallable, false},
        {"owned callable, destroyed during", Form::OwnedCallable, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        event.Clear();
        Hearer* first = MakeHearer("first");
        Hearer* gone = MakeHearer("gone");
        Ref<Hearer> goneRef = gone;
        std::vector<Subscription> subs;
        const auto subscribe = [&](Hearer* h) {
            switch (c.form) {
                case Form::Member:
                    event.Add(h, &Hearer::Handle);
                    break;
                case Form::Interface:
                    // An interface is not known to be an engine object: it hands out a subscription,
                    // and its object's end still skips it.
                    subs.push_back(event.Add(static_cast<IHearer*>(h), &IHearer::Hear));
                    break;
                case Form::OwnedCallable:
                    subs.push_back(event.Add(h, [this, name = h->Name()](int v) {
                        calls.push_back(name + ":" + std::to_string(v));
                    }));
                    break;
            }
        };
        Listener killer = Make("killer");
        killer.once = [&] { Object::DestroyImmediate(goneRef->GetTrellin()); };
        subscribe(first);
        if (c.duringRaise) Keep(event.Add(&killer, &Listener::Handle));
        subscribe(gone);
        if (!c.duringRaise) {
            Object::Destroy(gone->GetTrellin());
            RunFrames(1);
        }
        ASSERT_EQ(goneRef == nullptr, !c.duringRaise);

        const Calls got = Raise(1);
        EXPECT_EQ(goneRef, nullptr);
        ASSERT_EQ(got.size(), c.duringRaise ? 2u : 1u);
        EXPECT_EQ(got[0].rfind("first", 0), 0u) << got[0];
        EXPECT_THAT(Raise(2), ::testing::Not(::testing::Contains(::testing::StartsWith("gone"))));
        Object::DestroyImmediate(first->GetTrellin());
    }
}

TEST_F(EventTest, ExceptionFromAListenerReachesTheRaiserAndTheEventStaysUsable) {
    Listener a = Make("a");
    Listener b = Make("b");
    a.once = [] { throw InvalidOperationException("listener failed"); };
    Keep(event.Add(&a, &Listener::Handle));
    Keep(event.Add(&b, &Listener::Handle));
    calls.clear();
    EXPECT_THROW(event.Invoke(1), InvalidOperationException);
    EXPECT_EQ(calls, (Calls{"a:1"})) << "the raise stops at the failing listener";
    EXPECT_EQ(Raise(2), (Calls{"a:2", "b:2"}));
}

TEST_F(EventTest, SubscriptionRemovesItsListenerWhenDroppedAndMayOutliveTheEvent) {
    Listener a = Make("a");
    Keep(event.Add(&a, &Listener::Handle));
    {
        Subscription scoped = event.Add([this](int v) { calls.push_back("scoped:" + std::to_string(v)); });
        Subscription moved = std::move(scoped);
        EXPECT_FALSE(scoped.IsSubscribed());
        EXPECT_TRUE(moved.IsSubscribed());
        EXPECT_EQ(Raise(1), (Calls{"a:1", "scoped:1"}));
    }
    EXPECT_EQ(Raise(2), (Calls{"a:2"}));

    Subscription outliving;
    {
        Event<int> shortLived;
        outliving = shortLived.Add([](int) {});
        EXPECT_TRUE(outliving.IsSubscribed());
    }
    EXPECT_FALSE(outliving.IsSubscribed());
    outliving.Unsubscribe();

    // Subscriptions follow the event when it moves.
    Event<int> original;
    int hits = 0;
    Subscription counted = original.Add([&hits](int v) { hits += v; });
    Event<int> moved = std::move(original);
    moved.Invoke(1);
    counted.Unsubscribe();
    moved.Invoke(1);
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(moved.HasListeners());
}

// The raise keeps the list it started with, so the rest of it runs on memory that is still there.
TEST_F(EventTest, EventDestroyedByItsOwnListenerFinishesTheRaise) {
    auto owned = std::make_unique<Event<int>>();
    Listener a = Make("a");
    Listener b = Make("b");
    a.once = [&] { owned.reset(); };
    Subscription first = owned->Add(&a, &Listener::Handle);
    Subscription second = owned->Add(&b, &Listener::Handle);
    owned->Invoke(1);
    EXPECT_EQ(calls, (Calls{"a:1", "b:1"}));
    EXPECT_FALSE(first.IsSubscribed());
}

TEST_F(EventTest, RaisingSixteenListenersAllocatesNothing) {
    struct Tally {
        int total = 0;
        void Count(int value) { total += value; }
    };
    std::vector<Tally> tallies(8);
    for (auto& t : tallies) Keep(event.Add(&t, &Tally::Count));
    Hearer* owner = MakeHearer("owner");
    int sum = 0;
    std::vector<Subscription> subs;
    for (int i = 0; i < 4; ++i) subs.push_back(event.Add(owner, [&sum](int v) { sum += v; }));
    for (int i = 0; i < 4; ++i) subs.push_back(event.Add([&sum](int v) { sum += v; }));
    ASSERT_EQ(event.ListenerCount(), 16u);

    Testing::AllocationCounter counter;
    event.Invoke(2);
    const std::size_t allocations = counter.Allocations();
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(sum, 16);
    for (const auto& t : tallies) EXPECT_EQ(t.total, 2);
}

// A listener leaving an event that no raise holds allocates nothing, wherever it stood and however it
// leaves; the ones that stay are still called in their order.
TEST_F(EventTest, AListenerLeavingOutsideARaiseAllocatesNothing) {
    enum class Leave { Unsubscribe, Remove, EndOfSubscription };
    struct Case {
        const char* name;
        std::size_t at;
        Leave how;
    };
    const Case cases[] = {
        {"first, by Unsubscribe", 0, Leave::Unsubscribe},
        {"middle, by Unsubscribe", 1, Leave::Unsubscribe},
        {"last, by Unsubscribe", 2, Leave::Unsubscribe},
        {"middle, by Remove", 1, Leave::Remove},
        {"last, by its subscription's end", 2, Leave::EndOfSubscription},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Event<int> numbers;
        std::vector<Listener> listeners{Make("a"), Make("b"), Make("c")};
        std::vector<std::optional<Subscription>> subs;
        for (Listener& l : listeners) subs.emplace_back(numbers.Add(&l, &Listener::Handle));
        Calls expected;
        for (std::size_t i = 0; i < listeners.size(); ++i)
            if (i != c.at) expected.push_back(listeners[i].name + ":1");

        Testing::AllocationCounter counter;
        switch (c.how) {
            case Leave::Unsubscribe:
                subs[c.at]->Unsubscribe();
                break;
            case Leave::Remove:
                numbers.Remove(&listeners[c.at], &Listener::Handle);
                break;
            case Leave::EndOfSubscription:
                subs[c.at].reset();
                break;
        }
        EXPECT_EQ(counter.Allocations(), 0u);

        calls.clear();
        numbers.Invoke(1);
        EXPECT_EQ(calls, expected);
        EXPECT_EQ(numbers.ListenerCount(), 2u);
    }
}

// A listener that joins an event after another left it, in a list with room, allocates nothing: the
// node the leaver handed back takes the newcomer, whether the newcomer is a member, a lambda with an
// owner or one without.
TEST_F(EventTest, AListenerJoiningAfterAnotherLeftAllocatesNothing) {
    enum class Join { Member, OwnedLambda, Lambda };
    const std::pair<const char*, Join> cases[] = {
        {"a member", Join::Member},
        {"a lambda with an owner", Join::OwnedLambda},
        {"a lambda", Join::Lambda},
    };
    Hearer* owner = MakeHearer("owner");
    for (const auto& [name, how] : cases) {
        SCOPED_TRACE(name);
        Event<int> numbers;
        std::vector<Listener> listeners{Make("a"), Make("b"), Make("c")};
        std::vector<std::optional<Subscription>> subs;
        for (Listener& l : listeners) subs.emplace_back(numbers.Add(&l, &Listener::Handle));
        subs[1].reset();

        int heard = 0;
        Testing::AllocationCounter counter;
        switch (how) {
            case Join::Member:
                subs[1].emplace(numbers.Add(&listeners[1], &Listener::Handle));
                break;
            case Join::OwnedLambda:
                subs[1].emplace(numbers.Add(owner, [&heard](int v) { heard += v; }));
                break;
            case Join::Lambda:
                subs[1].emplace(numbers.Add([&heard](int v) { heard += v; }));
                break;
        }
        EXPECT_EQ(counter.Allocations(), 0u);

        calls.clear();
        numbers.Invoke(1);
        EXPECT_EQ(numbers.ListenerCount(), 3u);
        EXPECT_EQ(calls.size() + static_cast<std::size_t>(heard), 3u);
    }
}

// The event's own state (its core, its invocation lists and their room) comes from pools too: once
// a change like it has been made before, an event's first listener, a listener joining while a raise
// holds the list, and one leaving during a raise allocate nothing.
TEST_F(EventTest, AChangeMadeBeforeAllocatesNothingTheNextTime) {
    int calls = 0;
    const auto count = [&calls](int) { ++calls; };
    const std::pair<const char*, std::function<void(std::vector<Subscription>&)>> cases[] = {
        {"the first listener of a new event",
         [&](std::vector<Subscription>& subs) {
             Event<int> fresh;
             subs.push_back(fresh.Add(count));
             fresh.Invoke(1);
         }},
        {"a listener joining during a raise",
         [&](std::vector<Subscription>& subs) {
             Event<int> numbers;
             subs.push_back(numbers.Add(count));
             subs.push_back(numbers.Add([&](int) { subs.push_back(numbers.Add(count)); }));
             numbers.Invoke(1);
         }},
        {"a listener leaving during a raise",
         [&](std::vector<Subscription>& subs) {
             Event<int> numbers;
             subs.push_back(numbers.Add(count));
             subs.push_back(numbers.Add(count));
             subs.push_back(numbers.Add([&](int) { subs.front().Unsubscribe(); }));
             numbers.Invoke(1);
         }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        std::vector<Subscription> subs;
        subs.reserve(8);
        change(subs);
        subs.clear();

        calls = 0;
        Testing::AllocationCounter counter;
        change(subs);
        const std::size_t allocations = counter.Allocations();
        subs.clear();
        EXPECT_EQ(allocations, 0u);
        EXPECT_GE(calls, 1);
    }
}

}  // namespace
}  // namespace Smeltry
