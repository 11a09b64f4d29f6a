/*
 * Boots the game far enough for a test to begin inside the open hub, with `hub` set to its entry
 * point. SetUp is a chain whose later links use the earlier ones: data folder, engine, registered
 * types, core scene, a save made from that scene's content library, then input, platform and the
 * hub. Work that spans frames is waited for by running frames up to a limit. TearDown takes the
 * engine fixture down before it resets the shared singletons.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/input/vr_controller_handler_creation_service.h"
#include "core/loading/landing_page_scene.h"
#include "core/loading/loading_test_support.h"
#include "core/loading/scene_loader.h"
#include "core/platform/platform_utility.h"
#include "core/register_types.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "core/startup/entry_points.h"
#include "engine/input/input_mapping.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/register_types.h"
#include "hub/hub_entry_point.h"
#include "hub/register_types.h"

namespace Grimhollow::Hub::Testing {

// The bundled hub on a new game, loaded as the scene loader opens it: the core scene, the save's
// start-up, the input mapping and a connected headset first. Each test has a data folder named
// after its suite and itself, so suites that boot the hub do not share one.
class BundledHubFixture : public Smeltry::Testing::EngineFixture {
  protected:
    // Points the save data at this test's own folder; settings not set here stay as the base
    // fixture gives them.
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = EngineFixture::MakeSettings();
        s.persistentDataPath = data.string();
        s.audio.startupBanks = {"Audio/SampleBank.json"};
        return s;
    }
    void SetUp() override {
        // Leftovers of a run that was cut short go first, or the load below could meet an old save
        // instead of making a new game.
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        Save::SaveGameData::ResetInstance();
        EngineFixture::SetUp();
        RegisterFoundationTypes();
        RegisterCoreTypes();
        RegisterHubTypes();
        Core::AutoStarter::SetIsGameRunningStandalone(false);
        ASSERT_TRUE(
            Smeltry::SceneManager::LoadScene(Core::CoreScene::SCENE_PATH, Smeltry::LoadSceneMode::Additive)
                .IsValid());
        Save::SaveGameData::Instance()->LoadOrCreateNewGame(*Core::CoreScene::ContentLibrary());
        // Allows 72 frames. A failed ASSERT leaves SetUp at once, and gtest then skips the test
        // body but still runs TearDown.
        ASSERT_TRUE(RunUntil([] { return Save::SaveGameData::Instance()->IsStartUpComplete(); }, 72));
        Smeltry::Input::InputMapping::Start(
            Smeltry::Input::InputMappingConfig::Load("Input/InputMapping.json"));
        Core::Input::VrControllerHandlerCreationService::PublishPlatform(
            {true, false, true, Platform::ControllerType::OculusTouch});
        auto outcome = std::make_shared<Core::Loading::Testing::Outcome>();
        Core::Loading::Testing::Drive(Core::Loading::HubScene::LoadAsync(), outcome).Forget(flows);
        // Allows 720 frames. `done` is checked before `error`, since an empty error from an
        // unfinished load would prove nothing.
        ASSERT_TRUE(RunUntil([&] { return outcome->done; }, 72 * 10)) << "the hub did not load";
        ASSERT_EQ(outcome->error, "");
        hub = Smeltry::FindObjectOfType<HubEntryPoint>();
        ASSERT_NE(hub, nullptr);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Core::Loading::SceneLoader::Reset();
        Platform::PlatformUtility::Reset();
        Save::SaveGameData::ResetInstance();
        std::filesystem::remove_all(data);
    }

    // The object of that name carrying a T, inactive ones included.
    template <class T>
    static T* Find(const std::string& name) {
        for (T* found : Smeltry::FindObjectsOfType<T>(true))
            if (found->GetTrellin()->Name() == name) return found;
        return nullptr;
    }

    // Worked out as the fixture is constructed, when gtest already has a current test, so the test
    // info is not null. Test `Opens` of suite `HubTest` gets the folder
    // `grimhollow_bundled_hub_HubTest_Opens`.
    std::filesystem::path data =
        std::filesystem::temp_directory_path() /
        ("grimhollow_bundled_hub_" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    HubEntryPoint* hub = nullptr;
};

}  // namespace Grimhollow::Hub::Testing
