#include "foundation/utils/collection_extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <list>
#include <vector>

#include "engine/math/random.h"
#include "engine/object/exceptions.h"

namespace VORN::Utils {
namespace {

// Hands out scripted draws and records the bounds it was asked for.
struct ScriptedGenerator {
    std::vector<int> draws;
    std::vector<int> bounds;
    std::size_t next = 0;
    int Next(int maxExclusive) {
        bounds.push_back(maxExclusive);
        return draws[next++];
    }
};

TEST(CollectionExtensionsTest, RandomOfAnEmptyCollectionNamesTheCollection) {
    const std::vector<int> empty;
    try {
        CollectionExtensions::Random(empty);
        FAIL() << "expected IndexOutOfRangeException";
    } catch (const Smeltry::IndexOutOfRangeException& e) {
        EXPECT_EQ(
            std::string(e.what()),
            "std::vector<int, std::allocator<int> >: Cannot get a random element from an empty collection!");
    }
    EXPECT_THROW(CollectionExtensions::Random(std::list<int>{}), Smeltry::IndexOutOfRangeException);
}

TEST(CollectionExtensionsTest, RandomDrawsFromTheSharedGeneratorForAnyCollection) {
    const std::vector<std::uint8_t> bytes{3, 5, 7, 9};
    const std::list<std::uint8_t> sameAsList(bytes.begin(), bytes.end());
    Smeltry::Random::InitState(11);
    std::vector<std::uint8_t> picks;
    for (int i = 0; i < 64; ++i) picks.push_back(CollectionExtensions::Random(bytes));
    for (std::uint8_t p : picks) EXPECT_NE(std::find(bytes.begin(), bytes.end(), p), bytes.end());
    EXPECT_GT(std::count(picks.begin(), picks.end(), picks.front()), 0);
    EXPECT_LT(std::count(picks.begin(), picks.end(), picks.front()), 64) << "every pick was the same element";
    // The copied path draws the same index from the same state as the in-place one.
    Smeltry::Random::InitState(11);
    for (std::uint8_t p : picks) EXPECT_EQ(CollectionExtensions::Random(sameAsList), p);
}

TEST(CollectionExtensionsTest, ShuffleCollectionSwapsFromTheBackAndLeavesTheInputAlone) {
    const std::vector<char> input{'a', 'b', 'c', 'd'};
    ScriptedGenerator generator{{0, 0, 1}, {}, 0};
    const std::vector<char> shuffled = CollectionExtensions::ShuffleCollection(input, generator);
    // n = 4: swap 0 and 3 → d b c a; n = 3: swap 0 and 2 → c b d a; n = 2: swap 1 and 1.
    EXPECT_EQ(shuffled, (std::vector<char>{'c', 'b', 'd', 'a'}));
    EXPECT_EQ(generator.bounds, (std::vector<int>{4, 3, 2}));
    EXPECT_EQ(input, (std::vector<char>{'a', 'b', 'c', 'd'}));
}

TEST(CollectionExtensionsTest, ShuffleKeepsEveryElementExactlyOnce) {
    std::vector<int> input(50);
    for (int i = 0; i < 50; ++i) input[static_cast<std::size_t>(i)] = i;
    SystemRandom seeded(1234);
    for (const std::vector<int>& out :
         {CollectionExtensions::Shuffle(input), CollectionExtensions::ShuffleCollection(input, seeded)}) {
        std::vector<int> sorted = out;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, input);
    }
    EXPECT_TRUE(CollectionExtensions::Shuffle(std::vector<int>{}).empty());
}

TEST(SystemRandomTest, SeededGeneratorsRepeatAndStayInBounds) {
    SystemRandom a(42), b(42), other(43);
    bool differs = false;
    for (int i = 0; i < 200; ++i) {
        const int x = a.Next(10);
        EXPECT_EQ(x, b.Next(10));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 10);
        differs = differs || other.Next(10) != x;
        const int r = a.Next(-5, 5);
        b.Next(-5, 5);
        EXPECT_GE(r, -5);
        EXPECT_LT(r, 5);
        const double d = a.NextDouble();
        b.NextDouble();
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(a.Next(1), 0);
    EXPECT_EQ(a.Next(3, 3), 3);
    EXPECT_THROW(a.Next(-1), Smeltry::ArgumentOutOfRangeException);
    EXPECT_THROW(a.Next(5, 4), Smeltry::ArgumentOutOfRangeException);
    // Spans wider than int still land inside.
    for (int i = 0; i < 100; ++i) EXPECT_GE(a.Next(INT32_MIN, INT32_MAX), INT32_MIN);
}

// A shuffle with no seed of its own follows the run's seed: the same seed deals the same orders
// again, and the shared generator's sequence is what it would be without the shuffles.
TEST(SystemRandomTest, AGeneratorWithoutASeedRepeatsWithTheRunsSeed) {
    const auto deal = [](std::uint32_t runSeed) {
        Smeltry::Random::InitState(runSeed);
        std::vector<std::vector<int>> orders;
        for (int i = 0; i < 3; ++i)
            orders.push_back(CollectionExtensions::Shuffle(std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
        orders.push_back({static_cast<int>(Smeltry::Random::NextUInt())});
        return orders;
    };
    const auto first = deal(7);
    EXPECT_EQ(deal(7), first);
    EXPECT_NE(deal(8), first);
    EXPECT_NE(first[0], first[1]) << "each generator takes a seed of its own";
    Smeltry::Random::InitState(7);
    EXPECT_EQ(static_cast<int>(Smeltry::Random::NextUInt()), first[3][0]);
}

TEST(SystemRandomTest, AnySeedIsAccepted) {
    // Seeds above the generator's own constant start its table below zero; a default seed can be any
    // of these.
    for (int seed : {0, -5, 161803399, 2000000000, INT32_MAX, INT32_MIN}) {
        SystemRandom generator(seed);
        for (int i = 0; i < 100; ++i) {
            const int x = generator.Next();
            EXPECT_GE(x, 0) << seed;
            EXPECT_LT(x, INT32_MAX) << seed;
        }
    }
    SystemRandom negative(-5), positive(5);
    EXPECT_EQ(negative.Next(), positive.Next()) << "a seed and its negation draw the same";
}

}  // namespace
}  // namespace VORN::Utils
