/*
 * Feeds scene, template and asset files to SceneManager::LoadScene and checks either the objects
 * they become or the single error they cause. One fixture runs on the checked-in example content;
 * the others write their files during the test and load them by path. Tables of malformed files
 * share the BadFile row: each row is written over the same scene path, loaded, matched against the
 * logged error, and then checked for leftovers against a live-object count taken before the loop.
 * The instance tests build on a Twin template written in their SetUp. Types a file names must be
 * registered before it is loaded.
 */
#include "engine/data/scene_file_reader.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "engine/scene/instantiate.h"
#include "engine/ui/image.h"

#include <fstream>
#include <sstream>

#include "engine/data/asset_database.h"
#include "engine/data/content_test_support.h"
#include "engine/data/resources.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"

namespace Smeltry::ContentTest {
namespace {

// Takes a path relative to the source directory the build passes in. A file that cannot be opened
// gives an empty string, since nothing is streamed from it, so callers see the problem as empty
// text.
std::string ReadSource(const std::string& relative) {
    std::ifstream in(std::string(GRIMHOLLOW_SOURCE_DIR) + "/" + relative);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The JSON block that follows "<!-- file: PATH -->" in the format's documentation.
std::string DocumentedBlock(const std::string& path) {
    // Works in three searches, each starting where the last one ended: the marker, the opening
    // fence, the closing fence. The opening fence with its newline is 8 characters, so adding 8
    // both skips it and keeps the search for the closing fence from matching the opening one. A
    // path the document does not mention gives an empty string, which the caller asserts against.
    const std::string doc = ReadSource("docs/content-format.md");
    const auto marker = doc.find("<!-- file: " + path + " -->");
    if (marker == std::string::npos) return {};
    const auto open = doc.find("```json\n", marker);
    const auto close = doc.find("```", open + 8);
    return doc.substr(open + 8, close - open - 8);
}

// Adds nothing to ContentFixture; it gives these tests a suite name of their own.
class SceneFileReaderTest : public ContentFixture {};

// The documented example is built of the test types, not the game's, so it lives with the tests
// rather than in the game's content, where the runner would offer to open it.
constexpr const char* kExampleRoot = "engine/data/example_content";

// Runs on the plain engine fixture with the content root set to the example directory, so what
// loads is the checked-in files themselves and not text written by the test.
class SceneFileReaderExampleTest : public Testing::EngineFixture {
  protected:
    // With this root, the scene path "Game/Scenes/Examples/Armory" is looked up below
    // engine/data/example_content in the source tree.
    ApplicationSettings MakeSettings() const override {
        ApplicationSettings s;
        s.contentPath = std::string(GRIMHOLLOW_SOURCE_DIR) + "/" + kExampleRoot;
        return s;
    }
    // The types are registered before any test body runs, because a file that names an
    // unregistered type is refused as a whole.
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterTypes();
    }
};

// Compares parsed JSON, so spacing and key order may differ between the documentation and the
// files, but a changed, added or dropped value may not. The marker in the documentation has to
// carry the path as spelled here, from the source directory down.
TEST_F(SceneFileReaderExampleTest, TheDocumentedExampleIsTheFileTheTestsLoad) {
    for (const std::string& file : {std::string(kExampleRoot) + "/Game/Scenes/Examples/Armory.smeltry",
                                    std::string(kExampleRoot) + "/Game/Configs/Examples/Rifle.asset.json"}) {
        const std::string quoted = DocumentedBlock(file);
        // Stops here when the marker is missing, because parsing empty text would throw and hide
        // which file was not found.
        ASSERT_FALSE(quoted.empty()) << file;
        EXPECT_EQ(nlohmann::json::parse(quoted), nlohmann::json::parse(ReadSource(file))) << file;
    }
}

TEST_F(SceneFileReaderExampleTest, LoadsNestedObjectsComponentsReferencesAndRecords) {
    // The scene is asked for without its extension. Its Path() comes back with "Assets/" in front
    // and ".smeltry" behind, and its Name() is the last part alone.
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
    // Compared with a tolerance because turning degrees into a rotation and applying it rounds in
    // floating point.
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-5f);

