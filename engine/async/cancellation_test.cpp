/*
 * Exercises cancellation through its public interface: callbacks append to a list or bump a
 * counter, and the tests compare that with what the tokens report. Subscriptions are held in
 * locals because a callback stays registered only while its subscription lives. The tests go from
 * a single source and a default token to a source destroyed during its own Cancel, and then to
 * linked sources.
 */
#include "engine/async/cancellation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object/exceptions.h"

namespace Smeltry {
namespace {

TEST(CancellationTokenSourceTest, CancelRunsEachCallbackOnceInRegistrationOrder) {
    CancellationTokenSource source;
    const CancellationToken token = source.Token();
    std::vector<std::string> calls;
    Subscription first = token.Register([&calls] { calls.push_back("first"); });
    Subscription dropped = token.Register([&calls] { calls.push_back("dropped"); });
    Subscription second = token.Register([&calls] { calls.push_back("second"); });
    // Ends the middle registration before Cancel, so the expected list shows both that the others
    // keep their order and that an unsubscribed callback is skipped.
    dropped.Unsubscribe();

    EXPECT_FALSE(token.IsCancellationRequested());
    EXPECT_NO_THROW(token.ThrowIfCancellationRequested());
    source.Cancel();
    source.Cancel();

    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_THROW(token.ThrowIfCancellationRequested(), OperationCanceledException);

    // Registering on a cancelled token runs the callback at once.
    Subscription late = token.Register([&calls] { calls.push_back("late"); });
    EXPECT_EQ(calls.back(), "late");
}

TEST(CancellationTokenSourceTest, DefaultTokenIsNeverCancelled) {
    const CancellationToken none = CancellationToken::None();
    EXPECT_FALSE(none.CanBeCanceled());
    EXPECT_FALSE(none.IsCancellationRequested());
    bool called = false;
    Subscription s = none.Register([&called] { called = true; });
    EXPECT_FALSE(called);
}

TEST(CancellationTokenSourceTest, ACallbackMayDestroyTheSourceThatIsCancelling) {
    auto source = std::make_unique<CancellationTokenSource>();
    const CancellationToken token = source->Token();
    int after = 0;
    // Registered first, so the source is already gone when `next` is due; `after` reaching 1 shows
    // that the remaining callbacks still run.
    Subscription killer = token.Register([&source] { source.reset(); });
    Subscription next = token.Register([&after] { ++after; });
    source->Cancel();
    EXPECT_EQ(source, nullptr);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(token.IsCancellationRequested()) << "tokens keep the shared state alive";
}

TEST(CancellationTokenSourceTest, LinkedSourceFollowsAnyOfItsTokens) {
    struct Case {
        const char* name;
        int cancelIndex;  // which parent to cancel; -1: the linked source itself
        bool parentCancelledBefore;
    };
    const Case cases[] = {
        {"first parent", 0, false},
        {"second parent", 1, false},
        {"parent already cancelled when linking", 1, true},
        {"the linked source itself", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CancellationTokenSource a;
        CancellationTokenSource b;
        CancellationTokenSource* parents[] = {&a, &b};
        if (c.parentCancelledBefore) parents[c.cancelIndex]->Cancel();
        auto linked = CancellationTokenSource::CreateLinkedTokenSource({a.Token(), b.Token()});
        int calls = 0;
        Subscription s = linked->Token().Register([&calls] { ++calls; });
        // In the third case b was cancelled before linking, so the linked source starts out
        // cancelled and Register has just run its callback: calls is already 1. In the other cases
        // it is still 0.
        EXPECT_EQ(linked->IsCancellationRequested(), c.parentCancelledBefore);

        if (c.cancelIndex >= 0) {
            // For the third case this is a second Cancel on b and does nothing, so calls stays at
            // 1; for the first two it takes calls from 0 to 1 through the link.
            parents[c.cancelIndex]->Cancel();
        } else {
            linked->Cancel();
        }
        EXPECT_TRUE(linked->Token().IsCancellationRequested());
        EXPECT_EQ(calls, 1);
        if (c.cancelIndex < 0) {
            EXPECT_FALSE(a.IsCancellationRequested()) << "cancellation never flows back to the parents";
        }
        // Cancelling the other parent later changes nothing.
        a.Cancel();
        b.Cancel();
        EXPECT_EQ(calls, 1);
    }
}

TEST(CancellationTokenSourceTest, LinkedSourceDestroyedBeforeItsParentIsCancelled) {
    CancellationTokenSource parent;
    auto linked = CancellationTokenSource::CreateLinkedTokenSource({parent.Token()});
    const CancellationToken token = linked->Token();
    // Destroys the link subscription along with the source. `token` still holds the linked state,
    // so a link that had survived would show up as a cancelled token.
    linked.reset();
    parent.Cancel();
    EXPECT_FALSE(token.IsCancellationRequested()) << "a destroyed linked source is no longer linked";
}

}  // namespace
}  // namespace Smeltry
