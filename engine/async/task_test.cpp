/*
 * Checks the behaviour of a Task by itself: lazy start, results and exceptions passed from child
 * to awaiter, logging of what escapes a forgotten flow, suppressed cancellation and the single
 * await. Many of the coroutines take a flag that makes them wait one frame, so the same path runs
 * both with a child that finishes inside the await and with one the scheduler resumes later.
 * Forget runs a flow up to its first suspension, so a flow that never waits has finished before
 * any frame is run. Findings go into shared objects that outlive the coroutine frames.
 */
#include "engine/async/task.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/waits.h"
#include "engine/object/exceptions.h"
#include "engine/object/time.h"
#include "engine/testing/engine_fixture.h"

namespace Smeltry {
namespace {

class TaskTest : public Testing::EngineFixture {};

struct TaskRecord {
    int started = 0;
    int value = 0;
    int resumedFrame = -1;
    std::string caught;
    bool canceled = false;
};

Task<int> Twice(int x, bool suspend) {
    if (suspend) co_await NextFrame();
    co_return 2 * x;
}

Task<int> Fails(bool suspend) {
    if (suspend) co_await NextFrame();
    throw InvalidOperationException("The lock is jammed.");
    co_return 0;
}

// Computes 2 * 3 + 2 * 4 = 14, then awaits a child that throws. With suspend set, the first Twice
// and Fails wait one frame each and the second Twice none, so the last line runs 2 frames after
// the start.
Task<void> Sum(std::shared_ptr<TaskRecord> r, bool suspend) {
    ++r->started;
    r->value = co_await Twice(3, suspend) + co_await Twice(4, false);
    try {
        co_await Fails(suspend);
    } catch (const InvalidOperationException& e) {
        r->caught = e.what();
    }
    r->resumedFrame = Time::frameCount();
}

TEST_F(TaskTest, ChildResultsAndExceptionsReachTheAwaiter) {
    for (bool suspend : {false, true}) {
        SCOPED_TRACE(suspend ? "children suspend" : "children complete at once");
        auto r = std::make_shared<TaskRecord>();
        Task<void> task = Sum(r, suspend);
        EXPECT_EQ(r->started, 0) << "a task is lazy: nothing runs until it is started or awaited";
        // Taken before Forget, since without suspension the whole flow runs inside that call and
        // must record this same frame.
        const int frame = Time::frameCount();
        task.Forget(flows);
        RunFrames(3);
        EXPECT_EQ(r->value, 14);
        EXPECT_EQ(r->caught, "The lock is jammed.");
        // A task that completes without suspending continues its awaiter at once; each NextFrame
        // costs exactly one frame.
        EXPECT_EQ(r->resumedFrame, frame + (suspend ? 2 : 0));
        EXPECT_EQ(Scheduler::FlowCount(), 0u);
    }
}

// Depth(3) gives 1 + 1 + 1 + 0 = 3, with four coroutine frames alive at the deepest point. Each
// child is a temporary of its parent's co_return expression and is freed before the parent
// finishes, so the frames go one by one and not in a nested cascade.
Task<int> Depth(int n) {
    if (n == 0) co_return 0;
    co_return 1 + co_await Depth(n - 1);
}

Task<void> MeasureDepth(int n, std::shared_ptr<TaskRecord> r) {
    r->value = co_await Depth(n);
}

// Every link of this chain starts and finishes without suspending: without symmetric transfer
// each link would add a stack frame, and this depth overflows the stack under the sanitizers.
TEST_F(TaskTest, DeepChainsStayOffTheStack) {
    auto r = std::make_shared<TaskRecord>();
    // No frame is run afterwards: the value must be there when Forget returns, which shows that no
    // link went through the scheduler.
    MeasureDepth(200000, r).Forget(flows);
    EXPECT_EQ(r->value, 200000);
}

// A throw before any wait still does not leave the call itself: the body starts only in Forget,
// and the promise holds the exception until the flow ends.
Task<void> Throws(int kind, bool afterWait) {
    if (afterWait) co_await NextFrame();
    if (kind == 0) throw InvalidOperationException("Door jammed");
    if (kind == 1) throw std::runtime_error("plain failure");
    throw OperationCanceledException();
}

TEST_F(TaskTest, ExceptionEscapingAForgottenFlowIsLoggedAsTwoErrors) {
    struct Case {
        const char* name;
        int kind;
        bool afterWait;
        const char* message;    // "" when nothing is logged
        const char* described;  // how the second error begins
    };
    // Each described text ends in a newline, so it must match the whole first line of the second
    // error. The runtime_error is expected under the name std::exception, not its own type.
    const Case cases[] = {
        {"engine exception at once", 0, false, "Door jammed", "InvalidOperationException: Door jammed\n"},
        {"engine exception after a wait", 0, true, "Door jammed", "InvalidOperationException: Door jammed\n"},
        {"standard exception", 1, true, "plain failure", "std::exception: plain failure\n"},
        {"cancellation is not an error", 2, true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the entries of the previous case, so the count of two below belongs to this one
        // alone.
        log.Clear();
        Throws(c.kind, c.afterWait).Forget(flows);
        RunFrames(2);
        const auto errors = log.Errors();
        if (std::string(c.message).empty()) {
            EXPECT_TRUE(errors.empty());
            // Stricter than the check above: a cancelled flow may not leave an entry of any
            // severity.
            EXPECT_TRUE(log.Entries().empty());
        } else {
            ASSERT_EQ(errors.size(), 2u);
            EXPECT_EQ(errors[0], c.message);
            // With a start position of 0, rfind can match only at the beginning, so this is a
            // prefix test.
            EXPECT_EQ(errors[1].rfind(c.described, 0), 0u) << errors[1];
            EXPECT_GT(errors[1].size(), std::string(c.described).size()) << "the stack trace follows";
        }
        EXPECT_EQ(Scheduler::FlowCount(), 0u);
    }
}

Task<int> CanceledChild(bool cancel) {
    co_await NextFrame();
    if (cancel) throw OperationCanceledException();
    co_return 7;
}

Task<void> AwaitSuppressed(bool cancel, std::shared_ptr<TaskRecord> r) {
    // Suppression moves the child's frame into the awaiter, which keeps it alive while this flow
    // is suspended.
    CancelableResult<int> got = co_await CanceledChild(cancel).SuppressCancellationThrow();
    r->canceled = got.isCanceled;
    // The fallback of -1 differs from the record's initial 0, so an empty result cannot be
    // mistaken for a flow that never got this far.
    r->value = got.result.value_or(-1);
    r->resumedFrame = Time::frameCount();
}

TEST_F(TaskTest, SuppressedAwaitReturnsTheFlagInsteadOfThrowing) {
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "completed");
        auto r = std::make_shared<TaskRecord>();
        AwaitSuppressed(cancel, r).Forget(flows);
        // One frame is enough: the child wakes from its NextFrame, and its end continues the
        // awaiting flow in the same frame.
        RunFrames(1);
        EXPECT_EQ(r->canceled, cancel);
        EXPECT_EQ(r->value, cancel ? -1 : 7);
        EXPECT_NE(r->resumedFrame, -1);
    }
    EXPECT_TRUE(log.Entries().empty());
}

Task<std::string> Word(bool suspend) {
    if (suspend) co_await NextFrame();
    co_return "bolt";
}

// A unique_ptr cannot be copied, so this compiles and delivers its text only if the await moves
// the result out.
Task<std::unique_ptr<std::string>> Boxed(bool suspend) {
    if (suspend) co_await NextFrame();
    co_return std::make_unique<std::string>("bolt");
}

Task<void> Quiet(bool suspend) {
    if (suspend) co_await NextFrame();
}

enum class AwaitForm { LvalueTwice, Rvalue, VoidLvalueTwice };

// What each await of one task gave: its value, "done", or the error it threw.
Task<void> AwaitInForm(AwaitForm form, bool suspend, std::shared_ptr<std::vector<std::string>> got) {
    constexpr const char* kPrefix = "threw: ";
    switch (form) {
        case AwaitForm::LvalueTwice: {
            // The named task keeps its frame through both awaits. The second therefore finds a
            // valid but already awaited task and gets the message about a taken result, not the
            // one about an empty task.
            Task<std::string> task = Word(suspend);
            for (int i = 0; i < 2; ++i) {
                try {
                    got->push_back(co_await task);
                } catch (const InvalidOperationException& e) {
                    got->push_back(kPrefix + std::string(e.what()));
                }
            }
            break;
        }
        case AwaitForm::Rvalue: {
            std::unique_ptr<std::string> box = co_await Boxed(suspend);
            got->push_back(box ? *box : "empty");
            break;
        }
        case AwaitForm::VoidLvalueTwice: {
            Task<void> task = Quiet(suspend);
            // There is no value to use up here, yet the second await must fail too: the rule
            // depends on the task having been awaited, not on its result type.
            for (int i = 0; i < 2; ++i) {
                try {
                    co_await task;
                    got->push_back("done");
                } catch (const InvalidOperationException& e) {
                    got->push_back(kPrefix + std::string(e.what()));
                }
            }
            break;
        }
    }
}

TEST_F(TaskTest, ATaskHandsItsResultToOneAwaiter) {
    // Must equal the prefix used in AwaitInForm followed by the exact text thrown by the task's
    // awaiter, so a change to either has to be made here as well.
    const std::string again =
        "threw: A task is awaited once: its result has been taken. Start() it to await it again.";
    struct Case {
        const char* name;
        AwaitForm form;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"an lvalue awaited twice", AwaitForm::LvalueTwice, {"bolt", again}},
        {"an rvalue moves its result out", AwaitForm::Rvalue, {"bolt"}},
        {"a Task<void> lvalue awaited twice", AwaitForm::VoidLvalueTwice, {"done", again}},
    };
    for (const Case& c : cases) {
        for (bool suspend : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (suspend ? ", after a frame" : ", at once"));
            auto got = std::make_shared<std::vector<std::string>>();
            AwaitInForm(c.form, suspend, got).Forget(flows);
            // The longest path waits a single frame. A refused second await throws without
            // suspending and adds none.
            RunFrames(2);
            EXPECT_EQ(*got, c.expected);
        }
    }
}

}  // namespace
}  // namespace Smeltry