    ASSERT_EQ(armory->Children().size(), 2u);
    // Children keep the order they have in the file, so they can be picked by index here.
    Trellin* muzzle = armory->Children()[0].get();
    Trellin* right = armory->Children()[1].get();
    EXPECT_EQ(muzzle->GetTransform()->LocalPosition(), glm::vec3(0, 0, 0.8f));
    EXPECT_FALSE(right->ActiveSelf());

    // The two turrets sit on the root and on its inactive second child. Each names the other as
    // partner, so one of the two references has to be resolved before its target appears in the
    // file.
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
    // The list holds records by their base type; the cast proves that the type named in the file
    // was built, with its own field `seconds` as well as `power`.
    auto* burn = dynamic_cast<Burn*>(left->effects[0].get());
    ASSERT_NE(burn, nullptr);
    EXPECT_EQ(burn->power, 3);
    EXPECT_FLOAT_EQ(burn->seconds, 1.5f);
    // A null entry keeps its place in the list, which is why the size above is 2 and not 1.
    EXPECT_EQ(left->effects[1], nullptr);
    EXPECT_EQ(left->bursts, (std::vector<int>{3, 3, 5}));
    EXPECT_EQ(left->stock, (std::map<std::string, int>{{"shells", 12}}));
    EXPECT_EQ(left->muzzle.Get(), muzzle);
    EXPECT_EQ(left->partner.Get(), other) << "a reference forward in the file";
    EXPECT_EQ(other->partner.Get(), left) << "a reference back in the file";
    EXPECT_EQ(other->ammo, 12);
    EXPECT_FALSE(other->Enabled());

    // The weapon lives in a separate asset file. The reference loads it, and the record knows its
    // GUID and its path, with the same "Assets/" prefix that scenes have.
    ASSERT_NE(left->weapon.Get(), nullptr);
    EXPECT_EQ(left->weapon->rounds, 30);
    EXPECT_EQ(left->weapon->displayName, "Rifle");
    EXPECT_EQ(left->weapon->Guid(), "0f8e7d6c-5b4a-4392-8170-6f5e4d3c2b1a");
    EXPECT_EQ(left->weapon->AssetPath(), "Assets/Game/Configs/Examples/Rifle.asset.json");

