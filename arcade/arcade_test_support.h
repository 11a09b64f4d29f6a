#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/loading/scene_loader.h"
#include "core/platform/platform_utility.h"
#include "core/register_types.h"
#include "core/save/current_session_data.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "core/startup/entry_points.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/register_types.h"

namespace Grimhollow::Arcade::Testing {

// The bundled content with the core scene (its content library) and a finished save in a data
// directory of the test's own.
class ArcadeContentFixture : public Smeltry::Testing::EngineFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = EngineFixture::MakeSettings();
        s.persistentDataPath = data.string();
        s.audio.startupBanks = {"Audio/SampleBank.json", "Audio/MenusBank.json"};
        return s;
    }
    void SetUp() override {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        Save::SaveGameData::ResetInstance();
        EngineFixture::SetUp();
        RegisterFoundationTypes();
        RegisterCoreTypes();
        Core::AutoStarter::SetIsGameRunningStandalone(false);
        ASSERT_TRUE(
            Smeltry::SceneManager::LoadScene(Core::CoreScene::SCENE_PATH, Smeltry::LoadSceneMode::Additive)
                .IsValid());
        ASSERT_NE(Core::CoreScene::ContentLibrary(), nullptr);
        Save::SaveGameData::Instance()->LoadOrCreateNewGame(*Core::CoreScene::ContentLibrary());
        ASSERT_TRUE(RunUntil([] { return Save::SaveGameData::Instance()->IsStartUpComplete(); }, 72));
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Core::Loading::SceneLoader::Reset();
        Platform::PlatformUtility::Reset();
        Save::SaveGameData::ResetInstance();
        std::filesystem::remove_all(data);
    }

    // A fresh, initialised run in arcade mode, put in the session record.
    static Save::ArcadeModeSessionData& StartRun() {
        auto run = std::make_shared<Save::ArcadeModeSessionData>();
        run->Init();
        run->SetIsArcadeMode(true);
        Save::SaveGameData::Instance()->CurrentSessionData().SetArcadeModeSessionData(run);
        return *run;
    }
    static Save::ArcadeModeSessionData& Run() {
        return *Save::SaveGameData::Instance()->CurrentSessionData().ArcadeModeSessionData();
    }

    std::filesystem::path data =
        std::filesystem::temp_directory_path() /
        ("grimhollow_arcade_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};

}  // namespace Grimhollow::Arcade::Testing
