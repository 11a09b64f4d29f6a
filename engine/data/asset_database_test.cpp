/*
 * Writes small content files under a test root and loads them back through AssetDatabase or
 * SceneManager. The record types declared first give the loader something to fail on or fill in:
 * checks that throw, and a list of derived records held by value. SetUp registers them before each
 * test, because the reader finds types through TypeRegistry. The tests then follow what a load
 * leaves behind: the error's file and field, the cached object, the types noted as made, and
 * nothing at all after a failure.
 */
#include "engine/data/asset_database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/data/content_creations.h"
#include "engine/data/content_exception.h"
#include "engine/data/content_test_support.h"
#include "engine/scene/scene_manager.h"

namespace Smeltry::ContentTest {
namespace {

// A record whose own check refuses an id given twice, naming the field within itself.
struct Squad {
    std::vector<int> ids;
    void OnAfterDeserialize() {
        // Each id is looked for among those before it, so the second of a pair is the one
        // reported. With 4, 7, 4 the search at i = 2 finds the 4 at index 0 and the check names
        // "ids[2]".
        for (std::size_t i = 1; i < ids.size(); ++i) {
            if (std::find(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(i), ids[i]) !=
                ids.begin() + static_cast<std::ptrdiff_t>(i)) {
                // The file and object stay empty because the record cannot know them. An empty
                // file name is also what tells the reader to fill in the place.
                throw ContentException("", "", "ids[" + std::to_string(i) + "]", "an id given twice");
            }
        }
    }
    static void Describe(TypeBuilder<Squad>& t) { t.Field("ids", &Squad::ids); }
};
class RosterConfig : public Asset {
    SMELTRY_TYPE(RosterConfig, Asset)
  public:
    Squad squad;
    static void Describe(TypeBuilder<RosterConfig>& t) { t.Field("squad", &RosterConfig::squad); }
};
// A record whose check fails in a way of its own.
class BrittleConfig : public Asset {
    SMELTRY_TYPE(BrittleConfig, Asset)
  public:
    // This is not a ContentException, so it carries no field. The reader keeps its text as the
    // reason and reports the place of the record, which is the empty path for a whole file.
    void OnAfterDeserialize() { throw InvalidOperationException("the config is not ready"); }
};

// A pool of offers of a derived kind, held by value, as a shop's pools hold theirs.
class OfferBase {
    SMELTRY_TYPE(OfferBase, void)
  public:
    virtual ~OfferBase() = default;
    float weight = 0.0f;
    static void Describe(TypeBuilder<OfferBase>& t) { t.Field("weight", &OfferBase::weight); }
};
// Only `level` is described here; `weight` is found by walking on to OfferBase.
class LevelOffer : public OfferBase {
    SMELTRY_TYPE(LevelOffer, OfferBase)
  public:
    int level = 0;
    static void Describe(TypeBuilder<LevelOffer>& t) { t.Field("level", &LevelOffer::level); }
};
class OfferPoolConfig : public Asset {
    SMELTRY_TYPE(OfferPoolConfig, Asset)
  public:
    std::vector<LevelOffer> offers;
    static void Describe(TypeBuilder<OfferPoolConfig>& t) { t.Field("offers", &OfferPoolConfig::offers); }
};

class AssetDatabaseTest : public ContentFixture {
  protected:
    // Squad and LevelOffer are registered too, although no file names them: the reader looks up
    // the type of a record held by value as well, and fails when it is missing.
    void SetUp() override {
        ContentFixture::SetUp();
        auto& registry = TypeRegistry::Instance();
        registry.Register<Squad>();
        registry.Register<RosterConfig>();
        registry.Register<BrittleConfig>();
        registry.Register<OfferBase>();
        registry.Register<LevelOffer>();
        registry.Register<OfferPoolConfig>();
    }
};

// What a record's own check refuses after its fields are read fails the file as a content error
// naming the file, and the field where the record sits in it.
TEST_F(AssetDatabaseTest, ARecordsOwnCheckFailsTheFileNamingItAndTheField) {
    Write("Roster.asset.json", R"({"type": "RosterConfig", "fields": {"squad": {"ids": [4, 7, 4]}}})");
    Write("Brittle.asset.json", R"({"type": "BrittleConfig", "fields": {}})");
    // The expected "squad.ids[2]" is the record's place, "squad", joined by a dot to the "ids[2]"
    // its check named.
    const struct {
        const char* file;
        const char* field;
        const char* reason;
    } cases[] = {{"Roster.asset.json", "squad.ids[2]", "an id given twice"},
                 {"Brittle.asset.json", "", "the config is not ready"}};
    for (const auto& c : cases) {
        try {
            AssetDatabase::LoadAtPath(c.file);
            // ADD_FAILURE lets the loop go on to the next case, where FAIL would leave the test.
            ADD_FAILURE() << c.file << ": expected a ContentException";
        } catch (const ContentException& e) {
            EXPECT_EQ(e.File(), c.file);
            EXPECT_EQ(e.FieldPath(), c.field);
            EXPECT_EQ(e.Reason(), c.reason);
        }
        EXPECT_EQ(AssetDatabase::Find(c.file), nullptr) << "nothing of the file is kept";
    }
}

// The report of what content never made counts a record a file holds by value as made.
TEST_F(AssetDatabaseTest, NotesARecordHeldByValueInAListAsMadeByContent) {
    // The record of made types is shared by the whole process, so it is emptied first. Otherwise
    // an earlier load could satisfy the last expectation.
    ContentCreations::Forget();
    Write("Pool.asset.json",
          R"({"type": "OfferPoolConfig", "fields": {"offers": [{"weight": 1, "level": 3}]}})");
    auto* pool = dynamic_cast<OfferPoolConfig*>(AssetDatabase::LoadAtPath("Pool.asset.json"));
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(pool->offers.size(), 1u);
    EXPECT_EQ(pool->offers[0].level, 3);
    const TypeInfo* offer = TypeRegistry::Instance().Find<LevelOffer>();
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(ContentCreations::WasMade(*offer));
}

TEST_F(AssetDatabaseTest, ResolvesGuidsCachesByPathAndUnloadsToNull) {
    Write(
        "Game/Configs/Rifle.asset.json",
        R"({"guid": "6f1c1c8e-2b7d-4a51-9a2e-1d3f5b7c9e01", "type": "WeaponConfig", "fields": {"rounds": 8}})");
    Write("Game/Scenes/S.smeltry", R"({"objects": [{"name": "T", "components": [{"type": "Turret", "fields": {
        "weapon": {"guid": "6f1c1c8e-2b7d-4a51-9a2e-1d3f5b7c9e01"}}}]}]})");
    ASSERT_TRUE(SceneManager::LoadScene("Game/Scenes/S").IsValid()) << ::testing::PrintToString(log.Errors());
    // The scene load filled this Ref by GUID, so the asset is already cached before the test asks
    // for it by path.
    Ref<WeaponConfig> weapon = Trellin::Find("T")->GetComponent<Turret>()->weapon;
    ASSERT_TRUE(weapon);
    EXPECT_EQ(weapon->rounds, 8);
    // Comparing addresses rather than contents shows that the scene, the path and the GUID all
    // lead to one object.
    EXPECT_EQ(AssetDatabase::LoadAtPath("Game/Configs/Rifle.asset.json"), weapon.Get());
    EXPECT_EQ(AssetDatabase::LoadByGuid("6f1c1c8e-2b7d-4a51-9a2e-1d3f5b7c9e01"), weapon.Get());
    EXPECT_EQ(AssetDatabase::LoadByGuid("00000000-0000-4000-8000-000000000000"), nullptr);

    // Unloading comes last because it ends the object that the checks above compare with.
    EXPECT_TRUE(AssetDatabase::Unload("Game/Configs/Rifle.asset.json"));
    EXPECT_FALSE(weapon) << "a Ref to an unloaded asset reads null";
    EXPECT_EQ(AssetDatabase::Find("Game/Configs/Rifle.asset.json"), nullptr);
}

