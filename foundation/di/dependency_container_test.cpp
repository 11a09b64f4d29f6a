/*
 * Exercises look-up, injection and teardown of the container against a running engine, with small
 * service and component types made for the purpose. The handlers append to one shared log,
 * g_calls, so a test can check who was told and in which order. The fixture registers the types,
 * clears the log and builds fresh services before each test; a test then fills its own container,
 * injects and compares fields, log and warnings.
 */
#include "foundation/di/dependency_container.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/register_engine_types.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"
#include "engine/testing/allocation_counter.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/di/i_dependency_destruction_handler.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"
#include "foundation/di/ignore_scene_injection.h"
#include "foundation/register_types.h"

namespace Sockwell {
namespace {

using Smeltry::Ref;

// Some tests also clear this between two injections, to see the second alone.
std::vector<std::string> g_calls;

// Not derived from Object, so finding a service by it takes a cast across to a sibling base.
class IWeapons {
  public:
    virtual ~IWeapons() = default;
};

class Armoury : public Smeltry::Object, public IWeapons {
    SMELTRY_TYPE(Armoury, Smeltry::Object)
};
// A second implementer of IWeapons, so that registration order has to decide between the two.
class SecondArmoury : public Smeltry::Object, public IWeapons {
    SMELTRY_TYPE(SecondArmoury, Smeltry::Object)
};
class Clock : public Smeltry::Object {
    SMELTRY_TYPE(Clock, Smeltry::Object)
};
class FastClock : public Clock {
    SMELTRY_TYPE(FastClock, Clock)
};

// A service that needs others and reports what it was told.
class Quartermaster : public Smeltry::Object,
                      public IDependencyInjectionCompleteHandler,
                      public IDependencyDestructionHandler {
    SMELTRY_TYPE(Quartermaster, Smeltry::Object)

  public:
    static void Describe(Smeltry::TypeBuilder<Quartermaster>& t) {
        t.Inject("weapons", &Quartermaster::weapons);
        t.Inject("clock", &Quartermaster::clock);
        t.Inject("container", &Quartermaster::container);
        t.Inject("provider", &Quartermaster::provider);
        // The field is marked for injection yet public, so InjectableFieldsOf drops it.
        t.Inject("missing", &Quartermaster::missing).Public();
    }
    void HandleDependencyInjectionComplete() override { g_calls.push_back("complete:Quartermaster"); }
    void HandleDependenciesDestroyed() override { g_calls.push_back("destroyed:Quartermaster"); }

    Ref<IWeapons> weapons;
    Ref<Clock> clock;
    Ref<DependencyContainer> container;
    Ref<IDependencyProvider> provider;
    Ref<Quartermaster> missing;  // public: never filled
};

// Logs the name of the component's object, so several guards can be told apart. Its injectable
// field sits in this base to show that derived types have inherited fields filled too.
class GuardBase : public Smeltry::Cogwork, public IDependencyInjectionCompleteHandler {
    SMELTRY_TYPE(GuardBase, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<GuardBase>& t) {
        t.Inject("clock", &GuardBase::clock).Protected();
    }
    void HandleDependencyInjectionComplete() override { g_calls.push_back("complete:" + Name()); }
    Clock* GetClock() const { return clock.Get(); }

  protected:
    Ref<Clock> clock;
};

class Guard : public GuardBase {
    SMELTRY_TYPE(Guard, GuardBase)

  public:
    static void Describe(Smeltry::TypeBuilder<Guard>& t) { t.Inject("weapons", &Guard::weapons); }
    IWeapons* GetWeapons() const { return weapons.Get(); }

  private:
    Ref<IWeapons> weapons;
};

// Adds no field, yet gets a cache record through the inherited clock. The attribute matters to
// scene injection alone.
class Hermit : public GuardBase {
    SMELTRY_TYPE(Hermit, GuardBase)

  public:
    static void Describe(Smeltry::TypeBuilder<Hermit>& t) { t.Attribute<IgnoreSceneInjection>(); }
};

class DependencyContainerTest : public Smeltry::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Smeltry::RegisterEngineTypes();
        Grimhollow::RegisterFoundationTypes();
        auto& r = Smeltry::TypeRegistry::Instance();
        r.Register<Armoury>();
        r.Register<SecondArmoury>();
        r.Register<FastClock>();
        r.Register<Quartermaster>();
        // Guard goes before Hermit: cache order follows registration order, and two tests below
        // check it.
        r.Register<Guard>();
        r.Register<Hermit>();
        g_calls.clear();
        armoury = std::make_unique<Armoury>();
        secondArmoury = std::make_unique<SecondArmoury>();
        clock = std::make_unique<Clock>();
        fastClock = std::make_unique<FastClock>();
    }
    // Test members outlive TearDown, so without these resets the services would be destroyed after
    // the engine has gone down.
    void TearDown() override {
        armoury.reset();
        secondArmoury.reset();
        clock.reset();
        fastClock.reset();
        EngineFixture::TearDown();
    }

