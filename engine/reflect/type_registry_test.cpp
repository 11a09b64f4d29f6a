/*
 * Runs the type registry against a small set of described records and one enum. The fixture
 * registers them before each test, and the tests then look the types up, check how their fields
 * are classified, and write into a Mission knowing only its metadata. That last path goes from
 * TypeInfo to FieldInfo to ValueType, whose function pointers take raw addresses. HeadshotTask is
 * laid out so that a missed pointer adjustment between a record and its base shows up as a
 * failure.
 */
#include "engine/reflect/type_registry.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"

namespace Smeltry {
namespace {

// The gap between C and S makes the stored number differ from the position in the list: S is third
// but stored as 4.
enum class Rank : std::uint8_t { D = 0, C = 1, S = 4 };

struct Span {
    float from = 0.0f;
    float to = 1.0f;
    static void Describe(TypeBuilder<Span>& t) {
        t.Field("from", &Span::from);
        t.Field("to", &Span::to);
    }
};

// Polymorphic records, with a second base in front so the record's own base is not at offset 0.
struct Padding {
    virtual ~Padding() = default;
    double pad = 1.0;
};
struct TaskRecord {
    SMELTRY_TYPE(TaskRecord, void)

  public:
    // Being polymorphic lets HeldRecord ask the object for its real type; otherwise it would
    // report the declared TaskRecord for each held record.
    virtual ~TaskRecord() = default;
    int reward = 0;
    static void Describe(TypeBuilder<TaskRecord>& t) { t.Field("reward", &TaskRecord::reward); }
};
struct HeadshotTask : Padding, TaskRecord {
    SMELTRY_TYPE(HeadshotTask, TaskRecord)

  public:
    int count = 0;
    // Lists its own field alone; reward is reached through the base's TypeInfo, with an address
    // moved to the TaskRecord sub-object first.
    static void Describe(TypeBuilder<HeadshotTask>& t) { t.Field("count", &HeadshotTask::count); }
};

struct Mission {
    int id = 0;
    Rank rank = Rank::D;
    std::string name;
    glm::vec3 start{0.0f};
    Span window;
    std::vector<int> checkpoints;
    // The list's kind is List; the SharedRecord kind belongs to its element type, one step further
    // down.
    std::vector<std::shared_ptr<TaskRecord>> tasks;
    std::map<std::string, int> scores;
    Ref<Trellin> marker;
    // The order of these calls matters: DescribesValueKindsOfFields compares the fields by index.
    static void Describe(TypeBuilder<Mission>& t) {
        t.Field("id", &Mission::id);
        t.Field("rank", &Mission::rank);
        t.Field("name", &Mission::name);
        t.Field("start", &Mission::start);
        t.Field("window", &Mission::window);
        t.Field("checkpoints", &Mission::checkpoints);
        t.Field("tasks", &Mission::tasks);
        t.Field("scores", &Mission::scores);
        t.Field("marker", &Mission::marker);
    }
};

class TypeRegistryTest : public Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto& r = TypeRegistry::Instance();
        r.Register<Span>();
        r.Register<HeadshotTask>();  // brings its base in first
        // The value types look up the records they name when asked, so Span and TaskRecord need
        // not be registered first for Mission's fields to be described.
        r.Register<Mission>();
        r.RegisterEnum<Rank>({{Rank::D, "D"}, {Rank::C, "C"}, {Rank::S, "S"}});
    }
};

TEST_F(TypeRegistryTest, RegistersBasesFirstAndOnlyOnce) {
    auto& r = TypeRegistry::Instance();
    const TypeInfo* task = r.Find<TaskRecord>();
    const TypeInfo* headshot = r.Find<HeadshotTask>();
    ASSERT_NE(task, nullptr);
    ASSERT_NE(headshot, nullptr);
    EXPECT_EQ(headshot->base, task);
    // Compares addresses: registering again must hand back the existing TypeInfo, since base links
    // and callers hold pointers to it.
    EXPECT_EQ(&r.Register<HeadshotTask>(), headshot);
    const auto& types = r.Types();
    EXPECT_LT(std::find(types.begin(), types.end(), task), std::find(types.begin(), types.end(), headshot));
    EXPECT_EQ(r.FindByName("HeadshotTask"), headshot);
    EXPECT_TRUE(headshot->DerivesFrom(*task));
    // SetUp does not register Trellin or Cogwork, so both must already be in the registry by now.
    EXPECT_TRUE(r.Find<Trellin>() != nullptr && !r.Find<Trellin>()->isComponent);
    EXPECT_FALSE(r.Find<Cogwork>()->isComponent) << "the script base itself is not a component type";
}

