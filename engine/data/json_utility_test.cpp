/*
 * Checks the writer against exact texts and the reader against what the writer made and against
 * broken input. The records are small but cover a base class, an enum, a nested record, lists and
 * shared objects that point at each other. SetUp registers them for each test, and Sample builds
 * the one filled save that several tests share. Since the expected strings are compared whole,
 * changing a field, its order in Describe or a value in Sample means changing them too.
 */
#include "engine/data/json_utility.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/testing/engine_fixture.h"

namespace Smeltry::JsonTest {

// The values have a gap so that a written 4 proves the enumerator's value is used and not its
// position, which would be 2.
enum class Grade : std::int32_t { D = 0, C = 1, S = 4 };

// Item and Slot point at each other, so one has to be declared ahead.
struct Slot;

struct Item {
    SMELTRY_TYPE(Item, void)
  public:
    virtual ~Item() = default;
    // Weak, as Slot's link back is: two shared pointers would keep each other alive for good. It
    // is still written as {"id": n}, like a shared pointer.
    std::weak_ptr<Slot> currentSlot;
    static void Describe(TypeBuilder<Item>& t) { t.Field("currentSlot", &Item::currentSlot); }
};

// Held through pointers to Item, so the tests can tell whether the runtime type is written and
// created again.
struct GunItem : Item {
    SMELTRY_TYPE(GunItem, Item)
  public:
    int gunId = 0;
    static void Describe(TypeBuilder<GunItem>& t) { t.Field("gunId", &GunItem::gunId); }
};

struct Slot {
    SMELTRY_TYPE(Slot, void)
  public:
    virtual ~Slot() = default;
    int id = 0;
    std::weak_ptr<Item> currentItem;
    static void Describe(TypeBuilder<Slot>& t) {
        t.Field("id", &Slot::id);
        t.Field("currentItem", &Slot::currentItem);
    }
};

// A nested record without a base or virtual functions. It must stay an aggregate, because the
// tests fill it with braces.
struct Best {
    float finalTime = 0.0f;
    std::vector<float> checkpoints;
    static void Describe(TypeBuilder<Best>& t) {
        t.Field("finalTime", &Best::finalTime);
        t.Field("checkpoints", &Best::checkpoints);
    }
};

struct Progress {
    SMELTRY_TYPE(Progress, void)
  public:
    virtual ~Progress() = default;
    std::string guid;
    static void Describe(TypeBuilder<Progress>& t) { t.Field("guid", &Progress::guid); }
};

// A record with a base, an enum, nested records, lists and shared objects.
struct Save : Progress {
    SMELTRY_TYPE(Save, Progress)
  public:
    bool unlocked = false;
    unsigned int version = 0;
    Grade grade = Grade::D;
    Best best;
    std::vector<std::shared_ptr<Item>> items;
    std::vector<std::shared_ptr<Slot>> slots;
    // The two counters are left out of Describe, so the hooks can count their calls without
    // altering the text.
    int beforeSaves = 0;
    int afterLoads = 0;
    void OnBeforeSerialize() { ++beforeSaves; }
    void OnAfterDeserialize() { ++afterLoads; }
    static void Describe(TypeBuilder<Save>& t) {
        t.Field("unlocked", &Save::unlocked);
        t.Field("version", &Save::version);
        t.Field("grade", &Save::grade);
        t.Field("best", &Save::best);
        t.Field("items", &Save::items);
        t.Field("slots", &Save::slots);
    }
};

class JsonUtilityTest : public Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto& r = TypeRegistry::Instance();
        r.Register<Best>();
        // Item and Progress are not registered by name here, yet the tests expect their fields to
        // be written and read through the derived types.
        r.Register<GunItem>();
        r.Register<Slot>();
        r.Register<Save>();
    }
    static Save Sample() {
        Save save;
        save.guid = "m-1";
        save.unlocked = true;
        save.version = 3;
        save.grade = Grade::S;
        // 65.25 and 10.5 are exact in binary but 0.1 is not, so the last one shows whether floats
        // are written in their short form.
        save.best = {65.25f, {10.5f, 0.1f}};
        auto gun = std::make_shared<GunItem>();
        gun->gunId = 5;
        auto slot = std::make_shared<Slot>();
        slot->id = 2;
        slot->currentItem = gun;
        gun->currentSlot = slot;
        // After the return these lists hold the only owning pointers to gun and slot; the links
        // between the two are weak. The null entry brings the id 0 into the text.
        save.items = {gun, nullptr};
        save.slots = {slot};
        return save;
    }
};

// The ids follow the order of first meeting: the gun in items gets 1, the slot in slots gets 2.
// The gun's data can therefore name slot 2 before that entry is written.
TEST_F(JsonUtilityTest, WritesFieldsInOrderBaseFirstWithSharedRecordsOnceAtTheEnd) {
    Save save = Sample();
    EXPECT_EQ(
        JsonUtility::ToJson(save),
        R"({"guid":"m-1","unlocked":true,"version":3,"grade":4,"best":{"finalTime":65.25,"checkpoints":[10.5,0.1]},)"
        R"("items":[{"id":1},{"id":0}],"slots":[{"id":2}],"references":[)"
        R"({"id":1,"type":{"class":"GunItem","ns":"Smeltry.JsonTest","asm":"Grimhollow"},"data":{"currentSlot":{"id":2},"gunId":5}},)"
        R"({"id":2,"type":{"class":"Slot","ns":"Smeltry.JsonTest","asm":"Grimhollow"},"data":{"id":2,"currentItem":{"id":1}}}]})");
    // Also shows that the hook ran on the caller's own object and not on a copy.
    EXPECT_EQ(save.beforeSaves, 1);
}

