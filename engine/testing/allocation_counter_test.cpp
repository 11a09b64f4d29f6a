/*
 * Checks the allocation counter against a table of small actions, each with a known number of
 * allocations. Every action frees what it takes, so one expected number serves for both
 * allocations and deallocations. A second test covers restarting the count.
 */
#include "engine/testing/allocation_counter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace Smeltry::Testing {
namespace {

// Optimised builds may drop an allocation that is freed unseen; publishing the pointer keeps it.
void* volatile g_seen = nullptr;
template <class T>
T* Seen(T* p) {
    g_seen = p;
    return p;
}

// The zero-allocation checks elsewhere are only worth something if the counter really sees every
// form of operator new, and nothing else.
TEST(AllocationCounterTest, CountsEveryFormOfOperatorNewAndNothingElse) {
    struct alignas(64) Wide {
        char bytes[64];
    };
    struct Case {
        const char* name;
        std::function<void()> action;
        std::size_t allocations;
    };
    const Case cases[] = {
        {"new and delete", [] { delete Seen(new int(3)); }, 1},
        {"array new", [] { delete[] Seen(new char[100]); }, 1},
        {"over-aligned new", [] { Seen(std::make_unique<Wide>().get()); }, 1},
        {"nothrow new", [] { ::operator delete(Seen(::operator new(8, std::nothrow))); }, 1},
        {"vector growth",
         [] {
             // The first reserve takes one block. The second takes a larger one and frees the
             // first, and the vector's end frees that, giving two of each.
             std::vector<int> v;
             v.reserve(4);
             Seen(v.data());
             v.reserve(400);
             Seen(v.data());
         },
         2},
        {"malloc is not operator new", [] { std::free(Seen(std::malloc(32))); }, 0},
        {"short string stays inline", [] { std::string s("abc"); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Constructed after the trace, whose message may allocate, so that the counts start with
        // the action.
        AllocationCounter counter;
        c.action();
        // Both counts are read before the first EXPECT, because an assertion may itself allocate.
        const std::size_t allocations = counter.Allocations();
        const std::size_t deallocations = counter.Deallocations();
        EXPECT_EQ(allocations, c.allocations);
        EXPECT_EQ(deallocations, c.allocations);
    }
}

TEST(AllocationCounterTest, ResetStartsTheCountAgain) {
    AllocationCounter counter;
    auto kept = std::make_unique<int>(1);
    EXPECT_EQ(counter.Allocations(), 1u);
    counter.Reset();
    EXPECT_EQ(counter.Allocations(), 0u);
    // The block was taken before Reset, yet its release counts: the new count covers events, not
    // blocks.
    kept.reset();
    EXPECT_EQ(counter.Deallocations(), 1u);
}

}  // namespace
}  // namespace Smeltry::Testing
