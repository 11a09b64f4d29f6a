#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "core/loading/scene_loader.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "core/startup/entry_points.h"
#include "engine/scene/scene_manager.h"
#include "mission/session/session_test_support.h"

namespace Grimhollow::Gameplay::Testing {

// Sessions over the game's own core scene (its content library, headset camera and loading screen)
// and a save that has finished loading into a data directory of the test's own, for the paths that
// leave a scene.
class SceneExitFixture : public SessionFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = SessionFixture::MakeSettings();
        s.persistentDataPath = data.string();
        return s;
    }
    void SetUp() override {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        SessionFixture::SetUp();
        Core::AutoStarter::SetIsGameRunningStandalone(false);
        ASSERT_TRUE(
            Smeltry::SceneManager::LoadScene(Core::CoreScene::SCENE_PATH, Smeltry::LoadSceneMode::Additive)
                .IsValid());
        ASSERT_NE(Core::CoreScene::ContentLibrary(), nullptr);
        Save::SaveGameData::Instance()->LoadOrCreateNewGame(*Core::CoreScene::ContentLibrary());
        ASSERT_TRUE(RunUntil([] { return Save::SaveGameData::Instance()->IsStartUpComplete(); }, 72));
    }
    void TearDown() override {
        SessionFixture::TearDown();
        Core::Loading::SceneLoader::Reset();
        Core::CoreScene::Reset();
        std::filesystem::remove_all(data);
    }

    // Runs frames until no scene change is under way.
    bool RunUntilSceneChanged() {
        return RunUntil([] { return !Core::Loading::SceneLoader::IsChangingScene(); }, 8 * 20);
    }
    std::string SavedText() const {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
            if (entry.path().filename() == "save.json") {
                std::ifstream in(entry.path());
                return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            }
        }
        return {};
    }
    // A change to the record in memory that only a save puts in the file.
    static void Earn() { Save::SaveGameData::Instance()->Inventory().CurrencyWallet().Adjust(4242); }
    bool Saved() const { return SavedText().find("4242") != std::string::npos; }

    std::filesystem::path data =
        std::filesystem::temp_directory_path() /
        ("grimhollow_exits_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};

}  // namespace Grimhollow::Gameplay::Testing
