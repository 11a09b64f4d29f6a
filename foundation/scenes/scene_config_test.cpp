/*
 * Runs scene-set loads through the engine's scene manager on small scene files that SetUp writes,
 * then checks the scenes, log lines, block notifications and failure texts that result. Load
 * starts the Drive coroutine, which awaits LoadScenes and records the outcome in two fields, and
 * runs the engine until the finished flag is set. A test that loads again resets those fields
 * first, because a stale flag could end the wait before the new load does.
 */
#include "foundation/scenes/scene_config.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/data/asset_database.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/trellin.h"
#include "engine/testing/content_root_fixture.h"

namespace Tarsk::SceneMagic {
namespace {

// Notes which scene was active when its set told it the scenes were loaded.
class ActiveSceneProbe : public SceneConfigComponent {
    SMELTRY_TYPE(ActiveSceneProbe, SceneConfigComponent)
  public:
    std::vector<std::string> seen;
    static void Describe(Smeltry::TypeBuilder<ActiveSceneProbe>&) {}

  protected:
    // Adds one entry per call, so the list shows both how often the block was told and which scene
    // was active at that moment.
    void HandleSceneLoaded() override { seen.push_back(Smeltry::SceneManager::GetActiveScene().Name()); }
};
// Keeps the empty base handler; placed between two probes, it shows that lookup by type passes
// over other blocks.
class OtherBlock : public SceneConfigComponent {
    SMELTRY_TYPE(OtherBlock, SceneConfigComponent)
};

// Turns an exception into text, since the callers forget the task and nobody awaits it. The two
// pointers are written when the load ends, so they must outlive the coroutine.
Smeltry::Task<> Drive(Smeltry::Ref<SceneConfig> set, bool* finished, std::string* failure) {
    try {
        co_await SceneConfigExtensions::LoadScenes(set);
    } catch (const std::exception& e) {
        *failure = e.what();
    }
    *finished = true;
}

class SceneConfigTest : public Smeltry::Testing::ContentRootFixture {
  protected:
    void SetUp() override {
        ContentRootFixture::SetUp();
        // Each scene holds one object named after it, such as InHub, so finding that object shows
        // that its scene came in.
        for (const char* name : {"Hub", "HubLights", "HubAudio"}) {
            Write(std::string("Game/Scenes/") + name + ".smeltry",
                  std::string(R"({"objects": [{"name": "In)") + name + R"("}]})");
        }
        // The content test names its set and blocks by type in JSON, so the types are registered
        // before it is read.
        auto& registry = Smeltry::TypeRegistry::Instance();
        registry.Register<SceneInfo>();
        registry.Register<SceneConfig>();
        registry.Register<ActiveSceneProbe>();
        registry.Register<OtherBlock>();
    }
    // Runs the set's load to its end.
    void Load(SceneConfig* set) {
        Drive(Smeltry::Ref<SceneConfig>(set), &finished, &failure).Forget(flows);
        ASSERT_TRUE(RunUntil([this] { return finished; }, 30));
    }

    bool finished = false;
    std::string failure;
};

TEST_F(SceneConfigTest, ASetOfOneLoadsItAloneAndLogsEachStepInOrder) {
    // Gives the load a scene to replace: the count of 1 below holds only if the first scene is
    // loaded in Single mode.
    Smeltry::SceneManager::CreateScene("Previous", Smeltry::LoadSceneMode::Single);
    auto set = SceneConfig::ForScenes({"Game/Scenes/Hub"});
    set->SetName("Hub");
    Load(set.get());
    EXPECT_EQ(failure, "");
    // The order follows the tracker handshake: the scene reports ready, the set sees all ready and
    // allows activation, the scene reports activated, and then the set finishes.
    EXPECT_EQ(log.Messages(Smeltry::LogType::Log),
              (std::vector<std::string>{"Scene Game/Scenes/Hub is ready for activation",
                                        "All scenes for Hub are now ready for activation",
                                        "Scene Game/Scenes/Hub is now activated",
                                        "All scenes for Hub are now loaded. Loading complete!"}));
    ASSERT_EQ(Smeltry::SceneManager::SceneCount(), 1);
    EXPECT_EQ(Smeltry::SceneManager::GetActiveScene().Name(), "Hub");
}

TEST_F(SceneConfigTest, ASetFromContentEndsWithItsFirstSceneActiveBeforeItsBlocksAreTold) {
    Write("Game/Configs/HubSet.asset.json", R"({"type": "SceneConfig", "fields": {
        "scenes": [{"scenePath": "Game/Scenes/HubLights"}, {"scenePath": "Game/Scenes/Hub"},
                   {"scenePath": "Game/Scenes/HubAudio"}],
        "components": [{"type": "ActiveSceneProbe"}, {"type": "OtherBlock"}, {"type": "ActiveSceneProbe"}]}})");
    auto* set =
        dynamic_cast<SceneConfig*>(Smeltry::AssetDatabase::LoadAtPath("Game/Configs/HubSet.asset.json"));
    ASSERT_NE(set, nullptr) << (log.Errors().empty() ? "" : log.Errors()[0]);
    Load(set);
    EXPECT_EQ(failure, "");
    EXPECT_EQ(Smeltry::SceneManager::SceneCount(), 3);
    EXPECT_EQ(Smeltry::SceneManager::GetActiveScene().Name(), "HubLights");
    EXPECT_NE(Smeltry::Trellin::Find("InHubAudio"), nullptr);