    // The name given here is what GuardBase logs, as in complete:guard. The test does not own the
    // returned pointer.
    template <class T>
    T* MakeComponent(const std::string& name, Smeltry::Transform* parent = nullptr) {
        auto* t = parent ? Smeltry::Trellin::Create(name, parent) : Smeltry::Trellin::Create(name);
        return t->AddComponent<T>();
    }

    // Services of the test's own run: made once the engine is up, gone before it shuts down.
    std::unique_ptr<Armoury> armoury;
    std::unique_ptr<SecondArmoury> secondArmoury;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<FastClock> fastClock;
};

// The container takes index 0, fastClock 1, clock 2, armoury 3 and secondArmoury 4. Clock is found
// at 2 by exact type although 1 would also fit; IWeapons has no exact entry, so the scan stops at
// 3.
TEST_F(DependencyContainerTest, ResolvesExactTypeFirstThenFirstAssignableInRegistrationOrder) {
    DependencyContainer container;
    container.Add(fastClock.get());  // derives from Clock, registered before it
    container.Add(clock.get());
    container.Add(armoury.get());
    container.Add(secondArmoury.get());

    EXPECT_EQ(container.GetDependency<Clock>(), clock.get());
    EXPECT_EQ(container.GetDependency<FastClock>(), fastClock.get());
    EXPECT_EQ(container.GetDependency<IWeapons>(), static_cast<IWeapons*>(armoury.get()));
    EXPECT_EQ(container.GetDependency<DependencyContainer>(), &container);
    EXPECT_EQ(container.GetDependency<IDependencyProvider>(), static_cast<IDependencyProvider*>(&container));
    EXPECT_EQ(container.GetDependency<Quartermaster>(), nullptr);

    {
        // The three calls take three ways through the look-up: an exact hit, a hit by scanning and
        // a full scan that finds nothing.
        const Smeltry::Testing::AllocationCounter allocations;
        EXPECT_NE(container.GetDependency<DependencyContainer>(), nullptr);
        EXPECT_NE(container.GetDependency<IWeapons>(), nullptr);
        EXPECT_EQ(container.GetDependency<Quartermaster>(), nullptr);
        EXPECT_EQ(allocations.Allocations(), 0u) << "a look-up by type allocates nothing";
    }

    const auto weapons = container.GetDependencies<IWeapons>();
    ASSERT_EQ(weapons.size(), 2u);
    EXPECT_EQ(weapons[0], static_cast<IWeapons*>(armoury.get()));
    EXPECT_EQ(container.GetDependencies<Smeltry::Object>().front(), &container);
}

TEST_F(DependencyContainerTest, SecondObjectOfTheSameExactTypeIsRefusedAndTheFirstStays) {
    DependencyContainer container;
    Clock another;
    container.Add(clock.get());
    try {
        container.Add(&another);
        FAIL() << "expected a throw";
    } catch (const Smeltry::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Object of this type already exists in the dependency container");
    }
    EXPECT_EQ(container.GetDependency<Clock>(), clock.get());
}

TEST_F(DependencyContainerTest, SelfInjectFillsNonPublicFieldsAndWarnsOfUnmetOnes) {
    DependencyContainer container;
    Quartermaster qm;
    container.Add(&qm);
    container.Add(armoury.get());
    container.SelfInject();

    EXPECT_EQ(qm.weapons.Get(), static_cast<IWeapons*>(armoury.get()));
    EXPECT_EQ(qm.container.Get(), &container);
    EXPECT_EQ(qm.provider.Get(), static_cast<IDependencyProvider*>(&container));
    EXPECT_EQ(qm.clock.Get(), nullptr);
    // The container holds a Quartermaster, qm itself, so a filled field would point to it; null
    // shows the field was skipped, not unmet.
    EXPECT_EQ(qm.missing.Get(), nullptr);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"complete:Quartermaster"}));
    // The whole list is compared, so a second warning, for example about a service of an
    // unregistered type, would fail the test too.
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"Unmet dependency for Quartermaster.clock (Clock)"}));
}

TEST_F(DependencyContainerTest, UnmetFieldIsClearedOnALaterInjection) {
    DependencyContainer container;
    Quartermaster qm;
    qm.clock = clock.get();  // stale value from before
    container.Add(&qm);
    // No Clock is registered, so the look-up gives null and Fill writes that over the old pointer.
    container.InjectTo(&qm);
    EXPECT_EQ(qm.clock.Get(), nullptr);
}

