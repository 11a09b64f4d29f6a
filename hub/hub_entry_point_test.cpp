#include "hub/hub_entry_point.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/config/content_library.h"
#include "core/loading/landing_page_scene.h"
#include "core/loading/loading_test_support.h"
#include "core/loading/scene_loader.h"
#include "core/platform/platform_utility.h"
#include "core/register_types.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "core/startup/entry_points.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/register_types.h"
#include "hub/npc/set_dialogues_for_correct_context.h"
#include "mission/session/game_session.h"
#include "story/actions/play_set_line_action.h"
#include "story/dialogue/dialogue_service.h"

namespace Grimhollow::Hub {
namespace {

namespace fs = std::filesystem;

// The bundled content with its core scene and a save that has finished loading.
class HubEntryPointTest : public Smeltry::Testing::EngineFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = EngineFixture::MakeSettings();
        s.persistentDataPath = data.string();
        s.audio.startupBanks = {"Audio/SampleBank.json"};
        return s;
    }
    void SetUp() override {
        fs::remove_all(data);
        fs::create_directories(data);
        Save::SaveGameData::ResetInstance();
        EngineFixture::SetUp();
        RegisterFoundationTypes();
        RegisterCoreTypes();
        Core::AutoStarter::SetIsGameRunningStandalone(false);
        ASSERT_TRUE(
            Smeltry::SceneManager::LoadScene(Core::CoreScene::SCENE_PATH, Smeltry::LoadSceneMode::Additive)
                .IsValid());
        Save::SaveGameData::Instance()->LoadOrCreateNewGame(*Core::CoreScene::ContentLibrary());
        ASSERT_TRUE(RunUntil([] { return Save::SaveGameData::Instance()->IsStartUpComplete(); }, 72));
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Core::Loading::SceneLoader::Reset();
        Platform::PlatformUtility::Reset();
        Save::SaveGameData::ResetInstance();
        fs::remove_all(data);
    }

    // One directory per test: the tests may run side by side.
    fs::path data =
        fs::temp_directory_path() /
        ("grimhollow_hub_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};

TEST_F(HubEntryPointTest, TheHubsSessionPlaysTheContentsHubPools) {
    auto outcome = std::make_shared<Core::Loading::Testing::Outcome>();
    Core::Loading::Testing::Drive(Core::Loading::HubScene::LoadAsync(), outcome).Forget(flows);
    ASSERT_TRUE(RunUntil([&] { return outcome->done; }, 72 * 10));
    ASSERT_EQ(outcome->error, "");
    auto* entryPoint = Smeltry::FindObjectOfType<HubEntryPoint>();
    ASSERT_NE(entryPoint, nullptr);
    ASSERT_NE(entryPoint->Session(), nullptr);
    auto* dialogue = entryPoint->Session()->DependencyContainer().GetDependency<Dialogue::DialogueService>();
    ASSERT_NE(dialogue, nullptr);
    EXPECT_NE(dialogue->RegisteredPool(Dialogue::DialoguePoolId::VeskaraRandom), nullptr);
    EXPECT_EQ(dialogue->RegisteredPool(Dialogue::DialoguePoolId::PlayerKilled), nullptr)
        << "the missions' pools are not the hub's";
}

// The bundled content's lines 301 and 401 as the two wordings of one slot.
class SetDialoguesForCorrectContextTest : public HubEntryPointTest {};

TEST_F(SetDialoguesForCorrectContextTest, TheLinesFollowTheControllerAndSwapWithTheDominantHand) {
    Smeltry::Trellin* node = Smeltry::Trellin::Create("Node");
    node->SetActive(false);
    auto* lines = node->AddComponent<Gameplay::Actions::PlaySetLineAction>();
    lines->dialogueLines = {{0}, {0}};
    auto* context = node->AddComponent<SetDialoguesForCorrectContext>();
    SetDialoguesForCorrectContext::DialogueLineSwitchConfig slot;
    slot.index = 1;
    slot.mainDialogueLine = {301};
    slot.altDialogueLine = {401};
    SetDialoguesForCorrectContext::ControllerDialogueConfig vive;
    vive.controller = Platform::ControllerType::HtcVive;
    vive.left = vive.right = DialogueLineType::Alt;
    SetDialoguesForCorrectContext::ControllerDialogueConfig unknown;
    unknown.left = DialogueLineType::Main;
    unknown.right = DialogueLineType::Alt;
    slot.controllerDialogueConfigs = {vive, unknown};
    context->dialoguesToSwitch = {slot};
    // A slot whose configurations fit no controller stays as authored.
    SetDialoguesForCorrectContext::DialogueLineSwitchConfig untouched = slot;
    untouched.index = 0;
    untouched.controllerDialogueConfigs = {vive};
    context->dialoguesToSwitch.push_back(untouched);
    node->SetActive(true);

    Save::OptionsData& options = Save::SaveGameData::Instance()->OptionsData();
    options.SetDominantHand(Platform::HandType::Right);
    context->HandleSceneInitialized();
    EXPECT_EQ(lines->dialogueLines[1].Value(), 401u);
    EXPECT_EQ(lines->dialogueLines[0].Value(), 0u);
    options.SetDominantHand(Platform::HandType::Left);
    EXPECT_EQ(lines->dialogueLines[1].Value(), 301u) << "swapped at once";
}

}  // namespace
}  // namespace Grimhollow::Hub
