/*
 * Checks which receivers a dispatcher gathers for each scope and in what order, and what happens
 * as receivers are added, removed or destroyed. The fixture's tree has a receiver on every object
 * that logs the object's name, so the list returned by Hit shows both membership and order.
 * Gathering happens in Start, so the scope has to be set before the first frame runs.
 */
#include "foundation/scenes/abstract_event_dispatcher_behaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/testing/allocation_counter.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/register_types.h"

namespace Tarsk::Utils {
namespace {

// Not an engine type itself, so it can be implemented both by a component and by a plain object,
// the two cases AddReceiver tells apart.
class IHitReceiver {
  public:
    virtual ~IHitReceiver() = default;
    virtual void OnHit(std::vector<std::string>& log) = 0;
};

class HitReceiver : public Smeltry::Cogwork, public IHitReceiver {
  public:
    void OnHit(std::vector<std::string>& log) override { log.push_back(Name()); }
};

class HitDispatcher : public AbstractEventDispatcherBehaviour<IHitReceiver> {
    SMELTRY_TYPE(HitDispatcher, AbstractEventDispatcherBehaviour<IHitReceiver>)

  public:
    // ForEachReceiver is protected; this opens it to the tests and returns the visits in order.
    std::vector<std::string> Hit() {
        std::vector<std::string> log;
        ForEachReceiver([&log](IHitReceiver& r) { r.OnHit(log); });
        return log;
    }
};

// root R > parent P > { S (the dispatcher), B, IB (inactive) }, and S > { C, IC (inactive) };
// every object carries a receiver, S too.
class AbstractEventDispatcherBehaviourTest : public Smeltry::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Grimhollow::RegisterFoundationTypes();
        auto* r = Make("R", nullptr);
        auto* p = Make("P", r);
        s = Make("S", p);
        Make("B", p);
        Make("IB", p)->SetActive(false);
        Make("C", s);
        Make("IC", s)->SetActive(false);
    }
    Smeltry::Trellin* Make(const std::string& name, Smeltry::Trellin* parent) {
        auto* t =
            parent ? Smeltry::Trellin::Create(name, parent->GetTransform()) : Smeltry::Trellin::Create(name);
        t->AddComponent<HitReceiver>();
        return t;
    }
    // Setting the scope before the frame matters: Start reads it once, and the default would
    // gather from the children.
    HitDispatcher* StartDispatcher(Smeltry::Trellin* on, ReceiverScope scope) {
        auto* d = on->AddComponent<HitDispatcher>();
        d->SetAutoRegisterReceivers(scope);
        RunFrames(1);
        return d;
    }
    Smeltry::Trellin* s = nullptr;
};

TEST_F(AbstractEventDispatcherBehaviourTest, CollectsReceiversByScopeOnStart) {
    struct Case {
        ReceiverScope scope;
        std::vector<std::string> expected;
    };
    // InChildren goes depth first and leaves out the inactive IC. Parent begins at S itself and
    // climbs to the root. Siblings takes all the parent's children without an activity check, so S
    // and the inactive IB are both in.
    const Case cases[] = {
        {ReceiverScope::None, {}},
        {ReceiverScope::InChildren, {"S", "C"}},
        {ReceiverScope::Self, {"S"}},
        {ReceiverScope::Parent, {"S", "P", "R"}},
        {ReceiverScope::Siblings, {"S", "B", "IB"}},
    };
    for (const Case& c : cases) {
        HitDispatcher* d = StartDispatcher(s, c.scope);
        EXPECT_EQ(d->Hit(), c.expected) << static_cast<int>(c.scope);
        EXPECT_FALSE(d->IsInvalid());
        // Removed at once, so the next scope starts with a single dispatcher on S.
        Smeltry::Object::DestroyImmediate(d);
    }
}

TEST_F(AbstractEventDispatcherBehaviourTest, SiblingsAtTheSceneRootIsAnErrorAndCollectsNothing) {
    auto* root = Smeltry::Trellin::Create("lonely");
    root->AddComponent<HitReceiver>();
    // With no parent there are no siblings to list, so Start logs the error and leaves the list
    // empty.
    HitDispatcher* d = StartDispatcher(root, ReceiverScope::Siblings);
    EXPECT_TRUE(d->IsInvalid());
    EXPECT_TRUE(d->Receivers().empty());
    EXPECT_EQ(
        log.Errors(),
        (std::vector<std::string>{"Cannot register receivers for siblings as in the root of the scene!"}));
}

TEST_F(AbstractEventDispatcherBehaviourTest, UnknownScopeFailsTheStart) {
    // No enumerator has the value 9, so Start throws from its default case. The engine logs the
    // exception, which is why the test searches the log and expects no throw here.
    HitDispatcher* d = StartDispatcher(s, static_cast<ReceiverScope>(9));
    EXPECT_TRUE(d->Receivers().empty());
    bool reported = false;
    for (const auto& e : log.Entries()) reported |= e.type == Smeltry::LogType::Exception;
    EXPECT_TRUE(reported);
}

