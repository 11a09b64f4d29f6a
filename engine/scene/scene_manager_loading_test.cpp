/*
 * Tests loading scenes from files, both at once and spread over frames, and checks which scenes,
 * objects and events each load leaves behind. The fixture writes two small scene files and records
 * the names raised by the loaded and unloaded events, so a test can compare whole event sequences.
 * Synchronous loads are checked straight after the call; asynchronous ones move only when the test
 * advances frames, and the activation switch holds them just before their last step.
 */
#include "engine/scene/scene_manager.h"

#include <gtest/gtest.h>

#include "engine/data/async_operation.h"
#include "engine/data/content_test_support.h"
#include "engine/scene/object_queries.h"

namespace Smeltry::ContentTest {
namespace {

// Builds the JSON of a scene with one object that carries one Turret: ("InA", 1) gives an object
// named InA whose ammo is 1. The name goes in unescaped, so a quote or backslash in it would break
// the JSON.
std::string SceneWithTurret(const std::string& name, int ammo) {
    return R"({"objects": [{"name": ")" + name +
           R"(", "components": [{"type": "Turret", "fields": {"ammo": )" + std::to_string(ammo) + "}}]}]}";
}

class SceneManagerLoadingTest : public ContentFixture {
  protected:
    void SetUp() override {
        ContentFixture::SetUp();
        Write("Game/Scenes/A.smeltry", SceneWithTurret("InA", 1));
        Write("Game/Scenes/B.smeltry", SceneWithTurret("InB", 2));
        loaded = SceneManager::SceneLoaded().Add(
            [this](Scene s, LoadSceneMode) { loadedNames.push_back(s.Name()); });
        unloaded = SceneManager::SceneUnloaded().Add([this](Scene s) { unloadedNames.push_back(s.Name()); });
    }
    std::vector<std::string> loadedNames;
    std::vector<std::string> unloadedNames;
    // Declared after the name lists, so both subscriptions are destroyed before the vectors their
    // handlers append to.
    Subscription loaded;
    Subscription unloaded;
};

TEST_F(SceneManagerLoadingTest, SingleLoadReplacesLoadedScenesButKeepsSurvivors) {
    Trellin* survivor = Trellin::Create("Survivor");
    Object::DontDestroyOnLoad(survivor);
    // Held as a Ref because it reads as false once the object is destroyed; a raw pointer could
    // not be asked after the load.
    Ref<Trellin> doomed = Trellin::Create("Doomed");
    SceneManager::CreateScene("Extra", LoadSceneMode::Additive);

    const Scene a = SceneManager::LoadScene("Game/Scenes/A", LoadSceneMode::Single);
    ASSERT_TRUE(a.IsValid());
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene(), a);
    EXPECT_FALSE(doomed);
    EXPECT_TRUE(survivor->IsAlive());
    EXPECT_EQ(unloadedNames, (std::vector<std::string>{"Untitled", "Extra"}));
    // Untitled is absent because it existed before the fixture subscribed. Extra is listed because
    // creating a scene raises the loaded event too.
    EXPECT_EQ(loadedNames, (std::vector<std::string>{"Extra", "A"}));
    EXPECT_EQ(Trellin::Find("InA")->GetComponent<Turret>()->awakeCalls, 1);
}

TEST_F(SceneManagerLoadingTest, AdditiveLoadKeepsBothAndScenesAreFoundByEitherPath) {
    const Scene a = SceneManager::LoadScene("Assets/Game/Scenes/A.smeltry", LoadSceneMode::Single);
    const Scene b = SceneManager::LoadScene("Game/Scenes/B", LoadSceneMode::Additive);
    ASSERT_TRUE(a.IsValid() && b.IsValid());
    EXPECT_EQ(SceneManager::SceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene(), a) << "an additive load leaves the active scene alone";
    EXPECT_EQ(SceneManager::GetSceneByPath("Assets/Game/Scenes/B.smeltry"), b);
    EXPECT_EQ(SceneManager::GetSceneByPath("Game/Scenes/B"), b);
    EXPECT_TRUE(SceneManager::SetActiveScene(b));
    EXPECT_EQ(SceneManager::GetActiveScene(), b);
    // Queries run in load order.
    auto turrets = FindObjectsOfType<Turret>();
    ASSERT_EQ(turrets.size(), 2u);
    EXPECT_EQ(turrets[0]->ammo, 1);
    EXPECT_EQ(turrets[1]->ammo, 2);
}

