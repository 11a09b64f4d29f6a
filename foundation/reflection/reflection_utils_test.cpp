/*
 * Exercises the object walk, the member queries and reading and writing by name against a small
 * set of described records and one engine component. The fixture registers the record types before
 * each test, since a walk or query can only see what a type's Describe function has listed.
 * Handlers carry distinct ids, so a list of ids shows both which objects a walk found and in what
 * order. Many expectations compare whole ordered lists or counts, so adding, moving or changing
 * the access of a described member means updating them.
 */
#include "foundation/reflection/reflection_utils.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"

namespace Tarsk::Utils::Reflection {
namespace {

// The interface the walks search for. SetUp does not register it, so records are matched by the
// throw-and-catch step in ObjectView::As and the component by dynamic_cast.
class ILoadedHandler {
  public:
    virtual ~ILoadedHandler() = default;
    virtual int Id() const = 0;
};

// An empty tag: only its presence on a type is queried.
struct Marked {};

// A record implementing the interface, with a base record of its own.
struct Entry {
    SMELTRY_TYPE(Entry, void)

  public:
    // Makes the record polymorphic, so RootView looks up the run-time type of the target instead
    // of its static type.
    virtual ~Entry() = default;
    std::string label;
    static void Describe(Smeltry::TypeBuilder<Entry>& t) { t.Field("label", &Entry::label); }
};
// The interface is the second base, so a pointer to it generally differs from the record's own
// address. The inheritance has to be public, as a thrown Handler pointer is caught as an interface
// pointer only through an accessible base.
struct Handler : Entry, ILoadedHandler {
    SMELTRY_TYPE(Handler, Entry)

  public:
    int id = 0;
    // Lets a handler own further handlers, which gives the walk a second level to descend to.
    std::vector<std::shared_ptr<Handler>> children;
    int Id() const override { return id; }
    static void Describe(Smeltry::TypeBuilder<Handler>& t) {
        t.Field("id", &Handler::id);
        t.Field("children", &Handler::children);
    }
};

struct Pocket {
    std::shared_ptr<Handler> inside;
    static void Describe(Smeltry::TypeBuilder<Pocket>& t) { t.Field("inside", &Pocket::inside); }
};

// An engine object rather than a record, so it is reached through a Ref handle. Its fixed id of 99
// keeps it apart from the handlers, whose ids the tests choose.
class HandlerComponent : public Smeltry::Cogwork, public ILoadedHandler {
  public:
    int Id() const override { return 99; }
};

// Offers the walk a record held by value, a list, shared pointers, a map, a link to its own type
// and an engine handle. It has no virtual functions, so RootView uses its static type.
struct Bag {
    SMELTRY_TYPE(Bag, void)

  public:
    Pocket pocket;  // first member: shares the bag's address
    std::vector<std::shared_ptr<Handler>> items;
    std::shared_ptr<Handler> favourite;
    // No test sets this, so every walk over a bag also passes a null shared pointer, which must
    // not be reported.
    std::shared_ptr<Handler> nothing;
    std::map<std::string, std::shared_ptr<Handler>> byName;
    std::shared_ptr<Bag> other;
    Smeltry::Ref<HandlerComponent> component;
    static void Describe(Smeltry::TypeBuilder<Bag>& t) {
        t.Attribute<Marked>();
        t.Field("pocket", &Bag::pocket);
        t.Field("items", &Bag::items);
        t.Field("favourite", &Bag::favourite);
        t.Field("nothing", &Bag::nothing);
        t.Field("byName", &Bag::byName);
        t.Field("other", &Bag::other);
        // The one field of the bag marked public, which the serialized field counts of 7 and 6
        // depend on.
        t.Field("component", &Bag::component).Public();
    }
};

// Records that describe properties, events and methods beside their fields, over two levels.
struct Gauge {
    SMELTRY_TYPE(Gauge, void)

  public:
    virtual ~Gauge() = default;
    float Level() const { return level; }
    void SetLevel(float value) { level = value; }
    const std::string& Unit() const { return unit; }
    void Reset() { level = 0.0f; }
    Smeltry::Event<> OnEmptied;
    static void Describe(Smeltry::TypeBuilder<Gauge>& t) {
        t.Field("level", &Gauge::level);
        t.Property("Level", &Gauge::Level, &Gauge::SetLevel);
        // Registered without a setter, which makes it the read-only property for the write tests.
        t.Property("Unit", &Gauge::Unit);
        t.Event("OnEmptied", &Gauge::OnEmptied);
        t.Method("Reset", &Gauge::Reset);
    }

