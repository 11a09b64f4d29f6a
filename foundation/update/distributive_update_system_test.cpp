/*
 * Checks a scheduler that spreads its receivers over frames: the queue of a rank has as many slots
 * as the rank's period, and one pass runs one slot of each queue. The cases put receivers into
 * slots and drive passes by hand or through engine frames. They then compare the recorded passes
 * or call counts with what the period predicts. The queues are static and hold bare pointers, so a
 * plain receiver has to be taken out before its memory goes.
 */
#include "foundation/update/distributive_update_system.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/object/exceptions.h"
#include "engine/scene/trellin.h"
#include "engine/testing/allocation_counter.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/register_types.h"

namespace Tarsk::Utils::DistributiveUpdate {
namespace {

using Rank = DistributiveUpdateSystem::Rank;

struct Receiver : IDistributedUpdateReceiver {
    std::vector<int> passes;
    std::function<void()> onUpdate;
    // Read without a check on each update, so it has to be set before the receiver's first call;
    // Make does that.
    int* clock = nullptr;
    void DistributedUpdate() override {
        // Recorded before onUpdate runs, so inside the callback passes.size() already includes the
        // current call: 1 means the first.
        passes.push_back(*clock);
        if (onUpdate) onUpdate();
    }
};

// A receiver that is an engine component, as most are.
class ScannerComponent : public Smeltry::Cogwork, public IDistributedUpdateReceiver {
  public:
    int calls = 0;
    void DistributedUpdate() override { ++calls; }
};

// The scheduler's tables live for the process, so every case works relative to the slot each
// queue runs next and takes its receivers out again at the end.
class DistributiveUpdateSystemTest : public Smeltry::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Grimhollow::RegisterFoundationTypes();
    }
    void TearDown() override {
        // Catching inside the loop lets the remaining entries still be taken out when one is
        // already gone. The receivers are members of the fixture, so their pointers are still
        // valid here.
        for (auto& [rank, slot, receiver] : added) {
            try {
                DistributiveUpdateSystem::Remove(rank, slot, receiver);
            } catch (const Smeltry::Exception&) {
                // removed by the case itself
            }
        }
        EngineFixture::TearDown();
    }

    Receiver& Make() {
        receivers.emplace_back();
        receivers.back().clock = &pass;
        return receivers.back();
    }
    int Add(Rank rank, Receiver& r) {
        const int slot = DistributiveUpdateSystem::Add(rank, &r);
        added.emplace_back(rank, slot, &r);
        return slot;
    }
    int Add(Rank rank, int slotIndex, Receiver& r) {
        const int slot = DistributiveUpdateSystem::Add(rank, slotIndex, &r);
        // Keeps the slot that was returned, not the index asked for, because an index past the end
        // wraps: 4 in a queue of 3 slots gives 1.
        added.emplace_back(rank, slot, &r);
        return slot;
    }
    // The slot of `rank` that runs on the next pass.
    static int NextSlot(Rank rank) {
        const auto& q = DistributiveUpdateSystem::QueueOf(rank);
        // A tick of 7 in a queue of period 5 means slot 2 is next.
        return q.updateTick % q.Frequency;
    }
    static int Load(Rank rank, int slot) {
        return DistributiveUpdateSystem::QueueOf(rank).totalUpdates[static_cast<std::size_t>(slot)];
    }
    void Pass(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Raised before the queues run, so receivers record the first pass as 1.
            ++pass;
            DistributiveUpdateSystem::UpdateQueues();
        }
    }

    int pass = 0;
    // A deque, because growing at the end leaves earlier elements in place; the scheduler and the
    // cases hold pointers and references to them.
    std::deque<Receiver> receivers;
    std::vector<std::tuple<Rank, int, IDistributedUpdateReceiver*>> added;
};

TEST_F(DistributiveUpdateSystemTest, RankValuesArePeriodsAndQueuesAreBuiltInAscendingOrder) {
    const std::pair<Rank, int> ranks[] = {
        {Rank::Critical, 2}, {Rank::Important, 3}, {Rank::Normal, 5}, {Rank::Low, 12}, {Rank::Lowest, 30}};
    for (const auto& [rank, period] : ranks) {
        EXPECT_EQ(static_cast<int>(rank), period);
        const auto& q = DistributiveUpdateSystem::QueueOf(rank);
        EXPECT_EQ(q.Frequency, period);
        EXPECT_EQ(q.updateLists.size(), static_cast<std::size_t>(period));
        EXPECT_EQ(q.totalUpdates.size(), static_cast<std::size_t>(period));
    }
}

