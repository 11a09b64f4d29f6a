/*
 * Checks the tween update list with small entries that append their name to a shared call log, so
 * one vector comparison shows both which entries ran and in what order. An entry's optional action
 * runs inside its own tick, which is how the tests add, remove or throw while the list is being
 * walked.
 */
#include "foundation/tween/update_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/object/exceptions.h"

namespace VORN::Tween {
namespace {

// An entry that records its calls and may run one action when it is ticked.
struct Entry {
    std::string name;
    std::vector<std::string>* calls;
    std::function<void()> onTick;
    void Tick(float /*deltaTime*/) {
        calls->push_back(name);
        if (onTick) onTick();
    }
    // Builds a fresh value on each call. The tests rely on two values made from the same entry
    // comparing equal, since Remove and Contains are handed a new one.
    UpdateFunction Function() { return UpdateFunction::Of<Entry, &Entry::Tick>(this); }
};

TEST(UpdateListTest, TicksNewestFirstAndLeavesAdditionsForTheNextTick) {
    std::vector<std::string> calls;
    UpdateList list;
    Entry late{"late", &calls, {}};
    Entry a{"a", &calls, [&] { list.Add(late.Function()); }};
    Entry b{"b", &calls, {}};
    list.Add(a.Function());
    list.Add(b.Function());
    list.Update(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));
    calls.clear();
    // A second run of the action would add late while it is already in the list, and Add would
    // throw.
    a.onTick = nullptr;
    list.Update(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"late", "b", "a"}));
}

TEST(UpdateListTest, RemovalDuringTickSkipsTheEntryAndAddingItBackCancelsTheRemoval) {
    std::vector<std::string> calls;
    UpdateList list;
    Entry a{"a", &calls, {}};
    Entry b{"b", &calls, {}};
    Entry c{"c", &calls, {}};
    list.Add(a.Function());
    list.Add(b.Function());
    list.Add(c.Function());
    // c was added last and so ticks first, which marks b before the walk gets to it.
    c.onTick = [&] { list.Remove(b.Function()); };
    list.Update(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"c", "a"}));
    EXPECT_EQ(list.Count(), 2u);

    calls.clear();
    // Only a and c are left. Adding a back revives its old place, so it still ticks in this walk;
    // a new entry would have waited for the next one.
    c.onTick = [&] {
        list.Remove(a.Function());
        list.Add(a.Function());
    };
    list.Update(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"c", "a"}));
    EXPECT_TRUE(list.Contains(a.Function()));
}

TEST(UpdateListTest, DoubleAddAndMissingRemoveThrow) {
    std::vector<std::string> calls;
    UpdateList list;
    Entry a{"a", &calls, {}};
    list.Add(a.Function());
    try {
        list.Add(a.Function());
        FAIL() << "no exception";
    } catch (const Smeltry::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Cannot add the given function. It is already in the list");
    }
    list.Remove(a.Function());
    try {
        list.Remove(a.Function());
        FAIL() << "no exception";
    } catch (const Smeltry::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Cannot remove the given function. It was not found in the list");
    }
}

TEST(UpdateListTest, ThrowingEntryStillEndsTheTickAndCarriesOutRemovals) {
    std::vector<std::string> calls;
    UpdateList list;
    Entry a{"a", &calls, {}};
    Entry b{"b", &calls, {}};
    list.Add(a.Function());
    list.Add(b.Function());
    // b ticks before a, so a is already marked when the exception leaves the walk.
    b.onTick = [&] {
        list.Remove(a.Function());
        throw std::runtime_error("boom");
    };
    EXPECT_THROW(list.Update(0.1f), std::runtime_error);
    EXPECT_FALSE(list.Contains(a.Function()));
    list.Remove(b.Function());  // removed at once: the list is no longer ticking
    EXPECT_EQ(list.Count(), 0u);
}

}  // namespace
}  // namespace VORN::Tween
