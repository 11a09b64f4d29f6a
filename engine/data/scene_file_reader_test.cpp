#include "engine/data/scene_file_reader.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "engine/scene/instantiate.h"
#include "engine/ui/image.h"

#include <fstream>
#include <sstream>

#include "engine/data/content_test_support.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"

namespace Smeltry::ContentTest {
namespace {

std::string ReadSource(const std::string& relative) {
    std::ifstream in(std::string(GRIMHOLLOW_SOURCE_DIR) + "/" + relative);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The JSON block that follows "<!-- file: PATH -->" in the format's documentation.
std::string DocumentedBlock(const std::string& path) {
    const std::string doc = ReadSource("docs/content-format.md");
    const auto marker = doc.find("<!-- file: " + path + " -->");
    if (marker == std::string::npos) return {};
    const auto open = doc.find("```json\n", marker);
    const auto close = doc.find("```", open + 8);
    return doc.substr(open + 8, close - open - 8);
}

class SceneFileReaderTest : public ContentFixture {};

// The documented example is built of the test types, not the game's, so it lives with the tests
// rather than in the game's content, where the runner would offer to open it.
constexpr const char* kExampleRoot = "engine/data/example_content";

class SceneFileReaderExampleTest : public Testing::EngineFixture {
  protected:
    ApplicationSettings MakeSettings() const override {
        ApplicationSettings s;
        s.contentPath = std::string(GRIMHOLLOW_SOURCE_DIR) + "/" + kExampleRoot;
        return s;
    }
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterTypes();
    }
};

TEST_F(SceneFileReaderExampleTest, TheDocumentedExampleIsTheFileTheTestsLoad) {
    for (const std::string& file : {std::string(kExampleRoot) + "/Game/Scenes/Examples/Armory.smeltry",
                                    std::string(kExampleRoot) + "/Game/Configs/Examples/Rifle.asset.json"}) {
        const std::string quoted = DocumentedBlock(file);
        ASSERT_FALSE(quoted.empty()) << file;
        EXPECT_EQ(nlohmann::json::parse(quoted), nlohmann::json::parse(ReadSource(file))) << file;
    }
}

TEST_F(SceneFileReaderExampleTest, LoadsNestedObjectsComponentsReferencesAndRecords) {
    const Scene scene = SceneManager::LoadScene("Game/Scenes/Examples/Armory", LoadSceneMode::Single);
    ASSERT_TRUE(scene.IsValid()) << ::testing::PrintToString(log.Errors());
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(scene.Path(), "Assets/Game/Scenes/Examples/Armory.smeltry");
    EXPECT_EQ(scene.Name(), "Armory");
    EXPECT_EQ(SceneManager::GetActiveScene(), scene);
    ASSERT_EQ(scene.RootCount(), 1);

    Trellin* armory = scene.GetRootTrellins()[0];
    EXPECT_EQ(armory->Name(), "Armory");
    EXPECT_EQ(armory->Tag(), "Respawn");
    EXPECT_EQ(armory->Layer(), 3);
    const Transform* tr = armory->GetTransform();
    EXPECT_EQ(tr->LocalPosition(), glm::vec3(0, 1.5f, 4));
    EXPECT_EQ(tr->LocalScale(), glm::vec3(2));
    // 90 degrees about Y turns forward (+Z) to +X.
    const glm::vec3 forward = tr->LocalRotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-5f);

    ASSERT_EQ(armory->Children().size(), 2u);
    Trellin* muzzle = armory->Children()[0].get();
    Trellin* right = armory->Children()[1].get();
    EXPECT_EQ(muzzle->GetTransform()->LocalPosition(), glm::vec3(0, 0, 0.8f));
    EXPECT_FALSE(right->ActiveSelf());

    auto* left = armory->GetComponent<Turret>();
    auto* other = right->GetComponent<Turret>();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(left->ammo, 30);
    EXPECT_FLOAT_EQ(left->range, 12.5f);
    EXPECT_TRUE(left->armed);
    EXPECT_EQ(left->faction, Faction::Undead);
    EXPECT_EQ(left->aimOffset, glm::vec3(0, 0.25f, 0));
    EXPECT_FLOAT_EQ(left->damage.amount, 4.5f);
    EXPECT_EQ(left->damage.kind, 2);
    ASSERT_EQ(left->effects.size(), 2u);
    auto* burn = dynamic_cast<Burn*>(left->effects[0].get());
    ASSERT_NE(burn, nullptr);
    EXPECT_EQ(burn->power, 3);
    EXPECT_FLOAT_EQ(burn->seconds, 1.5f);
    EXPECT_EQ(left->effects[1], nullptr);
    EXPECT_EQ(left->bursts, (std::vector<int>{3, 3, 5}));
    EXPECT_EQ(left->stock, (std::map<std::string, int>{{"shells", 12}}));
    EXPECT_EQ(left->muzzle.Get(), muzzle);
    EXPECT_EQ(left->partner.Get(), other) << "a reference forward in the file";
    EXPECT_EQ(other->partner.Get(), left) << "a reference back in the file";
    EXPECT_EQ(other->ammo, 12);
    EXPECT_FALSE(other->Enabled());