TEST_F(AssetDatabaseTest, RefusesRecordsThatReferenceThemselvesAndKeepsNothing) {
    // A record that reaches itself through another would load forever.
    Write("A.template.json", R"({"root": {"name": "A", "components": [{"type": "Turret", "fields": {
        "shell": {"path": "B.template.json"}}}]}})");
    Write("B.template.json", R"({"root": {"name": "B", "components": [{"type": "Turret", "fields": {
        "shell": {"path": "A.template.json"}}}]}})");
    const std::size_t alive = ObjectRegistry::AliveCount();
    try {
        AssetDatabase::LoadAtPath("A.template.json");
        FAIL() << "expected a ContentException";
    } catch (const ContentException& e) {
        // A loads B, and B's reference back to A is refused. Each reader on the way out wraps the
        // error with its own file, so the outermost, A, is the one named, while the inner text
        // survives in the message.
        EXPECT_EQ(e.File(), "A.template.json");
        EXPECT_EQ(e.FieldPath(), "shell");
        EXPECT_NE(std::string(e.what()).find("references itself"), std::string::npos) << e.what();
    }
    EXPECT_EQ(AssetDatabase::LoadedCount(), 0u);
    // The inactive holder of templates may remain; no template object does.
    EXPECT_LE(ObjectRegistry::AliveCount(), alive + 2);
    EXPECT_EQ(Trellin::Find("A"), nullptr);
}

}  // namespace
}  // namespace Smeltry::ContentTest