// A dispatcher that starts in a frame of play (a walker's body parts as it rises), once one like it
// has come and gone, gathers its receivers without allocating, whatever its scope.
TEST_F(AbstractEventDispatcherBehaviourTest, AStartOnceOneLikeItWentAllocatesNothing) {
    // Expected counts: S and C; S, P and R; S, B and IB.
    const std::pair<ReceiverScope, std::size_t> cases[] = {
        {ReceiverScope::InChildren, 2u}, {ReceiverScope::Parent, 3u}, {ReceiverScope::Siblings, 3u}};
    for (const auto& [scope, receivers] : cases) {
        SCOPED_TRACE(static_cast<int>(scope));
        std::size_t allocations = 0;
        // The first round may allocate; destroying its dispatcher gives the room back to the pool
        // for the second. The count is overwritten, so the final check sees the second round
        // alone.
        for (int round = 0; round < 2; ++round) {
            auto* d = s->AddComponent<HitDispatcher>();
            d->SetAutoRegisterReceivers(scope);
            // Created after the component is added and set up, so the count covers the frame with
            // Start and not the set-up.
            const Smeltry::Testing::AllocationCounter counter;
            RunFrames(1);
            allocations = counter.Allocations();
            EXPECT_EQ(d->Receivers().size(), receivers);
            Smeltry::Object::DestroyImmediate(d);
        }
        EXPECT_EQ(allocations, 0u);
    }
}

TEST_F(AbstractEventDispatcherBehaviourTest, AddAndRemoveReceivers) {
    HitDispatcher* d = StartDispatcher(s, ReceiverScope::Self);
    // C was made first under S, so it is child 0. The Self scope has left it out, and it can be
    // added by hand.
    auto* c = s->GetTransform()->GetChild(0)->GetTrellin()->GetComponent<HitReceiver>();
    d->AddReceiver(c);
    try {
        d->AddReceiver(c);
        FAIL() << "adding a receiver twice must throw";
    } catch (const Smeltry::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "You already added this receiver.");
    }
    // A single C shows that the refused second call left the list as it was.
    EXPECT_EQ(d->Hit(), (std::vector<std::string>{"S", "C"}));
    EXPECT_TRUE(d->RemoveReceiver(c));
    EXPECT_FALSE(d->RemoveReceiver(c));
    EXPECT_EQ(d->Hit(), (std::vector<std::string>{"S"}));
}

TEST_F(AbstractEventDispatcherBehaviourTest, DestroyedReceiverIsPassedOver) {
    HitDispatcher* d = StartDispatcher(s, ReceiverScope::InChildren);
    // The handle stays in the list, but its owner is gone, so Get gives null and the visit skips
    // it.
    Smeltry::Object::DestroyImmediate(s->GetTransform()->GetChild(0)->GetTrellin());
    EXPECT_EQ(d->Hit(), (std::vector<std::string>{"S"}));
}

// A receiver held inside a component (a zombie's body part) lives as long as its owner.
class PartReceiver : public IHitReceiver {
  public:
    void OnHit(std::vector<std::string>& log) override { log.emplace_back("part"); }
};

TEST_F(AbstractEventDispatcherBehaviourTest, APlainReceiverIsReachedWhileItsOwnerLivesAndNeedsOne) {
    HitDispatcher* d = StartDispatcher(s, ReceiverScope::None);
    PartReceiver part;
    // A plain object has no engine object to be tracked by, so the call without an owner throws
    // before anything is stored.
    EXPECT_THROW(d->AddReceiver(&part), Smeltry::ArgumentException);
    EXPECT_TRUE(d->Receivers().empty());
    Smeltry::Trellin* owner = Smeltry::Trellin::Create("Owner");
    d->AddReceiver(&part, owner);
    EXPECT_EQ(d->Hit(), (std::vector<std::string>{"part"}));
    // The part itself is a local and still exists here, so its absence from the log comes from the
    // owner check alone.
    Smeltry::Object::DestroyImmediate(owner);
    EXPECT_TRUE(d->Hit().empty()) << "its owner gone, the part is never reached";
}

TEST_F(AbstractEventDispatcherBehaviourTest, EachReceiverKindIsItsOwnRegisteredType) {
    auto& registry = Smeltry::TypeRegistry::Instance();
    const Smeltry::TypeInfo& info = registry.Register<HitDispatcher>();
    ASSERT_NE(info.base, nullptr);
    // Matches just the start of the template's name; the rest depends on the receiver type.
    EXPECT_NE(info.base->name.find("AbstractEventDispatcherBehaviour<"), std::string::npos);
    // The field is described in the template, so it is looked up on the base and not on
    // HitDispatcher.
    EXPECT_NE(info.base->FindField("autoRegisterReceivers"), nullptr);
}

}  // namespace
}  // namespace Tarsk::Utils