    ASSERT_NE(left->weapon.Get(), nullptr);
    EXPECT_EQ(left->weapon->rounds, 30);
    EXPECT_EQ(left->weapon->displayName, "Rifle");
    EXPECT_EQ(left->weapon->Guid(), "0f8e7d6c-5b4a-4392-8170-6f5e4d3c2b1a");
    EXPECT_EQ(left->weapon->AssetPath(), "Assets/Game/Configs/Examples/Rifle.asset.json");

    // Woken once, with the whole file in place; the inactive object's component sleeps.
    EXPECT_EQ(left->awakeCalls, 1);
    EXPECT_EQ(left->enableCalls, 1);
    EXPECT_EQ(left->partnerAmmoAtAwake, 12);
    EXPECT_EQ(other->awakeCalls, 0);
}

struct BadFile {
    const char* what;
    std::string text;
    const char* object;  // expected in the error ("" when the fault is in the file as a whole)
    const char* field;
    const char* reason;
};

std::string Nested(const std::string& open, const std::string& close, int depth, const std::string& inner) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += inner;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

std::string OneTurret(const std::string& fields) {
    return R"({"objects": [{"name": "Good", "id": "good"}, {"name": "Gate", "children": [{"name": "Post", "components": [
        {"type": "Turret", "id": "t", "fields": )" +
           fields + "}]}]}]}";
}

TEST_F(SceneFileReaderTest, RefusesMalformedAndHostileFilesWithOneErrorAndNothingLeft) {
    std::string deepObjects = R"({"name": "x"})";
    for (int i = 0; i < 70; ++i) deepObjects = R"({"name": "x", "children": [)" + deepObjects + "]}";
    Write("Outside.asset.json", R"({"type": "WeaponConfig", "fields": {"rounds": 1}})");
    Write("Game/Configs/Broken.asset.json", R"({"type": "WeaponConfig", "fields": {"rounds": "many"}})");
    Write("Game/Configs/Trellin.asset.json", R"({"type": "Trellin"})");
    Write("Game/Configs/Empty.asset.json", R"({"type": "WeaponConfig", "fields": {"rounds": 0}})");

    const BadFile cases[] = {
        {"bad JSON", R"({"objects": [)", "", "", "not valid JSON"},
        {"bytes of a binary file, quoted escaped", "{\"objects\": [\xff\x1b]}", "", "",
         "last read: '\"objects\": [\\xff'"},
        {"not an object", R"([1, 2])", "", "", "expected an object"},
        {"unknown top-level key", R"({"objects": [], "extra": 1})", "", "", "unknown key \"extra\""},
        {"unknown component type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "A [Nope]", "", "unknown type \"Nope\""},
        {"record type as a component", R"({"objects": [{"name": "A", "components": [{"type": "Burn"}]}]})",
         "A [Burn]", "", "not a component"},
        {"transform as a component", R"({"objects": [{"name": "A", "components": [{"type": "Transform"}]}]})",
         "A [Transform]", "", "not a component"},
        {"wrong field type", OneTurret(R"({"ammo": "many"})"), "Gate/Post [Turret]", "ammo",
         "expected an integer"},
        {"integer out of range", OneTurret(R"({"priority": 300})"), "Gate/Post [Turret]", "priority",
         "out of range"},
        {"fraction for an integer", OneTurret(R"({"ammo": 1.5})"), "Gate/Post [Turret]", "ammo",
         "expected an integer"},
        {"unknown field", OneTurret(R"({"nope": 1})"), "Gate/Post [Turret]", "nope", "no field \"nope\""},
        {"nested field of the wrong type", OneTurret(R"({"damage": {"amount": "lots"}})"),
         "Gate/Post [Turret]", "damage.amount", "expected a number"},
        {"unknown enum name", OneTurret(R"({"faction": "Pirates"})"), "Gate/Post [Turret]", "faction",
         "no value named \"Pirates\""},
        {"short vector", OneTurret(R"({"aimOffset": [1, 2]})"), "Gate/Post [Turret]", "aimOffset",
         "3 numbers"},
        {"dangling reference", OneTurret(R"({"partner": {"ref": "ghost"}})"), "Gate/Post [Turret]", "partner",
         "no object or component with id \"ghost\""},
        {"reference to the wrong type", OneTurret(R"({"partner": {"ref": "good"}})"), "Gate/Post [Turret]",
         "partner", "is not a"},
        {"polymorphic record outside the declared base", OneTurret(R"({"effects": [{"type": "Loot"}]})"),
         "Gate/Post [Turret]", "effects[0]", "Loot is not a Effect"},
        {"polymorphic record naming an engine object", OneTurret(R"({"effects": [{"type": "Trellin"}]})"),
         "Gate/Post [Turret]", "effects[0]", "is not a Effect"},
        {"polymorphic record of an unknown type", OneTurret(R"({"effects": [{"type": "std::string"}]})"),
         "Gate/Post [Turret]", "effects[0]", "unknown type"},
        {"field of a polymorphic record",
         OneTurret(R"({"effects": [{"type": "Burn", "fields": {"seconds": true}}]})"), "Gate/Post [Turret]",
         "effects[0].seconds", "expected a number"},
        {"asset path leaving the content root", OneTurret(R"({"weapon": {"path": "../Outside.asset.json"}})"),
         "Gate/Post [Turret]", "weapon", "must stay inside the content root"},
        {"integer beyond 64 bits", OneTurret(R"({"ammo": 99999999999999999999})"), "Gate/Post [Turret]",
         "ammo", "the integer is out of range"},
        {"asset path with backslashes", OneTurret(R"({"weapon": {"path": "Game\\Configs\\X.asset.json"}})"),
         "Gate/Post [Turret]", "weapon", "uses '\\'; folders are separated by '/'"},
        {"absolute asset path", OneTurret(R"({"weapon": {"path": "/etc/passwd"}})"), "Gate/Post [Turret]",
         "weapon", "relative to the content root"},
        {"missing asset", OneTurret(R"({"weapon": {"path": "Game/Configs/None.asset.json"}})"),
         "Gate/Post [Turret]", "weapon", "no asset with path"},
        {"malformed asset", OneTurret(R"({"weapon": {"path": "Game/Configs/Broken.asset.json"}})"),
         "Gate/Post [Turret]", "weapon", "Broken.asset.json"},
        {"record asset of a non-asset type",
         OneTurret(R"({"weapon": {"path": "Game/Configs/Trellin.asset.json"}})"), "Gate/Post [Turret]",
         "weapon", "not a configuration record"},
        {"count below its least", OneTurret(R"({"ammo": -3})"), "Gate/Post [Turret]", "ammo",
         "the value -3 means nothing here: it must be at least 0"},
        {"length of nothing", OneTurret(R"({"range": 0})"), "Gate/Post [Turret]", "range",
         "the value 0 means nothing here: it must be above 0"},
        {"negative length", OneTurret(R"({"range": -0.5})"), "Gate/Post [Turret]", "range",
         "must be above 0"},
        {"nested field above its most", OneTurret(R"({"damage": {"kind": 4}})"), "Gate/Post [Turret]",
         "damage.kind", "must be at most 3"},
        {"asset with a count below its least",
         OneTurret(R"({"weapon": {"path": "Game/Configs/Empty.asset.json"}})"), "Gate/Post [Turret]",
         "weapon",
         "\"Game/Configs/Empty.asset.json\": object \"Empty\", field \"rounds\": the value 0 means nothing "
         "here: it must be at least 1"},
        {"duplicate id", R"({"objects": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})", "B", "id",
         "used twice"},
        {"layer out of range", R"({"objects": [{"name": "A", "layer": 40}]})", "A", "layer", "0 to 31"},
        {"unknown object key", R"({"objects": [{"name": "A", "colour": 1}]})", "A", "",
         "unknown key \"colour\""},
        {"hostile object nesting", R"({"objects": [)" + deepObjects + "]}", "x/x/x", "", "nest deeper"},
        {"hostile JSON nesting", OneTurret(R"({"bursts": )" + Nested("[", "]", 500, "1") + "}"), "", "",
         "nests deeper"},
    };

    SceneManager::CreateScene("Before", LoadSceneMode::Single);
    Trellin::Create("Resident");
    const std::size_t aliveBefore = ObjectRegistry::AliveCount();
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.what);
        Write("Game/Scenes/Bad.smeltry", c.text);
        log.Clear();
        const Scene loaded = SceneManager::LoadScene("Game/Scenes/Bad", LoadSceneMode::Single);
        EXPECT_FALSE(loaded.IsValid());
        ASSERT_EQ(log.Errors().size(), 1u) << ::testing::PrintToString(log.Errors());
        const std::string error = log.Errors()[0];
        EXPECT_NE(error.find("\"Game/Scenes/Bad.smeltry\""), std::string::npos) << error;
        if (*c.object) {
            EXPECT_NE(error.find(std::string("object \"") + c.object), std::string::npos) << error;
        }
        if (*c.field) {
            EXPECT_NE(error.find(std::string("field \"") + c.field + "\""), std::string::npos) << error;
        }
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // The scene that was loaded stays as it was, and nothing of the bad file lives on.
        EXPECT_EQ(SceneManager::SceneCount(), 1);
        EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Before");
        EXPECT_NE(Trellin::Find("Resident"), nullptr);
        EXPECT_TRUE(FindObjectsOfType<Turret>(true).empty());
        EXPECT_EQ(ObjectRegistry::AliveCount(), aliveBefore);
    }
}