TEST_F(DependencyContainerTest, SceneInjectionFillsEachComponentOnceWithItsOwnAndBaseFields) {
    DependencyContainer container;
    container.Add(clock.get());
    container.Add(armoury.get());
    auto* guard = MakeComponent<Guard>("guard");
    auto* hermit = MakeComponent<Hermit>("hermit");
    auto* inactive = MakeComponent<Guard>("sleeper");
    inactive->GetTrellin()->SetActive(false);

    // Of three components one is filled: hermit is dropped by its attribute and sleeper by the
    // inactive filter.
    container.InjectToSceneObjects(false);
    EXPECT_EQ(guard->GetClock(), clock.get()) << "protected base field";
    EXPECT_EQ(guard->GetWeapons(), static_cast<IWeapons*>(armoury.get()));
    EXPECT_EQ(hermit->GetClock(), nullptr) << "marked to be passed over by scene injection";
    EXPECT_EQ(inactive->GetClock(), nullptr);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"complete:guard"}));

    g_calls.clear();
    // The first guard is filled and told again, since scene injection keeps no record of earlier
    // runs. The two guards share one cache record, so they follow query order.
    container.InjectToSceneObjects(true);
    EXPECT_EQ(inactive->GetClock(), clock.get());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"complete:guard", "complete:sleeper"}));
}

TEST_F(DependencyContainerTest, InjectToTrellinIgnoresTheSceneMarkAndSkipsInactiveChildren) {
    DependencyContainer container;
    container.Add(clock.get());
    auto* hermit = MakeComponent<Hermit>("hermit");
    auto* child = MakeComponent<Guard>("child", hermit->GetTransform());
    auto* hiddenChild = MakeComponent<Guard>("hidden", hermit->GetTransform());
    hiddenChild->GetTrellin()->SetActive(false);

    // The attribute on hermit does not count for a direct request; the hidden child is left out by
    // the query for children.
    container.InjectToTrellin(hermit->GetTrellin(), true);
    EXPECT_EQ(hermit->GetClock(), clock.get());
    EXPECT_EQ(child->GetClock(), clock.get());
    EXPECT_EQ(hiddenChild->GetClock(), nullptr);
    // Guard's record comes before Hermit's in the cache (registered first), whatever the hierarchy.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"complete:child", "complete:hermit"}));

    g_calls.clear();
    container.InjectToTrellin(hiddenChild->GetTrellin(), false);
    EXPECT_EQ(hiddenChild->GetClock(), clock.get()) << "the object alone is filled even when inactive";
}

TEST_F(DependencyContainerTest, ComponentRegisteredAsServiceIsNotFilledAgainByScene) {
    DependencyContainer container;
    auto* guard = MakeComponent<Guard>("guard");
    container.Add(guard);
    container.Add(clock.get());
    container.SelfInject();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"complete:guard"}));
    // Both calls find the guard as a candidate but drop it by its instance id, so the log stays at
    // one entry.
    container.InjectToSceneObjects(true);
    container.InjectToTrellin(guard->GetTrellin(), true);
    EXPECT_EQ(g_calls.size(), 1u);
}

TEST_F(DependencyContainerTest, DestroyNotifiesInOrderThenEmptiesEverything) {
    DependencyContainer container;
    Quartermaster qm;
    container.Add(&qm);
    container.Add(clock.get());
    container.Destroy();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"destroyed:Quartermaster"}));
    EXPECT_TRUE(container.GetDependencies<Smeltry::Object>().empty());
    EXPECT_EQ(container.GetDependency<DependencyContainer>(), nullptr);
    EXPECT_EQ(container.GetDependency<Clock>(), nullptr);
    // The clock itself survived, as the container owns nothing, and its type is free again once
    // the index is cleared.
    container.Add(clock.get());  // accepted afresh
    EXPECT_EQ(container.GetDependency<Clock>(), clock.get());
}

TEST_F(DependencyContainerTest, DestroyedServiceReadsAsNull) {
    DependencyContainer container;
    auto* guard = MakeComponent<Guard>("guard");
    container.Add(guard);
    Smeltry::Object::Destroy(guard->GetTrellin());
    // One frame is run so that the destruction has taken effect before the look-ups.
    RunFrames(1);
    // The two requests take different ways to null: Guard hits the exact index and reads a dead
    // handle, GuardBase finds no exact entry and the scan skips that handle.
    EXPECT_EQ(container.GetDependency<Guard>(), nullptr);
    EXPECT_EQ(container.GetDependency<GuardBase>(), nullptr);
}

TEST_F(DependencyContainerTest, CacheListsComponentTypesWithInjectableFieldsInRegistrationOrder) {
    std::vector<std::string> names;
    for (const auto& record : DependencyContainer::InjectableCogworks()) names.push_back(record.ToString());
    // Searched by name instead of compared whole, because the cache covers types registered
    // anywhere in the process.
    const auto guard = std::find(names.begin(), names.end(), "Guard");
    const auto hermit = std::find(names.begin(), names.end(), "Hermit");
    ASSERT_NE(guard, names.end());
    // Needed before the comparison: with Hermit missing, its iterator would be the end and guard
    // would still compare as less.
    ASSERT_NE(hermit, names.end());
    EXPECT_LT(guard, hermit);
    EXPECT_EQ(std::find(names.begin(), names.end(), "Cogwork"), names.end());
    const auto fields =
        DependencyContainer::InjectableFieldsOf(*Smeltry::TypeRegistry::Instance().Find<Guard>());
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0]->name, "weapons");
    EXPECT_EQ(fields[1]->name, "clock");
}

}  // namespace
}  // namespace Sockwell