    // Woken once, with the whole file in place; the inactive object's component sleeps.
    EXPECT_EQ(left->awakeCalls, 1);
    EXPECT_EQ(left->enableCalls, 1);
    // The 12 is the ammo of the turret on the second child, read by this turret during its own
    // Awake. It can be seen there only if the partner reference and the partner's fields were both
    // filled in before anything woke.
    EXPECT_EQ(left->partnerAmmoAtAwake, 12);
    EXPECT_EQ(other->awakeCalls, 0);
}

// One malformed file and what its error has to say. Both tables of bad files use it, but they
// match `object` differently: the first looks for it as the start of a name anywhere in the error,
// the second wants the whole name right after the file.
struct BadFile {
    const char* what;
    std::string text;
    const char* object;  // expected in the error ("" when the fault is in the file as a whole)
    // Path of the field inside the component or record, such as "damage.amount" or
    // "effects[0].seconds"; "" skips the check.
    const char* field;
    // A piece of the message, not the whole of it, so wording around it may change freely.
    const char* reason;
};

// Nested("[", "]", 2, "1") gives "[[1]]"; a depth of 0 gives `inner` unchanged.
std::string Nested(const std::string& open, const std::string& close, int depth, const std::string& inner) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += inner;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

// `fields` is a whole JSON object, braces included, and becomes the fields of a Turret at
// Gate/Post, so errors name "Gate/Post [Turret]". The root "Good" comes first, which gives a
// failed load something besides the turret's own branch to clean up; its id also serves as a
// target of the wrong type.
std::string OneTurret(const std::string& fields) {
    return R"({"objects": [{"name": "Good", "id": "good"}, {"name": "Gate", "children": [{"name": "Post", "components": [
        {"type": "Turret", "id": "t", "fields": )" +
           fields + "}]}]}]}";
}

// Covers syntax, types, references, ranges, asset paths and nesting. Whatever the cause, the load
// has to end the same way: an invalid scene, one error, and the earlier scene untouched.
TEST_F(SceneFileReaderTest, RefusesMalformedAndHostileFilesWithOneErrorAndNothingLeft) {
    // Wrapped 70 times below, this makes 71 objects inside one another. The error has to come from
    // the limit on objects ("nest deeper"), and so differs from the limit on the JSON text itself
    // ("nests deeper"), which the last row reaches with 500 brackets.
    std::string deepObjects = R"({"name": "x"})";
    for (int i = 0; i < 70; ++i) deepObjects = R"({"name": "x", "children": [)" + deepObjects + "]}";
    Write("Outside.asset.json", R"({"type": "WeaponConfig", "fields": {"rounds": 1}})");
    // This asset and the two after it exist and are valid JSON, so the rows that name them fail
    // over what they hold (a string for a number, a type that is no configuration record, a count
    // below its least) and not because no asset was found.
    Write("Game/Configs/Broken.asset.json", R"({"type": "WeaponConfig", "fields": {"rounds": "many"}})");
    Write("Game/Configs/Trellin.asset.json", R"({"type": "Trellin"})");
    Write("Game/Configs/Empty.asset.json", R"({"type": "WeaponConfig", "fields": {"rounds": 0}})");

    // Columns are label, text, object, field and reason. Objects are named by their path from the
    // root, with the component type in brackets. Some rows differ by little on purpose: 1.5 for
    // `ammo` is "expected an integer", while twenty nines, more than 64 bits can hold, must be
    // reported as out of range even though the JSON library reads such a number as floating point.
    // For a duplicate id the object named is B, the second to use it.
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

    // A scene with one object in it, there to be lost: the loads below use Single mode, which
    // would replace it if a bad file got that far.
    SceneManager::CreateScene("Before", LoadSceneMode::Single);
    Trellin::Create("Resident");
    // Taken after Resident exists and once for the whole table, so an object left behind by one
    // row still shows in that row's check at the end of the loop.
    const std::size_t aliveBefore = ObjectRegistry::AliveCount();
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.what);
        // The same path is rewritten for each row, so the loop also relies on LoadScene reading
        // the file afresh each time.
        Write("Game/Scenes/Bad.smeltry", c.text);
        // Without this, errors from the previous row would count towards the limit of one.
        log.Clear();
        const Scene loaded = SceneManager::LoadScene("Game/Scenes/Bad", LoadSceneMode::Single);
        EXPECT_FALSE(loaded.IsValid());
        // An ASSERT because the next line reads the first error. It leaves the test, so the rows
        // after a failing one are not run.
        ASSERT_EQ(log.Errors().size(), 1u) << ::testing::PrintToString(log.Errors());
        const std::string error = log.Errors()[0];
        EXPECT_NE(error.find("\"Game/Scenes/Bad.smeltry\""), std::string::npos) << error;
        // True when the string is not empty. The name is left without a closing quote in the
        // search, so "x/x/x" matches the start of the much longer path in the deep nesting row.
        if (*c.object) {
            EXPECT_NE(error.find(std::string("object \"") + c.object), std::string::npos) << error;
        }
        // Here the closing quote is part of the search: an error about "damage" would not satisfy
        // a row that expects "damage.amount", nor the other way round.
        if (*c.field) {
            EXPECT_NE(error.find(std::string("field \"") + c.field + "\""), std::string::npos) << error;
        }
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // The scene that was loaded stays as it was, and nothing of the bad file lives on.
        EXPECT_EQ(SceneManager::SceneCount(), 1);
        EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Before");
        EXPECT_NE(Trellin::Find("Resident"), nullptr);
        EXPECT_TRUE(FindObjectsOfType<Turret>(true).empty());
        // Covers what the search for turrets cannot, such as the plain objects Good, Gate and
        // Post, or rows whose files hold no turret at all.
        EXPECT_EQ(ObjectRegistry::AliveCount(), aliveBefore);
    }
}

// The accepting side of the range rows above. 0 is the least `ammo` and 3 the most `damage.kind`,
// where -3 and 4 are refused; `range` has to be above 0, so 0.001 loads while 0 does not. A bound
// that is wrongly exclusive or inclusive fails one of the two tests.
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

// One path with no file behind it, one that climbs out with "..", one absolute and one with an
// empty part. None may throw out of LoadScene; each becomes an invalid scene and an error that
// quotes the path as it was asked for.
TEST_F(SceneFileReaderTest, MissingAndUnsafeScenePathsFailWithOneError) {
    for (const char* path : {"Game/Scenes/Missing", "../Game/Scenes/X", "/tmp/X", "Game//X"}) {
        SCOPED_TRACE(path);
        log.Clear();
        EXPECT_FALSE(SceneManager::LoadScene(path).IsValid());
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find(path), std::string::npos) << log.Errors()[0];
    }
    // This test creates no scene itself, so the one active at the start must still be there after
    // four failed loads.
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Untitled");
}

