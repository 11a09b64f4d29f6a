#pragma once

#include <concepts>
#include <iterator>
#include <ranges>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/math/random.h"
#include "engine/object/exceptions.h"
#include "foundation/utils/system_random.h"

namespace VORN::Utils {

namespace detail {
// The C++ name of a type as the compiler spells it ("std::vector<int, std::allocator<int> >").
std::string TypeName(const std::type_info& type);
}  // namespace detail

// A source of uniform draws for shuffles: SystemRandom, or a test's scripted stand-in.
template <class G>
concept ShuffleGenerator = requires(G& generator, int maxExclusive) {
    { generator.Next(maxExclusive) } -> std::convertible_to<int>;
};

// Random picks and shuffles over any collection (random perk and offer picks, object references,
// the per-character records of text animations); the same for every element type.
struct CollectionExtensions {
    // An element drawn uniformly with the engine's shared generator (Smeltry::Random), so seeded
    // runs pick the same. A random-access collection is indexed in place; any other is first copied.
    //
    // An empty collection throws Smeltry::IndexOutOfRangeException with the collection's text form
    // followed by ": Cannot get a random element from an empty collection!". A collection's text
    // form is its type's name as the compiler spells it, e.g.
    // "std::vector<int, std::allocator<int> >: Cannot get a random element from an empty collection!".
    template <std::ranges::input_range C>
    static std::ranges::range_value_t<C> Random(const C& collection) {
        if constexpr (std::ranges::random_access_range<const C> && std::ranges::sized_range<const C>) {
            const auto count = static_cast<int>(std::ranges::size(collection));
            if (count == 0) ThrowEmpty(typeid(C));
            return std::ranges::begin(collection)[Smeltry::Random::Range(0, count)];
        } else {
            const auto copy = ToVector(collection);
            if (copy.empty()) ThrowEmpty(typeid(C));
            return copy[static_cast<std::size_t>(Smeltry::Random::Range(0, static_cast<int>(copy.size())))];
        }
    }

    // A shuffled copy, drawn with a new SystemRandom seeded from the run's stream of generator seeds.
    template <std::ranges::input_range C>
    static std::vector<std::ranges::range_value_t<C>> Shuffle(const C& collection) {
        SystemRandom generator;
        return ShuffleCollection(collection, generator);
    }

    // A shuffled copy; the input is left unchanged. Fisher–Yates over the copy: for n from the
    // length down to 2, draw k = generator.Next(n) in [0, n − 1] and swap elements k and n − 1.
    template <std::ranges::input_range C, ShuffleGenerator G>
    static std::vector<std::ranges::range_value_t<C>> ShuffleCollection(const C& collection, G& generator) {
        auto array = ToVector(collection);
        for (int n = static_cast<int>(array.size()); n > 1; --n) {
            const int k = static_cast<int>(generator.Next(n));
            using std::swap;
            swap(array[static_cast<std::size_t>(k)], array[static_cast<std::size_t>(n - 1)]);
        }
        return array;
    }

  private:
    template <class C>
    static std::vector<std::ranges::range_value_t<C>> ToVector(const C& collection) {
        return std::vector<std::ranges::range_value_t<C>>(std::ranges::begin(collection),
                                                          std::ranges::end(collection));
    }

    [[noreturn]] static void ThrowEmpty(const std::type_info& type);
};

}  // namespace VORN::Utils
