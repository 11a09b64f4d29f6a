/*
 * Changes the game into a cutscene scene. LoadAsync looks up the scene set for the requested
 * cutscene and gives a loader the blackscreen, a clean-up step and Initialize as its hooks.
 * Initialize finds the scene's entry point and hands over to it. The audio state is switched after
 * the load has completed.
 */
#include "story/cutscenes/cutscene_scene.h"

#include <utility>

#include "core/loading/blackscreen.h"
#include "core/loading/scene_loader.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/debug.h"
#include "engine/object/exceptions.h"
#include "engine/scene/object_queries.h"
#include "story/cutscenes/cutscene_entry_point.h"

namespace Grimhollow::Cutscene {

Smeltry::Task<> CutsceneScene::LoadAsync(Config::CutsceneId cutsceneId,
                                         std::function<void()> cleanupHandler) {
    // Recorded before the library check, so a request that ends in the exception below still
    // counts.
    lastRequested = cutsceneId;
    ++loadRequests;
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    if (library == nullptr) throw Smeltry::InvalidOperationException("The content library is not loaded");
    Core::Loading::SceneLoader loader;
    loader.LoadingScreen = Core::Loading::Blackscreen::Instance();
    // The caller may pass an empty handler, and calling an empty std::function throws, hence the
    // test inside.
    loader.SceneCleanupHandler = [cleanupHandler = std::move(cleanupHandler)] {
        if (cleanupHandler) cleanupHandler();
        Save::SaveGameData::Instance()->Save();
    };
    loader.SceneInitializationHandler = &CutsceneScene::Initialize;
    const Smeltry::Ref<Tarsk::SceneMagic::SceneConfig> set(
        library->CutsceneLibrary().GetCutsceneSceneConfig(cutsceneId));
    co_await loader.Load(set);
    // Not reached when the load throws, so the audio state then stays as it was.
    Smeltry::AudioEngine::SetState("GamePause", "OFF");
}

void CutsceneScene::Initialize() {
    CutsceneEntryPoint* entryPoint = Smeltry::FindObjectOfType<CutsceneEntryPoint>();
    // A scene set still being authored plays nothing, but the change itself goes through.
    if (entryPoint == nullptr) {
        Smeltry::Debug::LogWarning(kNoEntryPointMessage);
        return;
    }
    entryPoint->InitializeScene();
}

}  // namespace Grimhollow::Cutscene