TEST_F(JsonUtilityTest, ReadsBackOneObjectPerIdWithTheirLinks) {
    const std::string text = JsonUtility::ToJson(Sample());
    Save read = JsonUtility::FromJson<Save>(text);
    EXPECT_EQ(read.afterLoads, 1);
    EXPECT_EQ(read.guid, "m-1");
    EXPECT_EQ(read.grade, Grade::S);
    EXPECT_EQ(read.best.checkpoints, (std::vector<float>{10.5f, 0.1f}));
    ASSERT_EQ(read.items.size(), 2u);
    EXPECT_EQ(read.items[1], nullptr);
    auto* gun = dynamic_cast<GunItem*>(read.items[0].get());
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->gunId, 5);
    EXPECT_EQ(gun->currentSlot.lock(), read.slots[0]) << "the slot is the same object in both places";
    EXPECT_EQ(read.slots[0]->currentItem.lock(), read.items[0]);
    // Ids are handed out anew on the second write, so equal texts also mean that the links were
    // restored in the same shape.
    EXPECT_EQ(JsonUtility::ToJson(read), text) << "a written save round-trips to the same text";
}

// Has an unknown key at the top and one inside "best", because nested records are read by a
// separate call.
TEST_F(JsonUtilityTest, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    Save read = JsonUtility::FromJson<Save>(R"({"version":7,"whatever":[1,2],"best":{"extra":true}})");
    EXPECT_EQ(read.version, 7u);
    EXPECT_FALSE(read.unlocked);
    EXPECT_EQ(read.best.finalTime, 0.0f);
    EXPECT_EQ(read.guid, "");
}

TEST_F(JsonUtilityTest, RefusesWhatIsWrongNamingWhere) {
    struct Case {
        const char* text;
        // A part of the expected message: the path where there is one, otherwise some of the
        // wording.
        const char* where;
    };
    // 100 levels, beyond the limit of 64. A named string, because the case table keeps a pointer
    // into it.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    // 4294967296 is one more than 32 unsigned bits hold, while the twenty nines do not fit 64 bits
    // and reach the reader as a float. The Slot listed under items exists but is not an Item, so
    // the error belongs to the place that holds it, not to the block.
    const Case cases[] = {
        {R"({"unlocked":1})", "unlocked"},
        {R"({"version":-1})", "version"},
        {R"({"version":4294967296})", "version"},
        {R"({"version":99999999999999999999})", "the integer is out of range"},
        {"{\"version\":\xff\x1b[2J}", "last read: '\"version\":\\xff'"},
        {R"({"grade":"S"})", "grade"},
        {R"({"best":{"checkpoints":[1,"x"]}})", "best.checkpoints[1]"},
        {R"({"guid":5})", "guid"},
        {R"({"items":[{"id":9}]})", "items[0]"},
        {R"({"items":[{"id":1}],"references":[{"id":1,"type":{"class":"Slot"},"data":{}}]})", "items[0]"},
        {R"({"references":[{"id":1,"type":{"class":"Trellin"}}]})", "references[0]"},
        {R"({"references":[{"id":1,"type":{"class":"Nope"}}]})", "references[0]"},
        {R"({"references":[{"id":1,"type":{"class":"Slot"}},{"id":1,"type":{"class":"Slot"}}]})",
         "references[1]"},
        {R"({"version":3)", "not valid JSON"},
        {"", "not valid JSON"},
        {"[1]", "must hold an object"},
        {deep.c_str(), "nests deeper"},
    };
    for (const Case& c : cases) {
        try {
            (void)JsonUtility::FromJson<Save>(c.text);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const FormatException& e) {
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << c.text << " -> " << e.what();
            // Quoted bytes of the text reach a terminal escaped.
            for (const char ch : std::string(e.what())) {
                // Works for signed and unsigned char alike: a byte from 0x80 up fails the first
                // comparison as a negative number or the second as a large one.
                EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << c.text << " -> " << e.what();
            }
        }
    }
}

TEST_F(JsonUtilityTest, OnlyAllowedTypesAreCreatedFromTheReferenceBlock) {
    JsonUtility::ReadOptions options;
    // The sample needs a GunItem as well as a Slot, so allowing just one of them has to fail the
    // whole read.
    options.mayCreate = [](const TypeInfo& type) { return type.name == "Slot"; };
    Save save = Sample();
    const std::string text = JsonUtility::ToJson(save);
    EXPECT_THROW((void)JsonUtility::FromJson<Save>(text, options), FormatException);
}

TEST_F(JsonUtilityTest, PrettyPrintIndentsByFour) {
    Best best{1.5f, {}};
    // The empty list shows that arrays stay on one line when pretty printing.
    EXPECT_EQ(JsonUtility::ToJson(best, true), "{\n    \"finalTime\": 1.5,\n    \"checkpoints\": []\n}");
}

}  // namespace Smeltry::JsonTest
