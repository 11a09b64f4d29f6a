/*
 * Test fixture that brings up the engine with the bundled content, a fresh save and a signed-in
 * online service. SetUp works in a strict order: temporary directory, engine, type registration,
 * core scene, save, then sign-in, with later steps using what earlier ones made. TearDown undoes
 * this and resets the static state, so one test's save or scene does not reach the next.
 */
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/platform/platform_utility.h"
#include "core/register_types.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "core/startup/entry_points.h"
#include "engine/data/content_paths.h"
#include "engine/online/online_service.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/engine_fixture.h"
#include "engine/testing/temporary_directory.h"
#include "foundation/register_types.h"
#include "hub/register_types.h"

namespace Grimhollow::Hub::Leaderboards::Testing {

// The bundled content through its core scene, a new save, and the online service signed in as the
// local player with the bundled seed of other players.
class LeaderboardFixture : public Smeltry::Testing::EngineFixture {
  protected:
    // Given to both the online service and PlatformUtility, so that the two agree on who the local
    // player is.
    static constexpr std::uint64_t kPlayer = 1001;

    // Dereferences folder, so the temporary directory must exist before the engine asks for its
    // settings.
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = EngineFixture::MakeSettings();
        s.persistentDataPath = (folder->Path() / "data").string();
        s.online.seedFile = (Smeltry::ContentPaths::Root() / "Online/LeaderboardSeed.json").string();
        s.online.userId = kPlayer;
        s.online.readableId = "player";
        return s;
    }
    void SetUp() override {
        folder = std::make_unique<Smeltry::Testing::TemporaryDirectory>("grimhollow_leaderboards");
        // Drops any save instance an earlier test left behind before the engine starts.
        Save::SaveGameData::ResetInstance();
        EngineFixture::SetUp();
        RegisterFoundationTypes();
        RegisterCoreTypes();
        RegisterHubTypes();
        Core::AutoStarter::SetIsGameRunningStandalone(false);
        ASSERT_TRUE(
            Smeltry::SceneManager::LoadScene(Core::CoreScene::SCENE_PATH, Smeltry::LoadSceneMode::Additive)
                .IsValid());
        // The content library comes from the core scene, so a new game can be created only after
        // that scene has loaded.
        Save::SaveGameData::Instance()->LoadOrCreateNewGame(*Core::CoreScene::ContentLibrary());
        Platform::PlatformUtility::SetOculusUserId(kPlayer);
        bool online = false;
        Smeltry::OnlineService::Initialize().OnComplete([&](const auto&) { online = true; });
        // Sign-in finishes through a callback, so the wait is needed before tests use the service.
        // Its limit turns a sign-in that never completes into a failure instead of a hang.
        ASSERT_TRUE(RunUntil([&] { return online; }, 10));
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Save::SaveGameData::ResetInstance();
        Core::CoreScene::Reset();
        Platform::PlatformUtility::Reset();
        // Removed last, because the engine's persistent data path lies inside this directory.
        folder.reset();
    }
    // Changes the session data of the current save, so it can be called only after SetUp has
    // created one.
    static void SetArcadeMode(bool arcade) {
        Save::SaveGameData::Instance()->CurrentSessionData().ArcadeModeSessionData()->SetIsArcadeMode(arcade);
    }

    std::unique_ptr<Smeltry::Testing::TemporaryDirectory> folder;
};

}  // namespace Grimhollow::Hub::Leaderboards::Testing
