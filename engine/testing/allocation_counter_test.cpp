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
        {"new and delete", [] { delete new int(3); }, 1},
        {"array new", [] { delete[] new char[100]; }, 1},
        {"over-aligned new", [] { auto p = std::make_unique<Wide>(); }, 1},
        {"nothrow new", [] { ::operator delete(::operator new(8, std::nothrow)); }, 1},
        {"vector growth",
         [] {
             std::vector<int> v;
             v.reserve(4);
             v.reserve(400);
         },
         2},
        {"malloc is not operator new", [] { std::free(std::malloc(32)); }, 0},
        {"short string stays inline", [] { std::string s("abc"); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AllocationCounter counter;
        c.action();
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
    kept.reset();
    EXPECT_EQ(counter.Deallocations(), 1u);
}

}  // namespace
}  // namespace Smeltry::Testing