TEST_F(SceneManagerLoadingTest, AsyncLoadsCompleteOnLaterFramesInOrderAndWaitForActivation) {
    auto first = SceneManager::LoadSceneAsync("Game/Scenes/A", LoadSceneMode::Single);
    // The order matters: if B were added before the single load of A, that load would unload B and
    // leave one scene instead of two.
    auto second = SceneManager::LoadSceneAsync("Game/Scenes/B", LoadSceneMode::Additive);
    first->SetAllowSceneActivation(false);
    int completions = 0;
    Subscription done = first->completed.Add([&](AsyncOperation& op) {
        ++completions;
        EXPECT_TRUE(op.isDone());
        EXPECT_TRUE(SceneManager::GetSceneByPath("Game/Scenes/A").IsValid());
    });
    EXPECT_FALSE(first->isDone());
    EXPECT_FLOAT_EQ(first->progress(), 0.0f);
    EXPECT_FALSE(SceneManager::GetSceneByPath("Game/Scenes/A").IsValid()) << "nothing before a later frame";

    // Three frames let the first load do everything but activate, and there its progress stays at
    // 0.9.
    RunFrames(3);
    EXPECT_FLOAT_EQ(first->progress(), 0.9f);
    EXPECT_FALSE(first->isDone());
    EXPECT_FALSE(second->isDone()) << "a later load waits behind one held before activation";
    EXPECT_FALSE(SceneManager::GetSceneByPath("Game/Scenes/A").IsValid());
    EXPECT_EQ(Trellin::Find("InA"), nullptr);
    EXPECT_TRUE(FindObjectsOfType<Turret>(true).empty()) << "a staged scene is not visible";

    first->SetAllowSceneActivation(true);
    // One frame finishes both: the first activates, and the second, which was never held itself,
    // follows in the same frame.
    RunFrames(1);
    EXPECT_TRUE(first->isDone());
    EXPECT_TRUE(second->isDone());
    EXPECT_TRUE(first->error().empty());
    EXPECT_FLOAT_EQ(first->progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(loadedNames, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(SceneManager::SceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "A");
}

TEST_F(SceneManagerLoadingTest, FailedAsyncLoadEndsDoneWithItsErrorAndChangesNothing) {
    // The JSON is well formed and only the component type is unknown, so the load fails while
    // building objects, not while parsing.
    Write("Game/Scenes/Bad.smeltry", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    auto op = SceneManager::LoadSceneAsync("Game/Scenes/Bad");
    RunFrames(2);
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(op->error().find("unknown type \"Nope\""), std::string::npos) << op->error();
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Untitled");
    EXPECT_TRUE(loadedNames.empty());
}

TEST_F(SceneManagerLoadingTest, ShutdownWithAStagedLoadLeavesNothing) {
    auto op = SceneManager::LoadSceneAsync("Game/Scenes/A");
    // With activation held the load never becomes a loaded scene, so shutdown has to destroy
    // objects that no scene query would reach.
    op->SetAllowSceneActivation(false);
    RunFrames(2);
    Application::Shutdown();
    EXPECT_EQ(ObjectRegistry::AliveCount(), 0u);
    // Starts the application again, so whatever runs after the test body finds it initialized.
    Application::Initialize(MakeSettings());
}

}  // namespace
}  // namespace Smeltry::ContentTest