    // Two probes match but there is one slot, so the copy stops at 1 instead of writing past the
    // span.
    std::array<ActiveSceneProbe*, 1> one{};
    EXPECT_EQ(set->GetComponents<ActiveSceneProbe>(one), 1) << "stops when the array is full";
    std::array<ActiveSceneProbe*, 4> all{};
    ASSERT_EQ(set->GetComponents<ActiveSceneProbe>(all), 2);
    for (ActiveSceneProbe* probe : {all[0], all[1]}) {
        EXPECT_EQ(probe->seen, (std::vector<std::string>{"HubLights"}))
            << "told once, after the active scene";
    }
    // The pointer's type selects the component type, so the search skips the probe at index 0 and
    // stops at index 1.
    OtherBlock* other = nullptr;
    EXPECT_TRUE(set->TryGetComponent(other));
    EXPECT_EQ(other, set->Components()[1].get());
}

TEST_F(SceneConfigTest, SetsMadeAtRunTimeKeepTheirOrderAndHaveNoBlocks) {
    auto set = SceneConfig::ForScenes({"Game/Scenes/HubAudio", "Game/Scenes/Hub"});
    ASSERT_EQ(set->Scenes().size(), 2u);
    EXPECT_EQ(set->ActiveScene().ScenePath(), "Game/Scenes/HubAudio");
    EXPECT_EQ(set->Scenes()[1].ScenePathWithAssetsAndExt(), "Assets/Game/Scenes/Hub.smeltry");
    // Starts as a non-null value that is never dereferenced, so the null afterwards must have been
    // written by TryGetComponent.
    OtherBlock* none = reinterpret_cast<OtherBlock*>(1);
    EXPECT_FALSE(set->TryGetComponent(none));
    EXPECT_EQ(none, nullptr);
}

TEST_F(SceneConfigTest, AnEmptySetAMissingSceneOrALostSetFailsTheLoad) {
    // The check for scenes comes before any scene load is started, so the active scene stays as it
    // was.
    auto empty = SceneConfig::ForScenes({});
    Load(empty.get());
    EXPECT_EQ(failure, "Invalid scene config. There are no scenes");
    EXPECT_EQ(Smeltry::SceneManager::GetActiveScene().Name(), "Untitled") << "nothing was loaded";

    finished = false;
    failure.clear();
    // The failed scene counts as settled, so Hub is not left waiting for activation; the error is
    // thrown once both trackers are done.
    auto broken = SceneConfig::ForScenes({"Game/Scenes/Hub", "Game/Scenes/Missing"});
    Load(broken.get());
    EXPECT_EQ(failure, "Scene Game/Scenes/Missing could not be loaded");
    EXPECT_NE(Smeltry::Trellin::Find("InHub"), nullptr) << "the scenes that could load did";

    finished = false;
    failure.clear();
    log.Clear();
    auto doomed = SceneConfig::ForScenes({"Game/Scenes/HubAudio", "Game/Scenes/Hub"});
    doomed->SetName("Doomed");
    doomed->components.push_back(std::make_shared<ActiveSceneProbe>());
    // Started without Load, because the set has to be destroyed between the start and the end of
    // its load.
    Drive(Smeltry::Ref<SceneConfig>(doomed.get()), &finished, &failure).Forget(flows);
    doomed.reset();
    ASSERT_TRUE(RunUntil([this] { return finished; }, 30));
    // The name can still be reported because LoadScenes copies it before its first wait.
    EXPECT_EQ(failure, "The scene set Doomed was destroyed while it loaded");
    EXPECT_FALSE(log.Contains("All scenes for Doomed are now loaded. Loading complete!"));
}

}  // namespace
}  // namespace Tarsk::SceneMagic
