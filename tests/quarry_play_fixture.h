#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "app/headless_runner.h"
#include "app/scripted_mission_player.h"
#include "app/scripted_player.h"
#include "core/loading/scene_loader.h"
#include "core/save/mission_summary_info.h"
#include "core/save/save_game_data.h"
#include "engine/app/application.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/engine_fixture.h"

namespace Grimhollow::Testing {

// The story Quarry played on a new save in a data folder of the test's own, with a bundled input
// script and the runner's marksman playing the player, until the level summary is up.
class QuarryPlayFixture : public ::testing::Test {
  protected:
    // `folder` names the test's data folder in the system's temporary directory; `maxFrames` is how
    // long a run may take to reach its summary; `sourceDir` is the checkout, whose scripts it plays.
    QuarryPlayFixture(std::string folder, int maxFrames, std::filesystem::path sourceDir)
        : folder(std::move(folder)), maxFrames(maxFrames), sourceDir(std::move(sourceDir)) {}

    void SetUp() override {
        data = std::filesystem::temp_directory_path() /
               (folder + "_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
    }
    void TearDown() override { std::filesystem::remove_all(data); }

    // The Quarry with a bundled input script of content/Input/Scripts.
    RunOptions Options(const std::string& script = "QuarryMission.json") const {
        RunOptions options;
        options.dataPath = (data / "save").string();
        options.mission = "Game/Configs/Missions/Quarry.asset.json";
        options.inputScript = (sourceDir / "content/Input/Scripts" / script).string();
        App::UseRunnerInputScript(options);
        return options;
    }

    // Steps the run until the level summary has faded in; `eachFrame` runs after every frame.
    bool PlayToSummary(const RunOptions& options, const std::function<void()>& eachFrame) {
        EXPECT_TRUE(BeginRun(options));
        Gameplay::ScriptedMissionPlayer marksman;
        bool reached = false;
        for (int frame = 0; frame < maxFrames && !reached; ++frame) {
            Smeltry::Application::Step();
            marksman.Tick();
            eachFrame();
            reached = Smeltry::SceneManager::GetSceneByPath("Game/Scenes/Hub/LevelSummary").IsValid() &&
                      !Core::Loading::SceneLoader::IsChangingScene();
        }
        if (reached)
            summary = Save::SaveGameData::Instance()->CurrentSessionData().LastPlayedMissionSummary();
        exitCode = EndRun();
        return reached;
    }
    bool PlayToSummary(const std::function<void()>& eachFrame) { return PlayToSummary(Options(), eachFrame); }

    std::filesystem::path data;
    Smeltry::Testing::LogCapture log;
    std::shared_ptr<LevelSummary::MissionSummaryInfo> summary;
    int exitCode = -1;

  private:
    std::string folder;
    int maxFrames;
    std::filesystem::path sourceDir;
};

}  // namespace Grimhollow::Testing