TEST_F(DistributiveUpdateSystemTest, AddPicksTheLeastLoadedSlotLowestIndexFirst) {
    // Whatever other cases left behind, fill the queue evenly first.
    std::vector<int> slots;
    // Over three empty slots, the first three adds take 0, 1 and 2. The tie at one each then goes
    // to 0, and the next tie, between 1 and 2, goes to 1, which leaves slot 2 with a single
    // receiver.
    for (int i = 0; i < 5; ++i) slots.push_back(Add(Rank::Important, Make()));
    EXPECT_EQ(slots, (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_EQ(Load(Rank::Important, 0), 2);
    EXPECT_EQ(Load(Rank::Important, 2), 1);
}

TEST_F(DistributiveUpdateSystemTest, EachReceiverIsCalledOncePerPeriodOfItsRank) {
    const Rank ranks[] = {Rank::Critical, Rank::Important, Rank::Normal, Rank::Low, Rank::Lowest};
    std::vector<Receiver*> byRank;
    for (Rank rank : ranks) {
        Receiver& r = Make();
        Add(rank, r);
        byRank.push_back(&r);
    }
    // The longest period is 30. Its first call comes by pass 30 at the latest and its third by
    // pass 90, so 95 passes give each rank the three calls asserted below.
    Pass(95);
    for (std::size_t i = 0; i < std::size(ranks); ++i) {
        const int period = static_cast<int>(ranks[i]);
        const auto& passes = byRank[i]->passes;
        ASSERT_GE(passes.size(), 3u) << period;
        EXPECT_LE(passes.front(), period);
        for (std::size_t k = 1; k < passes.size(); ++k) EXPECT_EQ(passes[k] - passes[k - 1], period);
    }
}

TEST_F(DistributiveUpdateSystemTest, ReceiversOfOneRankAreSpreadOverTheFrames) {
    int calls = 0;
    for (int i = 0; i < 10; ++i) {
        Receiver& r = Make();
        r.onUpdate = [&calls] { ++calls; };
        Add(Rank::Normal, r);
    }
    // Ten receivers over five slots are two per slot, so each pass must make two calls wherever
    // the tick stands at the start.
    for (int i = 0; i < 5; ++i) {
        calls = 0;
        Pass();
        EXPECT_EQ(calls, 2) << "pass " << i;
    }
}

TEST_F(DistributiveUpdateSystemTest, ASlotRunsItsNewestReceiverFirst) {
    const int slot = NextSlot(Rank::Critical);
    std::vector<std::string> order;
    Receiver& a = Make();
    Receiver& b = Make();
    a.onUpdate = [&] { order.push_back("a"); };
    b.onUpdate = [&] { order.push_back("b"); };
    Add(Rank::Critical, slot, a);
    // Both share the slot that runs next, so a single pass is enough to show their order.
    Add(Rank::Critical, slot, b);
    Pass();
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a"}));
}

TEST_F(DistributiveUpdateSystemTest, ReceiverRemovingItselfDuringItsUpdateIsGoneAfterThePass) {
    const int slot = NextSlot(Rank::Critical);
    Receiver& r = Make();
    Receiver& older = Make();
    Add(Rank::Critical, slot, older);
    Add(Rank::Critical, slot, r);
    r.onUpdate = [&] { DistributiveUpdateSystem::Remove(Rank::Critical, slot, &r); };
    // With a period of 2 the slot runs on passes 1, 3 and 5. The newer receiver leaves on pass 1,
    // while the older one, reached after it in the same walk, is called all three times.
    Pass(5);
    EXPECT_EQ(r.passes.size(), 1u);
    EXPECT_EQ(older.passes.size(), 3u) << "the entries around the removed one still run";
    EXPECT_FALSE(DistributiveUpdateSystem::QueueOf(Rank::Critical).updateLists[slot].Contains(&r));
}

TEST_F(DistributiveUpdateSystemTest, ReceiverRemovedAndReAddedDuringThePassKeepsItsPlace) {
    const int slot = NextSlot(Rank::Critical);
    std::vector<std::string> order;
    Receiver& a = Make();
    Receiver& b = Make();
    a.onUpdate = [&] { order.push_back("a"); };
    b.onUpdate = [&] {
        order.push_back("b");
        if (b.passes.size() == 1) {
            // Goes to the scheduler directly, since the fixture already holds this rank, slot and
            // receiver from the first add and needs only one removal for them.
            DistributiveUpdateSystem::Remove(Rank::Critical, slot, &b);
            DistributiveUpdateSystem::Add(Rank::Critical, slot, &b);
        }
    };
    Add(Rank::Critical, slot, a);
    Add(Rank::Critical, slot, b);
    // The slot runs on passes 1 and 3. The order is the same both times, and the load ends at 2
    // because the add puts back what the removal took off.
    Pass(3);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "b", "a"}));
    EXPECT_EQ(Load(Rank::Critical, slot), 2);
}

