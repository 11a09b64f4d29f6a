/*
 * Tests the entry point by playing the scene loader's part. The fixture assembles a scene around
 * an inactive rig and an entry node, then activates the entry point. The first test goes through
 * bank load, session creation, scene announcement and destruction, each stage building on the one
 * before; the second removes the entry point and expects a warning.
 */
#include "story/cutscenes/cutscene_entry_point.h"

#include <gtest/gtest.h>

#include "core/startup/entry_points.h"
#include "engine/audio/audio_engine.h"
#include "mission/navigation/navigation_test_support.h"
#include "mission/player/hub_player_rig.h"
#include "mission/session/game_session.h"
#include "mission/session/hub_player_access_service.h"
#include "story/cutscenes/cutscene_scene.h"
#include "story/register_types.h"

namespace Grimhollow::Cutscene {
namespace {

// The path of the bank that the fixture's audioBanks list names as MenusBank.
constexpr const char* kBank = "Audio/MenusBank.json";

// A cutscene scene as authored: its own hub-kind rig (inactive until the scene is up), an entry
// node whose arrival actions the fixture journals, and the entry point naming both and a bank.
class CutsceneEntryPointTest : public Gameplay::Testing::NavigationFixture {
  protected:
    void SetUp() override {
        NavigationFixture::SetUp();
        RegisterStoryTypes();
        // With the flag off, LoadBanksAsync skips its wait for the sound engine and loads the
        // banks straight from Awake.
        Core::AutoStarter::SetIsGameRunningStandalone(false);
        Smeltry::Trellin* rigObject = Smeltry::Trellin::Create("CutsceneRig");
        rigObject->SetActive(false);
        hubRig = rigObject->AddComponent<Gameplay::HubPlayerRig>();
        hubRig->mainRig = rig;
        hubRig->pauseMenuInvoker = invoker;
        node = MakeNode("Entry", {0.0f, 0.0f, 2.0f});
        AddStep(node->arrivalActions.Get(), "PlayCutscene");
        Smeltry::Trellin* object = Smeltry::Trellin::Create("CutsceneEntry");
        // Awake runs on activation and reads audioBanks, so the object stays inactive until its
        // fields are set.
        object->SetActive(false);
        entry = object->AddComponent<CutsceneEntryPoint>();
        entry->entryNode = node;
        entry->hubPlayerRig = hubRig;
        entry->audioBanks = {{"MenusBank"}, {""}};
        object->SetActive(true);
    }
    void TearDown() override {
        // Null when the test has destroyed the entry point; otherwise its session is destroyed
        // before the base fixture is torn down.
        if (CutsceneEntryPoint* e = entry.Get()) {
            if (Gameplay::GameSession* s = e->Session()) s->Destroy();
        }
        Core::AutoStarter::SetIsGameRunningStandalone(true);
        NavigationFixture::TearDown();
    }

    Smeltry::Ref<Gameplay::HubPlayerRig> hubRig;
    Smeltry::Ref<Gameplay::NavNodes::NavNode> node;
    Smeltry::Ref<CutsceneEntryPoint> entry;
};

TEST_F(CutsceneEntryPointTest, TheLoadersStepsBuildAHubSessionAndPlaceThePlayerOnTheEntryNode) {
    RunFrames(1);
    EXPECT_TRUE(Smeltry::AudioEngine::IsBankLoaded(kBank))
        << "the banks load from the entry point's creation";

    CutsceneScene::Initialize();
    Gameplay::GameSession* made = entry->Session();
    ASSERT_NE(made, nullptr) << "the loader's initialisation step finds the scene's entry point";
    EXPECT_EQ(made->CurrentGameMode(), Gameplay::GameMode::Hub);
    auto* access = made->DependencyContainer().GetDependency<Gameplay::HubPlayerAccessService>();
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access->PauseMenuInvoker(), invoker.Get()) << "the player is the scene's own rig";
    // Building the session leaves the rig inactive; HandleSceneInitialized is what activates it.
    EXPECT_FALSE(hubRig->GetTrellin()->ActiveSelf());
    EXPECT_TRUE(journal.empty()) << "nothing plays before the scene is announced";

    entry->HandleSceneInitialized();
    // The navigation request is not awaited, so the move and the arrival actions need frames to
    // finish.
    RunFrames(2);
    EXPECT_TRUE(hubRig->GetTrellin()->ActiveSelf());
    EXPECT_EQ(journal, std::vector<std::string>({"PlayCutscene", "PlayCutscene done"}))
        << "the entry node's arrival actions run the cutscene";

    Smeltry::Object::Destroy(entry->GetTrellin());
    // The destruction is carried out during this frame, and OnDestroy then unloads the banks.
    RunFrames(1);
    EXPECT_FALSE(Smeltry::AudioEngine::IsBankLoaded(kBank)) << "the banks go with the scene";
}

TEST_F(CutsceneEntryPointTest, ASceneWithoutAnEntryPointOnlyWarns) {
    Smeltry::Object::Destroy(entry->GetTrellin());
    RunFrames(1);
    CutsceneScene::Initialize();
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings().front().find(CutsceneScene::kNoEntryPointMessage), std::string::npos);
}

}  // namespace
}  // namespace Grimhollow::Cutscene