// The four numbers differ from one another, so swapped channels would show, and all are exact in
// binary, so they can be compared without a tolerance.
TEST_F(SceneFileReaderTest, ColoursAreWrittenAsFourChannels) {
    Write("Game/Scenes/Tinted.smeltry", R"({"objects": [{"name": "Sign", "components": [
        {"type": "Image", "fields": {"color": [1, 0.5, 0.25, 0.75]}}]}]})");
    ASSERT_TRUE(SceneManager::LoadScene("Game/Scenes/Tinted").IsValid())
        << (log.Errors().empty() ? "" : log.Errors()[0]);
    auto* image = Trellin::Find("Sign")->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->color(), Color(1.0f, 0.5f, 0.25f, 0.75f));
    // A clone has to carry the colour too: a field that is read from the file but missed when
    // copying would pass the check above and fail here.
    auto* copy = Instantiate(image->GetTrellin(), nullptr)->GetComponent<Image>();
    EXPECT_EQ(copy->color(), image->color());
}

// Points at a transform, as followers and the headset camera's origin do.
class Pointer : public Cogwork {
    SMELTRY_TYPE(Pointer, Cogwork)
  public:
    // Ties the key "target" in a file's fields to the member. Loading finds the member by this
    // name, so renaming the key here breaks the files that use it.
    static void Describe(TypeBuilder<Pointer>& t) { t.Field("target", &Pointer::target); }
    Ref<Transform> target;
};

// Objects and components share one set of ids. An object's id given to a field that wants a
// Transform stands for that object's transform; a component's id gets no such treatment.
TEST_F(SceneFileReaderTest, AnObjectsIdNamesItsTransformWhereATransformIsWanted) {
    // The type is defined in this file, so the test registers it itself, before the first load
    // that names it.
    TypeRegistry::Instance().Register<Pointer>();
    // The reference stands before the child that owns the id, so this also needs references to be
    // resolved after the objects are built.
    Write("Game/Scenes/Pointing.smeltry", R"({"objects": [
        {"name": "Pointer", "components": [{"type": "Pointer", "fields": {"target": {"ref": "origin"}}}],
         "children": [{"name": "Origin", "id": "origin"}]}]})");
    ASSERT_TRUE(SceneManager::LoadScene("Game/Scenes/Pointing").IsValid())
        << ::testing::PrintToString(log.Errors());
    const Trellin* pointer = Trellin::Find("Pointer");
    EXPECT_EQ(pointer->GetComponent<Pointer>()->target.Get(), pointer->Children()[0]->GetTransform());

    log.Clear();
    // Now the id belongs to the component. Although its object has a transform, the reference is
    // refused as one to the wrong type.
    Write("Game/Scenes/Pointing.smeltry", R"({"objects": [{"name": "Pointer", "components": [
        {"type": "Pointer", "id": "self", "fields": {"target": {"ref": "self"}}}]}]})");
    EXPECT_FALSE(SceneManager::LoadScene("Game/Scenes/Pointing").IsValid());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("the id \"self\" is not a"), std::string::npos) << log.Errors()[0];
}

// A template whose parts point at each other, placed in scene files as instances.
class SceneFileReaderInstanceTest : public ContentFixture {
  protected:
    // Writes the template after the base fixture is set up, and registers Pointer for the tests
    // whose files use it.
    void SetUp() override {
        ContentFixture::SetUp();
        TypeRegistry::Instance().Register<Pointer>();
        // The lead turret points at Muzzle and at the wing turret, and the wing points back, so a
        // clone that kept the template's own references would be noticed. The ammo values 5 and 3
        // tell the two turrets apart, and Wing starts inactive, which an override later changes.
        Write("Resources/Twin.template.json", R"({"root": {
            "name": "Twin", "tag": "Enemy", "layer": 4,
            "components": [{"type": "Turret", "id": "lead", "fields": {
                "ammo": 5, "muzzle": {"ref": "muzzle"}, "partner": {"ref": "wing"}}}],
            "children": [
                {"name": "Muzzle", "id": "muzzle"},
                {"name": "Wing", "active": false,
                 "components": [{"type": "Turret", "id": "wing", "fields": {"ammo": 3, "partner": {"ref": "lead"}}}]}
            ]}})");
    }
    // The turret on the instance's root, "lead" in the template.
    static Turret* Lead(const Trellin* twin) { return twin->GetComponent<Turret>(); }
    // For a Twin, 0 is Muzzle and 1 is Wing. Uses at() so that a missing child throws instead of
    // reading past the end.
    static Trellin* Part(const Trellin* twin, std::size_t i) { return twin->Children().at(i).get(); }
};