TEST_F(DistributiveUpdateSystemTest, ReceiverAddedDuringAPassOfItsSlotIsFirstCalledOnePeriodLater) {
    const int slot = NextSlot(Rank::Normal);
    Receiver& host = Make();
    Receiver& late = Make();
    host.onUpdate = [&] {
        // Limited to the first call, because adding the same receiver to this slot again would
        // throw.
        if (host.passes.size() == 1) Add(Rank::Normal, slot, late);
    };
    Add(Rank::Normal, slot, host);
    // The host is called on passes 1, 6 and 11. The late receiver joins during pass 1 and is
    // called on 6 and 11.
    Pass(11);
    ASSERT_EQ(host.passes.size(), 3u);
    EXPECT_EQ(late.passes, (std::vector<int>{host.passes[1], host.passes[2]}));
    EXPECT_EQ(late.passes.front() - host.passes.front(), 5);
}

TEST_F(DistributiveUpdateSystemTest, AddingTheSameReceiverTwice) {
    Receiver& r = Make();
    Add(Rank::Important, 0, r);
    try {
        DistributiveUpdateSystem::Add(Rank::Important, 3, &r);  // 3 wraps to slot 0
        FAIL() << "a second add to the same slot must throw";
    } catch (const Smeltry::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Cannot add the given function. It is already in the list");
    }
    EXPECT_EQ(Add(Rank::Important, 4, r), 1) << "another slot takes it";
    // Six passes are two periods of 3, and slots 0 and 1 each call it once per period, which makes
    // four calls.
    Pass(6);
    EXPECT_EQ(r.passes.size(), 4u) << "held by two slots, it runs twice per period";
}

TEST_F(DistributiveUpdateSystemTest, RemovingAnAbsentReceiver) {
    Receiver& r = Make();
    DistributiveUpdateSystem::Remove(Rank::Low, &r);  // never added: nothing happens
    // Read before the failed removal, so that a load lowered by mistake would show.
    const int before = Load(Rank::Low, 4);
    try {
        DistributiveUpdateSystem::Remove(Rank::Low, 4, &r);
        FAIL() << "an indexed removal of an absent receiver must throw";
    } catch (const Smeltry::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Cannot remove the given function. It was not found in the list");
    }
    EXPECT_EQ(Load(Rank::Low, 4), before);

    Add(Rank::Low, 7, r);
    // No slot is given, so the removal has to find slot 7 itself. The fixture's own attempt on
    // this entry later throws and is swallowed in TearDown.
    DistributiveUpdateSystem::Remove(Rank::Low, &r);
    EXPECT_EQ(Load(Rank::Low, 7), 0);
    EXPECT_FALSE(DistributiveUpdateSystem::QueueOf(Rank::Low).updateLists[7].Contains(&r));
}

TEST_F(DistributiveUpdateSystemTest, ReceiverExceptionStopsItsSlotForThatFrameOnly) {
    const int slot = NextSlot(Rank::Critical);
    Receiver& older = Make();
    Receiver& thrower = Make();
    Receiver& quitter = Make();
    Add(Rank::Critical, slot, older);
    Add(Rank::Critical, slot, quitter);
    Add(Rank::Critical, slot, thrower);
    thrower.onUpdate = [&] {
        // The slot runs thrower, quitter, older. The second call comes on pass 3, when each of
        // them has run once.
        if (thrower.passes.size() != 2) return;
        DistributiveUpdateSystem::Remove(Rank::Critical, slot, &quitter);
        throw Smeltry::InvalidOperationException("jammed");
    };
    Pass();
    // Pass 2 runs the other slot and pass 3 throws before quitter and older are reached.
    EXPECT_THROW(Pass(2), Smeltry::InvalidOperationException);
    EXPECT_EQ(older.passes.size(), 1u) << "the receivers after the failing one wait a period";
    // These two passes run the slot once more: older gets its second call, and the load has gone
    // from 3 to 2 with quitter's removal.
    Pass(2);
    EXPECT_EQ(older.passes.size(), 2u);
    EXPECT_EQ(quitter.passes.size(), 1u) << "a removal made before the failure still holds";
    EXPECT_FALSE(DistributiveUpdateSystem::QueueOf(Rank::Critical).updateLists[slot].Contains(&quitter));
    EXPECT_EQ(Load(Rank::Critical, slot), 2);
}

