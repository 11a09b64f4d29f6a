#include "foundation/reflection/reflection_utils.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/cogwork.h"
#include "engine/runtime/trellin.h"
#include "engine/testing/engine_fixture.h"

namespace Tarsk::Utils::Reflection {
namespace {

class ILoadedHandler {
  public:
    virtual ~ILoadedHandler() = default;
    virtual int Id() const = 0;
};

struct Marked {};

// A record implementing the interface, with a base record of its own.
struct Entry {
    SMELTRY_TYPE(Entry, void)

  public:
    virtual ~Entry() = default;
    std::string label;
    static void Describe(Smeltry::TypeBuilder<Entry>& t) { t.Field("label", &Entry::label); }
};
struct Handler : Entry, ILoadedHandler {
    SMELTRY_TYPE(Handler, Entry)

  public:
    int id = 0;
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

class HandlerComponent : public Smeltry::Cogwork, public ILoadedHandler {
  public:
    int Id() const override { return 99; }
};

struct Bag {
    SMELTRY_TYPE(Bag, void)

  public:
    Pocket pocket;  // first member: shares the bag's address
    std::vector<std::shared_ptr<Handler>> items;
    std::shared_ptr<Handler> favourite;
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
        t.Field("component", &Bag::component).Public();
    }
};

std::shared_ptr<Handler> MakeHandler(int id) {
    auto h = std::make_shared<Handler>();
    h->id = id;
    return h;
}

std::vector<int> Ids(const std::vector<TraversalResult<ILoadedHandler>>& results) {
    std::vector<int> ids;
    for (const auto& r : results) ids.push_back(r.Result->Id());
    return ids;
}

class ReflectionUtilsTest : public Smeltry::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Smeltry::TypeRegistry::Instance().Register<Handler>();
        Smeltry::TypeRegistry::Instance().Register<Pocket>();
        Smeltry::TypeRegistry::Instance().Register<Bag>();
    }
};

TEST_F(ReflectionUtilsTest, FindsEveryHandlerInAListWithTheRecordAsParent) {
    Bag bag;
    for (int id : {1, 2, 3}) bag.items.push_back(MakeHandler(id));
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
    EXPECT_EQ(Ids(ReflectionUtils::TraverseObjectAndFindObjectsOfType<ILoadedHandler>(a)),
              (std::vector<int>{1, 2}));
    b->other.reset();  // let the pair go
}

TEST_F(ReflectionUtilsTest, WalksNestedRecordsHandlesAndBaseFieldsButNotMaps) {
    auto* host = Smeltry::Trellin::Create("host");
    Bag bag;
    bag.pocket.inside = MakeHandler(5);
    bag.byName["x"] = MakeHandler(7);
    bag.component = host->AddComponent<HandlerComponent>();
    const auto results = ReflectionUtils::TraverseObjectAndFindObjectsOfType<ILoadedHandler>(&bag);
    EXPECT_EQ(Ids(results), (std::vector<int>{5, 99}));

    // Visiting order: a record's own fields, then its base's; plain values are visited too.
    Handler h;
    h.id = 3;
    h.label = "base";
    std::vector<std::string> seen;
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
    const auto results = ReflectionUtils::TraverseObjectAndFindObjectsOfType<Entry>(&bag);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].Result->label, "first");
}

TEST_F(ReflectionUtilsTest, NullTargetIsAnArgumentError) {
    Bag* none = nullptr;
    try {
        ReflectionUtils::TraverseObjectAndFindObjectsOfType<ILoadedHandler>(none);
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

    EXPECT_EQ(ReflectionUtils::GetAllTypesExtending<Entry>(),
              (std::vector<const Smeltry::TypeInfo*>{registry.Find<Entry>(), &handler}));
    EXPECT_TRUE(ReflectionUtils::InheritsOrImplements(handler, *registry.Find<Entry>()));
    EXPECT_FALSE(ReflectionUtils::InheritsOrImplements(*registry.Find<Entry>(), handler));
    EXPECT_EQ(ReflectionUtils::GetAllTypesWithAttribute<Marked>(),
              (std::vector<const Smeltry::TypeInfo*>{registry.Find<Bag>()}));

    const Smeltry::TypeInfo& bag = *registry.Find<Bag>();
    EXPECT_EQ(ReflectionUtils::GetAllSerializedFields(bag, true).size(), 7u);
    EXPECT_EQ(ReflectionUtils::GetAllSerializedFields(bag, false).size(), 6u)
        << "the public field is left out";
}

}  // namespace
}  // namespace Tarsk::Utils::Reflection