  private:
    // The values used for the level, 0.5, 0.25 and 0.75, are exact in binary, so the tests can
    // compare floats for equality.
    float level = 0.5f;
    // Not described as a field, so it is absent from the member lists and can be read only through
    // the Unit property.
    std::string unit = "bar";
};
// Access here comes from Describe, not from C++: sensor and pocket are public members yet count as
// non-public, because fields need an explicit Public(). Properties, events and methods are public
// unless marked otherwise, as the expected lists show.
struct FuelGauge : Gauge {
    SMELTRY_TYPE(FuelGauge, Gauge)

  public:
    int tankId = 7;
    Smeltry::Ref<HandlerComponent> sensor;
    Pocket pocket;
    Smeltry::Ref<HandlerComponent> Sensor() const { return sensor; }
    void SetSensor(Smeltry::Ref<HandlerComponent> value) { sensor = value; }
    static void Describe(Smeltry::TypeBuilder<FuelGauge>& t) {
        t.Field("tankId", &FuelGauge::tankId).Public();
        t.Field("sensor", &FuelGauge::sensor);
        t.Field("pocket", &FuelGauge::pocket);
        t.Property("Sensor", &FuelGauge::Sensor, &FuelGauge::SetSensor).Protected();
        t.Method("Refill", &FuelGauge::Refill).Private();
    }

  private:
    // Never called; only its description as a private method is of interest.
    void Refill() {}
};

std::shared_ptr<Handler> MakeHandler(int id) {
    auto h = std::make_shared<Handler>();
    h->id = id;
    return h;
}

// Calling Id through each result also checks that the pointer was adjusted to the interface part
// of the object.
std::vector<int> Ids(const std::vector<TraversalResult<ILoadedHandler>>& results) {
    std::vector<int> ids;
    for (const auto& r : results) ids.push_back(r.Result->Id());
    return ids;
}

class ReflectionUtilsTest : public Smeltry::Testing::EngineFixture {
  protected:
    // The base fixture is set up first. Entry and Gauge are not listed here, though the tests
    // expect both to be known as bases of Handler and FuelGauge.
    void SetUp() override {
        EngineFixture::SetUp();
        Smeltry::TypeRegistry::Instance().Register<Handler>();
        Smeltry::TypeRegistry::Instance().Register<Pocket>();
        Smeltry::TypeRegistry::Instance().Register<Bag>();
        Smeltry::TypeRegistry::Instance().Register<FuelGauge>();
    }
};

// What a call threw: its type's kind and text, or "no exception".
std::string Thrown(const std::function<void()>& call) {
    // Handlers are tried in order, so the null argument case comes first and yields the parameter
    // name; other argument errors yield their message text.
    try {
        call();
    } catch (const Smeltry::ArgumentNullException& e) {
        return std::string("null ") + e.ParamName();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no exception";
}

std::vector<std::string> Names(const std::vector<MemberRef>& members) {
    std::vector<std::string> names;
    // The prefix is the type that declares the member, not the one queried, so inherited members
    // show their level.
    for (const MemberRef& m : members) names.push_back(m.declaringType->name + "." + m.Name());
    return names;
}

TEST_F(ReflectionUtilsTest, FindsEveryHandlerInAListWithTheRecordAsParent) {
    Bag bag;
    for (int id : {1, 2, 3}) bag.items.push_back(MakeHandler(id));
    // Puts a null between the first two handlers, giving 1, null, 2, 3, so the walk has to carry
    // on past it.
    bag.items.insert(bag.items.begin() + 1, nullptr);
    const auto results = ReflectionUtils::TraverseObjectAndFindObjectsOfType<ILoadedHandler>(&bag);
    ASSERT_EQ(Ids(results), (std::vector<int>{1, 2, 3})) << "null elements are skipped";
    for (const auto& r : results) {
        EXPECT_EQ(r.ParentObject.address, &bag);
        EXPECT_EQ(r.Field.Name(), "items");
        EXPECT_EQ(r.Field.declaringType->name, "Bag");
        EXPECT_EQ(r.ToString(), "(Handler) from Bag.items");
    }
}

TEST_F(ReflectionUtilsTest, SharedHandlerIsReportedPerReferenceButWalkedOnce) {
    Bag bag;
    auto shared = MakeHandler(1);
    shared->children.push_back(MakeHandler(10));
    bag.items.push_back(shared);
    bag.favourite = shared;
    const auto results = ReflectionUtils::TraverseObjectAndFindObjectsOfType<ILoadedHandler>(&bag);
    // The handler is first met in items and walked, giving 1 and then its child 10. It is met
    // again in favourite and reported, but not walked, so 10 does not appear a second time.
    EXPECT_EQ(Ids(results), (std::vector<int>{1, 10, 1}));
    EXPECT_EQ(results[1].Field.Name(), "children");
    EXPECT_EQ(results[1].ParentObject.address, static_cast<void*>(shared.get()));
}

TEST_F(ReflectionUtilsTest, CyclesEnd) {
    auto a = std::make_shared<Bag>();
    auto b = std::make_shared<Bag>();
    a->other = b;
    b->other = a;
    a->favourite = MakeHandler(1);
    b->favourite = MakeHandler(2);
    // From a the walk reports 1 and follows other into b, where it reports 2. The link back to a
    // is already marked, so the walk ends.
    EXPECT_EQ(Ids(ReflectionUtils::TraverseObjectAndFindObjectsOfType<ILoadedHandler>(a)),
              (std::vector<int>{1, 2}));
    // Two bags sharing ownership of each other would never be freed; clearing one link breaks the
    // ring.
    b->other.reset();  // let the pair go
}

TEST_F(ReflectionUtilsTest, WalksNestedRecordsHandlesAndBaseFieldsButNotMaps) {
    auto* host = Smeltry::Trellin::Create("host");
    Bag bag;
    bag.pocket.inside = MakeHandler(5);
    bag.byName["x"] = MakeHandler(7);
    bag.component = host->AddComponent<HandlerComponent>();
    const auto results = ReflectionUtils::TraverseObjectAndFindObjectsOfType<ILoadedHandler>(&bag);
    // The pocket has the same address as the bag, so 5 is found only because visited entries
    // include the type. Handler 7 sits in the map and is not reached, and 99 comes last because
    // component is the last field described.
    EXPECT_EQ(Ids(results), (std::vector<int>{5, 99}));

    // Visiting order: a record's own fields, then its base's; plain values are visited too.
    Handler h;
    h.id = 3;
    h.label = "base";
    std::vector<std::string> seen;
    // The gatherer records every visit, while As<int> accepts only the id. The empty children list
    // leaves no trace, since a list is not reported itself.
    ReflectionUtils::TraverseObject<int>(&h, GatherFunction<int>([&seen](ITraversalResultGatherer<int>& g) {
        seen.push_back(g.Field().Name());
        if (int* v = g.CurrentObject().As<int>()) g.AddResult(v);
    }));
    EXPECT_EQ(seen, (std::vector<std::string>{"id", "label"}));
}

TEST_F(ReflectionUtilsTest, FindsRegisteredRecordClassesThroughTheirBases) {
    Bag bag;
    bag.items.push_back(MakeHandler(1));
    bag.items.front()->label = "first";
    // Entry is a registered type, so the match is made by converting the address to the base
    // instead of by throwing.
    const auto results = ReflectionUtils::TraverseObjectAndFindObjectsOfType<Entry>(&bag);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].Result->label, "first");
}

TEST_F(ReflectionUtilsTest, NullTargetIsAnArgumentError) {
    // A typed null pointer is needed, because the template deduces the root type from its
    // argument.
    Bag* none = nullptr;
    try {
        ReflectionUtils::TraverseObjectAndFindObjectsOfType<ILoadedHandler>(none);
        // Reached only if nothing was thrown; it fails the test and returns at once.
        FAIL();
    } catch (const Smeltry::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "targetObject");
    }
}