TEST_F(DistributiveUpdateSystemTest, ComponentRunsTheQueuesEveryFrame) {
    Receiver& r = Make();
    Add(Rank::Critical, r);
    // Engine frames drive this case instead of Pass, so the pass counter stays at 0 and only the
    // number of recorded calls has meaning.
    RunFrames(4);
    EXPECT_TRUE(r.passes.empty()) << "receivers wait until the scheduler exists";

    auto* host = Smeltry::Trellin::Create("DistributiveUpdateSystem");
    auto* system = host->AddComponent<DistributiveUpdateSystem>();
    EXPECT_EQ(DistributiveUpdateSystem::Instance(), system);
    RunFrames(4);
    EXPECT_EQ(r.passes.size(), 2u);

    host->AddComponent<DistributiveUpdateSystem>();
    bool reported = false;
    for (const auto& e : log.Entries()) {
        reported |=
            e.message.find("You should not have more than 1 DistributiveUpdateSystem") != std::string::npos;
    }
    EXPECT_TRUE(reported);
    // Four more frames at period 2 add two calls to the earlier two. If both components ran the
    // queues, the total would be six.
    RunFrames(4);
    EXPECT_EQ(r.passes.size(), 4u) << "a second scheduler must not run the queues again";
}

TEST_F(DistributiveUpdateSystemTest, DestroyedComponentThatNeverRemovedItselfIsSkippedAndDropped) {
    auto* host = Smeltry::Trellin::Create("zombie");
    auto* scanner = host->AddComponent<ScannerComponent>();
    // Bypasses the fixture's helper, so that TearDown keeps no pointer to the component destroyed
    // below.
    const int slot = DistributiveUpdateSystem::Add(Rank::Critical, scanner);
    Pass(2);
    EXPECT_EQ(scanner->calls, 1);
    const int load = Load(Rank::Critical, slot);
    Smeltry::Object::DestroyImmediate(host);
    // Two passes cover the whole period, so the slot holding the dead entry is certain to be run.
    Pass(2);  // must not call into freed memory
    EXPECT_EQ(Load(Rank::Critical, slot), load - 1);
}

TEST_F(DistributiveUpdateSystemTest, AFrameWithFiveThousandReceiversAllocatesNothing) {
    // Receiver would not do here: it appends to a vector on each call, which could allocate during
    // the measured frames.
    struct Counting : IDistributedUpdateReceiver {
        int calls = 0;
        void DistributedUpdate() override { ++calls; }
    };
    std::vector<Counting> receivers(5000);
    const Rank ranks[] = {Rank::Critical, Rank::Important, Rank::Normal, Rank::Low, Rank::Lowest};
    for (std::size_t i = 0; i < receivers.size(); ++i)
        DistributiveUpdateSystem::Add(ranks[i % 5], &receivers[i]);
    for (int frame = 0; frame < 30; ++frame) DistributiveUpdateSystem::UpdateQueues();  // every slot once
    Smeltry::Testing::AllocationCounter counter;
    for (int frame = 0; frame < 60; ++frame) DistributiveUpdateSystem::UpdateQueues();
    EXPECT_EQ(counter.Allocations(), 0u);
    int calls = 0;
    for (const Counting& r : receivers) calls += r.calls;
    // Over the 90 frames the 1000 Critical receivers alone are called 45 times each, so this only
    // proves that the queues really ran.
    EXPECT_GT(calls, 5000);
    // These receivers are locals and are gone before TearDown, so they must leave the static
    // queues here.
    for (std::size_t i = 0; i < receivers.size(); ++i)
        DistributiveUpdateSystem::Remove(ranks[i % 5], &receivers[i]);
}

}  // namespace
}  // namespace Tarsk::Utils::DistributiveUpdate