// Follows two instances of one template, East nested under Keep and West at the root, from their
// overrides to waking.
TEST_F(SceneFileReaderInstanceTest, AnInstanceIsACloneThatTheFileCanPointIntoAndOverride) {
    // East names the template by its content path and West by its resource name. The "ids" entries
    // give parts of an instance ids that this file can refer to; "object" is a path below the
    // instance's root, and "" means the root itself. Keep points into East, East's wing points on
    // to West, and West points back to Keep, so the references run both ways through the file.
    Write("Game/Scenes/Keep.smeltry", R"({"objects": [
        {"name": "Keep", "components": [{"type": "Turret", "id": "keep",
            "fields": {"partner": {"ref": "eastWing"}, "muzzle": {"ref": "eastMuzzle"}}}],
         "children": [{
            "template": {"path": "Resources/Twin.template.json"}, "name": "East",
            "transform": {"position": [3, 0, 1], "rotation": [0, 90, 0]},
            "ids": [{"object": "Wing", "component": "Turret", "id": "eastWing"},
                    {"object": "Muzzle", "id": "eastMuzzle"}],
            "overrides": [
                {"component": "Turret", "field": "damage.amount", "value": 2.5},
                {"object": "Wing", "component": "Turret", "field": "ammo", "value": 11},
                {"object": "Wing", "field": "layer", "value": 7},
                {"object": "Wing", "field": "active", "value": true},
                {"object": "Wing", "component": "Turret", "field": "shell", "value": {"ref": "westRoot"}}
            ]}]},
        {"template": {"path": "Twin"}, "name": "West", "active": false,
         "ids": [{"object": "", "id": "westRoot"}],
         "overrides": [{"component": "Turret", "field": "partner", "value": {"ref": "keep"}}]}
    ]})");
    const Scene scene = SceneManager::LoadScene("Game/Scenes/Keep", LoadSceneMode::Single);
    ASSERT_TRUE(scene.IsValid()) << ::testing::PrintToString(log.Errors());
    // The two spellings of the path have to lead to the same loaded template, or this would be 2.
    EXPECT_EQ(AssetDatabase::LoadedCount(), 1u) << "two instances, one template loaded";
    ASSERT_EQ(scene.RootCount(), 2);
    Trellin* keep = scene.GetRootTrellins()[0];
    Trellin* west = scene.GetRootTrellins()[1];
    ASSERT_EQ(keep->Children().size(), 1u);
    Trellin* east = Part(keep, 0);

    EXPECT_EQ(east->Name(), "East");
    EXPECT_EQ(west->Name(), "West");
    // Tag and layer come from the template, since the instance sets just its name and transform.
    EXPECT_EQ(east->Tag(), "Enemy");
    EXPECT_EQ(east->Layer(), 4);
    EXPECT_EQ(east->GetTransform()->LocalPosition(), glm::vec3(3, 0, 1));
    EXPECT_NEAR((east->GetTransform()->LocalRotation() * glm::vec3(0, 0, 1)).x, 1.0f, 1e-5f);
    EXPECT_TRUE(east->ActiveSelf());
    EXPECT_FALSE(west->ActiveSelf());

    // Inside each instance, references are rewired into it; the two are independent.
    for (Trellin* twin : {east, west}) {
        SCOPED_TRACE(twin->Name());
        // The clone's lead must point at the clone's own Muzzle, not at the template's or the
        // other instance's.
        EXPECT_EQ(Lead(twin)->muzzle.Get(), Part(twin, 0));
        EXPECT_EQ(Part(twin, 1)->GetComponent<Turret>()->partner.Get(), Lead(twin));
        EXPECT_EQ(Lead(twin)->ammo, 5);
    }
    // Checked for East alone: West's lead has its partner overridden to Keep's turret, which is
    // checked below.
    EXPECT_EQ(Lead(east)->partner.Get(), Part(east, 1)->GetComponent<Turret>());
    EXPECT_FLOAT_EQ(Lead(east)->damage.amount, 2.5f);
    // Neither the template nor West sets the amount, so it keeps its default, and East's 2.5 must
    // not have leaked into it.
    EXPECT_FLOAT_EQ(Lead(west)->damage.amount, 0.0f);
    Trellin* eastWing = Part(east, 1);
    EXPECT_EQ(eastWing->Layer(), 7);
    EXPECT_TRUE(eastWing->ActiveSelf());
    EXPECT_EQ(eastWing->GetComponent<Turret>()->ammo, 11);
    // West's wing shows the template's values: layer 0, because the root's layer 4 is not passed
    // down to children, inactive, and ammo 3.
    EXPECT_EQ(Part(west, 1)->Layer(), 0);
    EXPECT_FALSE(Part(west, 1)->ActiveSelf());
    EXPECT_EQ(Part(west, 1)->GetComponent<Turret>()->ammo, 3);

    // Ids let the file point into the instances, before and after them in the file.
    auto* keepTurret = keep->GetComponent<Turret>();
    EXPECT_EQ(keepTurret->partner.Get(), eastWing->GetComponent<Turret>());
    EXPECT_EQ(keepTurret->muzzle.Get(), Part(east, 0));
    EXPECT_EQ(eastWing->GetComponent<Turret>()->shell.Get(), west);
    EXPECT_EQ(Lead(west)->partner.Get(), keepTurret);

    // Woken once the whole file was in place, overrides included; the template stays as it was.
    EXPECT_EQ(Lead(east)->awakeCalls, 1);
    // The wing's ammo is 3 in the template and 11 by override. Reading 11 during the lead's Awake
    // shows that overrides are applied before the instance wakes.
    EXPECT_EQ(Lead(east)->partnerAmmoAtAwake, 11);
    EXPECT_EQ(Lead(west)->awakeCalls, 0);
    const Trellin* twin = Resources::Load<Trellin>("Twin");
    // Loads the shared template again and finds ammo 3, not 11: the overrides were written to the
    // clone.
    EXPECT_EQ(Part(twin, 1)->GetComponent<Turret>()->ammo, 3);
    EXPECT_FLOAT_EQ(Lead(twin)->damage.amount, 0.0f);
    EXPECT_EQ(Lead(twin)->awakeCalls, 0);
}