TEST_F(ReflectionUtilsTest, TypeQueriesFollowTheHierarchy) {
    auto& registry = Smeltry::TypeRegistry::Instance();
    const Smeltry::TypeInfo& handler = *registry.Find<Handler>();
    std::vector<std::string> names;
    for (const FieldRef& f : ReflectionUtils::GetAllFields(handler))
        names.push_back(f.declaringType->name + "." + f.Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Handler.id", "Handler.children", "Entry.label"}));

    // Covers the type itself along with its descendants, and the comparison also fixes their
    // order, base before derived.
    EXPECT_EQ(ReflectionUtils::GetAllTypesExtending<Entry>(),
              (std::vector<const Smeltry::TypeInfo*>{registry.Find<Entry>(), &handler}));
    EXPECT_TRUE(ReflectionUtils::InheritsOrImplements(handler, *registry.Find<Entry>()));
    EXPECT_FALSE(ReflectionUtils::InheritsOrImplements(*registry.Find<Entry>(), handler));
    EXPECT_EQ(ReflectionUtils::GetAllTypesWithAttribute<Marked>(),
              (std::vector<const Smeltry::TypeInfo*>{registry.Find<Bag>()}));

    const Smeltry::TypeInfo& bag = *registry.Find<Bag>();
    // The seven are pocket, items, favourite, nothing, byName, other and component. The next check
    // drops component, the public one, leaving six.
    EXPECT_EQ(ReflectionUtils::GetAllSerializedFields(bag, true).size(), 7u);
    EXPECT_EQ(ReflectionUtils::GetAllSerializedFields(bag, false).size(), 6u)
        << "the public field is left out";
}

TEST_F(ReflectionUtilsTest, MemberQueriesListWhatDescribeRegistersByLevelAndAccess) {
    const Smeltry::TypeInfo& fuel = *Smeltry::TypeRegistry::Instance().Find<FuelGauge>();
    using enum BindingFlags;
    // With all three flags set the list shows the full order: within a level fields, properties,
    // events and methods, and the derived level before its base.
    EXPECT_EQ(Names(ReflectionUtils::GetAllMembers(fuel, Instance | Public | NonPublic)),
              (std::vector<std::string>{"FuelGauge.tankId", "FuelGauge.sensor", "FuelGauge.pocket",
                                        "FuelGauge.Sensor", "FuelGauge.Refill", "Gauge.level", "Gauge.Level",
                                        "Gauge.Unit", "Gauge.OnEmptied", "Gauge.Reset"}));
    EXPECT_EQ(Names(ReflectionUtils::GetAllMembers(fuel, Instance | Public)),
              (std::vector<std::string>{"FuelGauge.tankId", "Gauge.Level", "Gauge.Unit", "Gauge.OnEmptied",
                                        "Gauge.Reset"}));
    EXPECT_TRUE(ReflectionUtils::GetAllMembers(fuel, Public | NonPublic).empty())
        << "no Instance, no members";
    // Static has its own bit, 8, so it does not stand in for the missing Instance bit, 4.
    EXPECT_TRUE(ReflectionUtils::GetAllMembers(fuel, Static | Public | NonPublic).empty());

    const auto properties = ReflectionUtils::GetAllProperties(fuel, Instance | Public | NonPublic);
    // Sensor from the derived level, then Level and Unit from the base.
    ASSERT_EQ(properties.size(), 3u);
    EXPECT_EQ(properties[0].Name(), "Sensor");
    EXPECT_EQ(ReflectionUtils::GetAllEvents(fuel, Instance | Public).size(), 1u);
    EXPECT_EQ(ReflectionUtils::GetAllMethods(fuel, Instance | NonPublic).front().Name(), "Refill");
    EXPECT_EQ(ReflectionUtils::GetAllFields(fuel, Instance | NonPublic).size(), 3u)
        << "sensor, pocket, level";
    EXPECT_EQ(ReflectionUtils::GetAllMembers<EventRef>(fuel, Instance | Public).front().Name(), "OnEmptied");

    // This query looks only at non-public instance members, so the private Refill counts and only
    // FuelGauge has it.
    const auto withPrivateMethods = ReflectionUtils::GetAllTypesContainingMembers<MethodRef>(
        std::function<bool(const MethodRef&)>([](const MethodRef& m) { return m.Name() == "Refill"; }));
    EXPECT_EQ(withPrivateMethods, (std::vector<const Smeltry::TypeInfo*>{&fuel}));
    const auto withProtectedProperties = ReflectionUtils::GetAllTypesContainingMembers<PropertyRef>(
        std::function<bool(const Smeltry::TypeInfo&, const PropertyRef&)>(
            [](const Smeltry::TypeInfo& type, const PropertyRef& p) {
                // The type passed in is the one being examined, not the one declaring the member.
                // Sensor is protected, so it is among the members offered.
                return type.name == "FuelGauge" && p.info;
            }));
    EXPECT_EQ(withProtectedProperties.size(), 1u);
    EXPECT_TRUE(
        ReflectionUtils::GetAllTypesContainingMembers<PropertyRef>(
            std::function<bool(const PropertyRef&)>([](const PropertyRef& p) { return p.Name() == "Unit"; }))
            .empty())
        << "a public property does not count";
}

TEST_F(ReflectionUtilsTest, ValuesAreReadAndWrittenByNameThroughTheHierarchy) {
    const Smeltry::TypeInfo& fuel = *Smeltry::TypeRegistry::Instance().Find<FuelGauge>();
    using enum BindingFlags;
    FuelGauge gauge;
    // Returns the first match from the most derived level on, by value, as the list it searches is
    // temporary. An unknown name gives the null member.
    const auto member = [&fuel](const std::string& name) {
        for (const MemberRef& m : ReflectionUtils::GetAllMembers(fuel, Instance | Public | NonPublic)) {
            if (m.Name() == name) return m;
        }
        return MemberRef{};
    };

    EXPECT_EQ(std::any_cast<int>(ReflectionUtils::GetValue(member("tankId"), &gauge)), 7);
    EXPECT_EQ(std::any_cast<float>(ReflectionUtils::GetValue(member("Level"), &gauge)), 0.5f);
    EXPECT_EQ(std::any_cast<Pocket*>(ReflectionUtils::GetValue(member("pocket"), &gauge)), &gauge.pocket)
        << "a record held by value is handed out in place";
    std::string unit;
    EXPECT_TRUE(ReflectionUtils::TryGetValue(member("Unit"), &gauge, unit));
    EXPECT_EQ(unit, "bar");
    int wrongType = 0;
    // Unit is declared as a string, so asking for an int is refused on the declared type, before
    // the getter runs.
    EXPECT_FALSE(ReflectionUtils::TryGetValue(member("Unit"), &gauge, wrongType));
    std::any boxed;
    // A method has no value to read, so this returns false where GetValue would throw.
    EXPECT_FALSE(ReflectionUtils::TryGetValue(member("Reset"), &gauge, boxed));
    EXPECT_FALSE(ReflectionUtils::TryGetValue(MemberRef{}, &gauge, boxed));

    // The any must hold a float, hence the f suffix; a plain 0.25 would be stored as a double.
    ReflectionUtils::SetField(&gauge, "level", std::any(0.25f));
    EXPECT_EQ(gauge.Level(), 0.25f) << "a base's private field";
    ReflectionUtils::SetProperty(&gauge, "Level", std::any(0.75f));
    EXPECT_EQ(gauge.Level(), 0.75f);
    auto* component = Smeltry::Trellin::Create("sensor")->AddComponent<HandlerComponent>();
    // An any remembers the static type put into it, so the component is cast to Object* to be
    // offered as an engine object.
    ReflectionUtils::SetProperty(&gauge, "Sensor", std::any(static_cast<Smeltry::Object*>(component)));
    EXPECT_EQ(gauge.sensor.Get(), component) << "a reference takes an engine object it accepts";
    // A null Object* is still a value with a type, so it clears the reference, unlike an empty
    // any, which is refused.
    ReflectionUtils::SetField(&gauge, "sensor", std::any(static_cast<Smeltry::Object*>(nullptr)));
    EXPECT_EQ(gauge.sensor.Get(), nullptr);

    // Each row pairs a failing call with the text Thrown should return. The rows run on the same
    // gauge after the successful writes above, and the checks after the loop confirm that it kept
    // its values.
    const struct {
        const char* name;
        std::function<void()> call;
        std::string thrown;
    } failures[] = {
        {"get, null member", [&] { (void)ReflectionUtils::GetValue(MemberRef{}, &gauge); },
         "null memberInfo"},
        {"get, null target", [&] { (void)ReflectionUtils::GetValue<FuelGauge>(member("tankId"), nullptr); },
         "null targetObject"},
        {"get, an event", [&] { (void)ReflectionUtils::GetValue(member("OnEmptied"), &gauge); },
         "The given member is not a property or field"},
        {"set, no such field", [&] { ReflectionUtils::SetField(&gauge, "depth", std::any(1)); },
         "The field: depth doesn't exist on the target object"},
        {"set, wrong type", [&] { ReflectionUtils::SetField(&gauge, "tankId", std::any(1.5f)); },
         "Given value cannot be assigned to field: tankId of type: int"},
        {"set, no value", [&] { ReflectionUtils::SetField(&gauge, "tankId", std::any()); }, "null value"},
        {"set, null target", [&] { ReflectionUtils::SetField<FuelGauge>(nullptr, "tankId", std::any(1)); },
         "null targetObject"},
        {"property, none", [&] { ReflectionUtils::SetProperty(&gauge, "Depth", std::any(1)); },
         "The property: Depth doesn't exist on the target object"},
        {"property, wrong type", [&] { ReflectionUtils::SetProperty(&gauge, "Level", std::any(1)); },
         "Given value cannot be assigned to property: Level of type: float"},
        {"property, no setter",
         [&] { ReflectionUtils::SetProperty(&gauge, "Unit", std::any(std::string("psi"))); },
         "Unit has no set method"},
    };
    // The row's name is printed on a mismatch, to tell which call failed.
    for (const auto& f : failures) EXPECT_EQ(Thrown(f.call), f.thrown) << f.name;
    EXPECT_EQ(gauge.tankId, 7) << "failed writes change nothing";
    EXPECT_EQ(gauge.Unit(), "bar");
}

}  // namespace
}  // namespace Tarsk::Utils::Reflection