TEST_F(TypeRegistryTest, DescribesValueKindsOfFields) {
    const TypeInfo* mission = TypeRegistry::Instance().Find<Mission>();
    ASSERT_NE(mission, nullptr);
    const std::pair<const char*, ValueKind> expected[] = {
        {"id", ValueKind::Int},        {"rank", ValueKind::Enum},     {"name", ValueKind::String},
        {"start", ValueKind::Vector3}, {"window", ValueKind::Record}, {"checkpoints", ValueKind::List},
        {"tasks", ValueKind::List},    {"scores", ValueKind::Map},    {"marker", ValueKind::Reference},
    };
    // Must stop the test on a mismatch, because the loop indexes both sequences with the same i.
    ASSERT_EQ(mission->fields.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(mission->fields[i].name, expected[i].first);
        EXPECT_EQ(mission->fields[i].value->kind, expected[i].second) << expected[i].first;
    }
    const ValueType& rank = *mission->FindField("rank")->value;
    // Taken from the underlying std::uint8_t: one byte gives 8 bits, unsigned.
    EXPECT_EQ(rank.bits, 8);
    EXPECT_FALSE(rank.isSigned);
    EXPECT_EQ(TypeRegistry::Instance().EnumName(Rank::S), "S");
    // No enumerator has the value 9, so the name falls back to the number's digits.
    EXPECT_EQ(TypeRegistry::Instance().EnumName(static_cast<Rank>(9)), "9");
}

TEST_F(TypeRegistryTest, WritesThroughTypeErasedAccess) {
    const TypeInfo& info = *TypeRegistry::Instance().Find<Mission>();
    Mission m;
    // setInt narrows 4 to the underlying type and then casts it to Rank, giving S.
    info.FindField("rank")->value->setInt(info.FindField("rank")->address(&m), 4);
    EXPECT_EQ(m.rank, Rank::S);

    const FieldInfo& tasks = *info.FindField("tasks");
    void* list = tasks.address(&m);
    // Makes one empty shared pointer, so that at(list, 0) below has an element to point to.
    tasks.value->resize(list, 1);
    const TypeInfo& headshot = *TypeRegistry::Instance().Find<HeadshotTask>();
    std::shared_ptr<void> made = headshot.createRecord();
    const ValueType& element = *tasks.value->element();
    // The void pointer has lost its type, so headshot is passed along to find the TaskRecord
    // inside the object. The stored pointer shares ownership with made but points at that
    // sub-object.
    element.sharedAssign(tasks.value->at(list, 0), made, headshot);
    ASSERT_NE(m.tasks[0], nullptr);
    auto* asHeadshot = dynamic_cast<HeadshotTask*>(m.tasks[0].get());
    ASSERT_NE(asHeadshot, nullptr) << "the shared pointer must point at the record's base sub-object";

    const TypeInfo* runtime = nullptr;
    // Goes the opposite way to sharedAssign: from the TaskRecord pointer back to the start of the
    // whole HeadshotTask, with its registered type.
    void* mostDerived = element.sharedGet(tasks.value->at(list, 0), &runtime);
    EXPECT_EQ(runtime, &headshot);
    EXPECT_EQ(mostDerived, static_cast<void*>(asHeadshot));
    // Walking up from the most-derived address reaches the base's fields.
    void* base = detail::UpcastTo(headshot, mostDerived, *TypeRegistry::Instance().Find<TaskRecord>());
    *static_cast<int*>(headshot.base->FindField("reward")->address(base)) = 7;
    EXPECT_EQ(m.tasks[0]->reward, 7);

    Trellin* marker = Trellin::Create("marker");
    // Takes a plain Object* and casts it dynamically to Trellin; an object of another type would
    // leave the reference null.
    info.FindField("marker")->value->setReference(info.FindField("marker")->address(&m), marker);
    EXPECT_EQ(m.marker.Get(), marker);
}

}  // namespace
}  // namespace Smeltry