// Pair holds a Twin as Front and points into it from a sibling, so cloning a Pair has to rewire
// references that cross the edge of the inner instance.
TEST_F(SceneFileReaderInstanceTest, ATemplateMayHoldInstancesOfOtherTemplates) {
    Write("Resources/Pair.template.json", R"({"root": {"name": "Pair", "children": [
        {"template": {"path": "Twin"}, "name": "Front",
         "ids": [{"object": "Muzzle", "id": "frontMuzzle"}]},
        {"name": "Aim", "components": [{"type": "Pointer", "fields": {"target": {"ref": "frontMuzzle"}}}]}]}})");
    // The override in A reaches through the inner instance by path, "Front/Wing", using the name
    // Pair gave to it and not the template's name, Twin.
    Write("Game/Scenes/Pairs.smeltry", R"({"objects": [
        {"template": {"path": "Resources/Pair.template.json"}, "name": "A",
         "overrides": [{"object": "Front/Wing", "component": "Turret", "field": "ammo", "value": 8}]},
        {"template": {"path": "Resources/Pair.template.json"}, "name": "B"}]})");
    const Scene scene = SceneManager::LoadScene("Game/Scenes/Pairs", LoadSceneMode::Single);
    ASSERT_TRUE(scene.IsValid()) << ::testing::PrintToString(log.Errors());
    // Pair and Twin, once each, although the scene ends up with two copies of both.
    EXPECT_EQ(AssetDatabase::LoadedCount(), 2u);
    const Trellin* a = scene.GetRootTrellins()[0];
    const Trellin* b = scene.GetRootTrellins()[1];
    for (const Trellin* pair : {a, b}) {
        const Trellin* front = Part(pair, 0);
        EXPECT_EQ(front->Name(), "Front");
        EXPECT_EQ(Lead(front)->muzzle.Get(), Part(front, 0));
        // The id names the Muzzle object and the field wants a transform, so this also covers that
        // conversion through an instance's "ids".
        EXPECT_EQ(Part(pair, 1)->GetComponent<Pointer>()->target.Get(), Part(front, 0)->GetTransform());
        EXPECT_EQ(Lead(front)->awakeCalls, 1);
    }
    // A's wing has the overridden 8 and B's keeps 3, so one Pair's override does not reach the
    // other.
    EXPECT_EQ(Part(Part(a, 0), 1)->GetComponent<Turret>()->ammo, 8);
    EXPECT_EQ(Part(Part(b, 0), 1)->GetComponent<Turret>()->ammo, 3);
}

