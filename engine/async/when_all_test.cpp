/*
 * Checks that WhenAll resumes its flow in the frame where the last child ends, keeps results in
 * argument or range order, and holds back a failure until the other children are done. Step() is
 * the building block: it waits a given number of frames, notes its name and then returns or
 * throws. Outer flows combine several steps and store the outcome in a shared WhenAllRecord, which
 * the tests read after running some frames.
 */
#include "engine/async/when_all.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/async/task.h"
#include "engine/async/waits.h"
#include "engine/object/exceptions.h"
#include "engine/object/time.h"
#include "engine/testing/engine_fixture.h"

namespace Smeltry {
namespace {

class WhenAllTest : public Testing::EngineFixture {};

struct WhenAllRecord {
    // Holds names in the order the children ended, while `values` holds results in the order they
    // were passed; the two may differ.
    std::vector<std::string> finished;
    std::vector<int> values;
    std::string caught;
    int resumedFrame = -1;
};

// frames < 0 completes without suspending; `fail` throws once the wait is over.
Task<int> Step(std::string name, int frames, bool fail, std::shared_ptr<WhenAllRecord> r) {
    if (frames >= 0) co_await DelayFrames(frames);
    // Noted before the throw, so a failing child is listed as well.
    r->finished.push_back(name);
    if (fail) throw InvalidOperationException(name + " failed");
    // The name's length tells the results apart: "a", "bb" and "ccc" give 1, 2 and 3.
    co_return static_cast<int>(name.size());
}

Task<void> Quiet(std::string name, int frames, std::shared_ptr<WhenAllRecord> r) {
    co_await Step(std::move(name), frames, false, r);
}

Task<void> AllOfThree(int a, int b, int c, std::shared_ptr<WhenAllRecord> r) {
    const auto [x, y, z] =
        co_await WhenAll(Step("a", a, false, r), Step("bb", b, false, r), Step("ccc", c, false, r));
    r->values = {x, y, z};
    r->resumedFrame = Time::frameCount();
}

Task<void> AllOfRange(std::vector<int> frames, std::shared_ptr<WhenAllRecord> r) {
    std::vector<Task<int>> steps;
    // The name is f + 2 letters long, so frames {2, 0, 1} give the values {4, 2, 3} whatever order
    // the steps end in. f must not be below -2, or the cast would give a huge length.
    for (int f : frames)
        steps.push_back(Step(std::string(static_cast<std::size_t>(f + 2), 's'), f, false, r));
    r->values = co_await WhenAll(std::move(steps));
    r->resumedFrame = Time::frameCount();
}

Task<void> AllVoid(std::shared_ptr<WhenAllRecord> r) {
    co_await WhenAll(Quiet("x", 2, r), Quiet("y", 1, r));
    // An empty range completes at once, so the recorded frame is still that of "x", two after the
    // start.
    std::vector<Task<void>> none;
    co_await WhenAll(std::move(none));
    r->resumedFrame = Time::frameCount();
}

TEST_F(WhenAllTest, CompletesWhenTheLastTaskDoes) {
    struct Case {
        const char* name;
        int a, b, c;
        int resumedFrame;
    };
    const Case cases[] = {
        {"all suspend", 1, 3, 2, 3},
        {"all complete at once", -1, -1, -1, 0},
        {"some complete at once", -1, 2, -1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application::Initialize(MakeSettings());
        auto r = std::make_shared<WhenAllRecord>();
        AllOfThree(c.a, c.b, c.c, r).Forget(flows);
        RunFrames(5);
        EXPECT_EQ(r->values, (std::vector<int>{1, 2, 3})) << "results in argument order";
        EXPECT_EQ(r->resumedFrame, c.resumedFrame);
        EXPECT_EQ(Scheduler::FlowCount(), 0u);
    }
}

TEST_F(WhenAllTest, RangesAndVoidTasks) {
    auto r = std::make_shared<WhenAllRecord>();
    AllOfRange({2, 0, 1}, r).Forget(flows);
    RunFrames(3);
    EXPECT_EQ(r->values, (std::vector<int>{4, 2, 3}));
    EXPECT_EQ(r->resumedFrame, 2);

    auto v = std::make_shared<WhenAllRecord>();
    const int start = Time::frameCount();
    AllVoid(v).Forget(flows);
    RunFrames(3);
    EXPECT_EQ(v->finished, (std::vector<std::string>{"y", "x"}));
    EXPECT_EQ(v->resumedFrame, start + 2);
}

Task<void> AllWithFailures(std::shared_ptr<WhenAllRecord> r) {
    try {
        // The steps end in the reverse of their argument order, so the expected "first failed"
        // shows that time decides which exception is kept, not position.
        co_await WhenAll(Step("slow", 3, false, r), Step("second", 2, true, r), Step("first", 1, true, r));
    } catch (const InvalidOperationException& e) {
        r->caught = e.what();
    }
    r->resumedFrame = Time::frameCount();
}

TEST_F(WhenAllTest, WaitsForEveryTaskThenRethrowsTheFirstFailure) {
    auto r = std::make_shared<WhenAllRecord>();
    AllWithFailures(r).Forget(flows);
    RunFrames(4);
    EXPECT_EQ(r->finished, (std::vector<std::string>{"first", "second", "slow"}));
    EXPECT_EQ(r->caught, "first failed");
    EXPECT_EQ(r->resumedFrame, 3);
    // The second failure is dropped without being logged.
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
}  // namespace Smeltry