TEST_F(SceneFileReaderTest, ValuesAtTheEdgesOfTheirFieldsRangesLoad) {
    Write("Game/Scenes/Edges.smeltry", OneTurret(R"({"ammo": 0, "range": 0.001, "damage": {"kind": 3}})"));
    ASSERT_TRUE(SceneManager::LoadScene("Game/Scenes/Edges").IsValid())
        << ::testing::PrintToString(log.Errors());
    const std::vector<Turret*> turrets = FindObjectsOfType<Turret>(true);
    ASSERT_EQ(turrets.size(), 1u);
    EXPECT_EQ(turrets[0]->ammo, 0);
    EXPECT_FLOAT_EQ(turrets[0]->range, 0.001f);
    EXPECT_EQ(turrets[0]->damage.kind, 3);
}

TEST_F(SceneFileReaderTest, MissingAndUnsafeScenePathsFailWithOneError) {
    for (const char* path : {"Game/Scenes/Missing", "../Game/Scenes/X", "/tmp/X", "Game//X"}) {
        SCOPED_TRACE(path);
        log.Clear();
        EXPECT_FALSE(SceneManager::LoadScene(path).IsValid());
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find(path), std::string::npos) << log.Errors()[0];
    }
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Untitled");
}

TEST_F(SceneFileReaderTest, ColoursAreWrittenAsFourChannels) {
    Write("Game/Scenes/Tinted.smeltry", R"({"objects": [{"name": "Sign", "components": [
        {"type": "Image", "fields": {"color": [1, 0.5, 0.25, 0.75]}}]}]})");
    ASSERT_TRUE(SceneManager::LoadScene("Game/Scenes/Tinted").IsValid())
        << (log.Errors().empty() ? "" : log.Errors()[0]);
    auto* image = Trellin::Find("Sign")->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->color(), Color(1.0f, 0.5f, 0.25f, 0.75f));
    auto* copy = Instantiate(image->GetTrellin(), nullptr)->GetComponent<Image>();
    EXPECT_EQ(copy->color(), image->color());
}