// `entry` is one or more "key": value pairs without braces, placed inside the instance at
// Gate/East. Decoy's id serves as a reference target of the wrong type and as an id that is
// already taken.
std::string OneInstanceIn(const std::string& entry) {
    return R"({"objects": [{"name": "Decoy", "id": "decoy"}, {"name": "Gate", "children": [
        {"template": {"path": "Resources/Twin.template.json"}, "name": "East", )" +
           entry + "}]}]}";
}

// Errors from inside an instance have to name the object by its place in the scene file, and carry
// the template's own error when the template itself cannot be loaded.
TEST_F(SceneFileReaderInstanceTest, RefusesABadInstanceWithOneErrorNamingTheInstanceAndField) {
    Write("Resources/Broken.template.json", R"({"root": {"name": "B", "layer": "high"}})");
    // Loading Loop requires Loop, so this has to end in an error and not in endless recursion.
    Write("Resources/Loop.template.json", R"({"root": {"name": "Loop", "children": [
        {"template": {"path": "Resources/Loop.template.json"}}]}})");
    // The field column is the override's field when that can be tried, and "ids[0]" or
    // "overrides[0]" when the entry itself is at issue. "ammo.count" is reported as "ammo", the
    // part of the path that is no record, while "damage.nope" is reported in full. A short name
    // such as "Zombies/None" appears in the message as the file it stands for, below Resources
    // with the template ending.
    const BadFile cases[] = {
        {"missing template",
         R"({"objects": [{"name": "Gate", "children": [{"template": {"path": "Resources/None.template.json"}, "name": "East"}]}]})",
         "Gate/East", "template.path", "no template at \"Resources/None.template.json\""},
        {"missing template by resource name",
         R"({"objects": [{"template": {"path": "Zombies/None"}, "name": "East"}]})", "East", "template.path",
         "no template at \"Resources/Zombies/None.template.json\""},
        {"malformed template",
         R"({"objects": [{"template": {"path": "Resources/Broken.template.json"}, "name": "East"}]})", "East",
         "template.path", "the template cannot be loaded (Cannot load \"Resources/Broken.template.json\""},
        {"template holding itself",
         R"({"objects": [{"template": {"path": "Resources/Loop.template.json"}}]})", "Loop", "template.path",
         "references itself"},
        {"unknown instance key", OneInstanceIn(R"("tag": "Enemy")"), "Gate/East", "", "unknown key \"tag\""},
        {"override of no such object",
         OneInstanceIn(
             R"("overrides": [{"object": "Wing/Nope", "component": "Turret", "field": "ammo", "value": 1}])"),
         "Gate/East/Wing/Nope [Turret]", "ammo", "the instance has no object \"Wing/Nope\""},
        {"override of a component the object lacks",
         OneInstanceIn(
             R"("overrides": [{"object": "Muzzle", "component": "Turret", "field": "ammo", "value": 1}])"),
         "Gate/East/Muzzle [Turret]", "ammo", "the object has no Turret component"},
        {"override of an unknown component type",
         OneInstanceIn(R"("overrides": [{"component": "Nope", "field": "ammo", "value": 1}])"),
         "Gate/East [Nope]", "ammo", "unknown type \"Nope\""},
        {"override of no such field",
         OneInstanceIn(R"("overrides": [{"component": "Turret", "field": "nope", "value": 1}])"),
         "Gate/East [Turret]", "nope", "type Turret has no field \"nope\""},
        {"override of no such nested field",
         OneInstanceIn(R"("overrides": [{"component": "Turret", "field": "damage.nope", "value": 1}])"),
         "Gate/East [Turret]", "damage.nope", "Damage has no field \"nope\""},
        {"override through a field that is no record",
         OneInstanceIn(R"("overrides": [{"component": "Turret", "field": "ammo.count", "value": 1}])"),
         "Gate/East [Turret]", "ammo", "field \"ammo\" of Turret is not a record"},
        {"override of the wrong kind",
         OneInstanceIn(R"("overrides": [{"component": "Turret", "field": "ammo", "value": "many"}])"),
         "Gate/East [Turret]", "ammo", "expected an integer"},
        {"override outside the field's range",
         OneInstanceIn(R"("overrides": [{"component": "Turret", "field": "damage.kind", "value": 9}])"),
         "Gate/East [Turret]", "damage.kind", "must be at most 3"},
        {"object field of the wrong kind",
         OneInstanceIn(R"("overrides": [{"object": "Wing", "field": "active", "value": 1}])"),
         "Gate/East/Wing", "active", "expected true or false"},
        {"object field out of range",
         OneInstanceIn(R"("overrides": [{"object": "Wing", "field": "layer", "value": 40}])"),
         "Gate/East/Wing", "layer", "0 to 31"},
        {"no such object field", OneInstanceIn(R"("overrides": [{"field": "colour", "value": 1}])"),
         "Gate/East", "colour", "an object's own fields are"},
        {"override without a value",
         OneInstanceIn(R"("overrides": [{"component": "Turret", "field": "ammo"}])"), "Gate/East",
         "overrides[0]", "needs its \"value\""},
        {"override pointing nowhere",
         OneInstanceIn(
             R"("overrides": [{"component": "Turret", "field": "partner", "value": {"ref": "ghost"}}])"),
         "Gate/East [Turret]", "partner", "no object or component with id \"ghost\""},
        {"override pointing at the wrong type",
         OneInstanceIn(
             R"("overrides": [{"component": "Turret", "field": "partner", "value": {"ref": "decoy"}}])"),
         "Gate/East [Turret]", "partner", "the id \"decoy\" is not a"},
        {"id of no such object", OneInstanceIn(R"("ids": [{"object": "Nope", "id": "x"}])"), "Gate/East/Nope",
         "ids[0]", "the instance has no object \"Nope\""},
        {"id of a component the object lacks",
         OneInstanceIn(R"("ids": [{"object": "Muzzle", "component": "Turret", "id": "x"}])"),
         "Gate/East/Muzzle [Turret]", "ids[0]", "the object has no Turret component"},
        {"id used twice", OneInstanceIn(R"("ids": [{"object": "", "id": "decoy"}])"), "Gate/East", "ids[0]",
         "the id \"decoy\" is used twice"},
    };

    // The template loads once and stays cached; what the bad files build must all go.
    ASSERT_NE(Resources::Load<Trellin>("Twin"), nullptr);
    SceneManager::CreateScene("Before", LoadSceneMode::Single);
    // Counted after Twin is loaded, because the cached template's objects stay alive and would
    // otherwise look like leftovers of the first row.
    const std::size_t aliveBefore = ObjectRegistry::AliveCount();
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.what);
        Write("Game/Scenes/Bad.smeltry", c.text);
        log.Clear();
        EXPECT_FALSE(SceneManager::LoadScene("Game/Scenes/Bad", LoadSceneMode::Single).IsValid());
        ASSERT_EQ(log.Errors().size(), 1u) << ::testing::PrintToString(log.Errors());
        const std::string error = log.Errors()[0];
        // Searching backwards from position 0 can match only at the very start, so this is a
        // starts-with test. With the closing quote included, the object's name has to match in
        // full.
        EXPECT_EQ(error.rfind(
                      "Cannot load \"Game/Scenes/Bad.smeltry\": object \"" + std::string(c.object) + "\"", 0),
                  0u)
            << error;
        if (*c.field) {
            EXPECT_NE(error.find(std::string("field \"") + c.field + "\": "), std::string::npos) << error;
        }
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Before");
        // The cached Twin holds two turrets that are still alive, so this also shows that the
        // search does not return parts of templates.
        EXPECT_TRUE(FindObjectsOfType<Turret>(true).empty());
        EXPECT_EQ(ObjectRegistry::AliveCount(), aliveBefore);
    }
}

}  // namespace
}  // namespace Smeltry::ContentTest
