/*
 * Carries out the change into the level summary scene. LoadAsync hands the Run coroutine to the
 * scene loader; Run chooses the normal or the arcade scene from the save data, fills in a loader
 * and awaits the change. InitializeAsync is passed to that loader as the step that prepares the
 * new scene. Run and InitializeAsync each read the arcade flag from the save data, so it has to
 * hold the same value throughout the change.
 */
#include "ingame_ui/summary/level_summary_scene.h"

#include <utility>

#include "arcade/arcade_mode_level_summary_entry_point.h"
#include "core/cameras/headset_camera.h"
#include "core/config/content_library.h"
#include "core/loading/blackscreen.h"
#include "core/loading/scene_loader.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/exceptions.h"
#include "engine/scene/object_queries.h"

namespace Grimhollow::LevelSummary {

using Core::Loading::SceneLoader;
using Tarsk::SceneMagic::SceneConfig;

Smeltry::SharedTask<> LevelSummaryScene::LoadAsync(std::function<void()> cleanupHandler) {
    return SceneLoader::StartChange(Run(std::move(cleanupHandler)));
}

Smeltry::Task<> LevelSummaryScene::Run(std::function<void()> cleanupHandler) {
    const Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    // Checked ahead of the audio state and the loader, so a missing library ends the change before
    // this coroutine has altered anything.
    if (library == nullptr) throw Smeltry::InvalidOperationException("The content library is not loaded");
    Smeltry::AudioEngine::SetState("ScoreScreen", "SCORE_SCREEN_ENTER");
    SceneLoader loader;
    loader.LoadingScreen = Core::Loading::Blackscreen::Instance();
    loader.SceneInitializationHandlerAsync = &LevelSummaryScene::InitializeAsync;
    loader.SceneCleanupHandler = std::move(cleanupHandler);
    const Smeltry::Ref<SceneConfig> set(Save::SaveGameData::Instance()->IsArcadeMode()
                                            ? library->ArcadeLevelSummarySceneConfig()
                                            : library->LevelSummarySceneConfig());
    // The loader sits in this coroutine's frame and so outlives the wait; the pause state below is
    // switched off after the change has finished.
    co_await loader.Change(set);
    Smeltry::AudioEngine::SetState("GamePause", "OFF");
}

Smeltry::Task<> LevelSummaryScene::InitializeAsync() {
    if (Core::Cameras::HeadsetCamera* camera = Core::Cameras::HeadsetCamera::Instance())
        camera->RepositionCamera();
    if (!Save::SaveGameData::Instance()->IsArcadeMode()) co_return;
    // The loader waits for the arcade scene's session before it lifts the black screen, so the
    // decisions that start once the screen is gone always find it.
    if (auto* entryPoint = Smeltry::FindObjectOfType<Arcade::ArcadeModeLevelSummaryEntryPoint>())
        co_await entryPoint->InitializeSceneAsync();
}

}  // namespace Grimhollow::LevelSummary