// Points at a transform, as followers and the headset camera's origin do.
class Pointer : public Cogwork {
    SMELTRY_TYPE(Pointer, Cogwork)
  public:
    static void Describe(TypeBuilder<Pointer>& t) { t.Field("target", &Pointer::target); }
    Ref<Transform> target;
};

TEST_F(SceneFileReaderTest, AnObjectsIdNamesItsTransformWhereATransformIsWanted) {
    TypeRegistry::Instance().Register<Pointer>();
    Write("Game/Scenes/Pointing.smeltry", R"({"objects": [
        {"name": "Pointer", "components": [{"type": "Pointer", "fields": {"target": {"ref": "origin"}}}],
         "children": [{"name": "Origin", "id": "origin"}]}]})");
    ASSERT_TRUE(SceneManager::LoadScene("Game/Scenes/Pointing").IsValid())
        << ::testing::PrintToString(log.Errors());
    const Trellin* pointer = Trellin::Find("Pointer");
    EXPECT_EQ(pointer->GetComponent<Pointer>()->target.Get(), pointer->Children()[0]->GetTransform());

    log.Clear();
    Write("Game/Scenes/Pointing.smeltry", R"({"objects": [{"name": "Pointer", "components": [
        {"type": "Pointer", "id": "self", "fields": {"target": {"ref": "self"}}}]}]})");
    EXPECT_FALSE(SceneManager::LoadScene("Game/Scenes/Pointing").IsValid());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("the id \"self\" is not a"), std::string::npos) << log.Errors()[0];
}

}  // namespace
}  // namespace Smeltry::ContentTest
