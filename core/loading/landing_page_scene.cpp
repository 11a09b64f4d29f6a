/*
 * Sets up the scene changes that lead to the landing page and to the hub. LoadAsync and
 * LoadAsRecovery hand the lazy Run to the scene loader's host flow; Run fills a SceneLoader with
 * the black screen and its handlers, picks the scene set from the content library and awaits the
 * change. What follows that await runs with the new scene already shown.
 */
#include "core/loading/landing_page_scene.h"

#include <utility>

#include "core/cameras/headset_camera.h"
#include "core/config/content_library.h"
#include "core/loading/blackscreen.h"
#include "core/loading/scene_loader.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/app/application.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/debug.h"
#include "engine/object/exceptions.h"
#include "engine/scene/object_queries.h"
#include "hub/hub_entry_point.h"

namespace Grimhollow::Core::Loading {
namespace {

using Tarsk::SceneMagic::SceneConfig;

// Throws inside Run before the loader has begun its change, so the error reaches the awaiting
// caller without a log entry or a fall-back.
Config::ContentLibrary& RequireLibrary() {
    Config::ContentLibrary* library = CoreScene::ContentLibrary();
    if (library == nullptr) throw Smeltry::InvalidOperationException("The content library is not loaded");
    return *library;
}

// May return null; LoadAsRecovery checks for that beforehand, while the normal path lets the
// loader reject it.
SceneConfig* LandingPageSet(const Config::ContentLibrary& library) {
    return Save::SaveGameData::Instance()->IsArcadeMode() ? library.ArcadeLandingPageSceneConfig()
                                                          : library.LandingPageSceneConfig();
}

}  // namespace

Smeltry::SharedTask<> LandingPageScene::LoadAsync(std::function<void()> cleanupHandler) {
    return SceneLoader::StartChange(Run(std::move(cleanupHandler), false));
}

void LandingPageScene::LoadAsRecovery() {
    Config::ContentLibrary* library = CoreScene::ContentLibrary();
    if (library == nullptr || LandingPageSet(*library) == nullptr) {
        Smeltry::Debug::LogError("There is no landing page to return to; quitting");
        Smeltry::Application::Quit();
        return;
    }
    // Nobody awaits the fall-back: a failure of its own is logged and quits the game.
    (void)SceneLoader::StartChange(Run({}, true));
}

Smeltry::Task<> LandingPageScene::Run(std::function<void()> cleanupHandler, bool recovery) {
    SceneLoader loader;
    loader.LoadingScreen = Blackscreen::Instance();
    // Checked again when the handler runs, after the old scenes have been unloaded; a camera that
    // is gone by then is skipped.
    const Smeltry::Ref<Cameras::HeadsetCamera> camera(Cameras::HeadsetCamera::Instance());
    loader.SceneInitializationHandler = [camera] {
        if (Cameras::HeadsetCamera* c = camera.Get()) c->RepositionCamera();
    };
    loader.SceneCleanupHandler = [cleanupHandler] {
        if (cleanupHandler) cleanupHandler();
    };
    loader.isRecovery = recovery;
    const Smeltry::Ref<SceneConfig> set(LandingPageSet(RequireLibrary()));
    co_await loader.Change(set);
}

Smeltry::SharedTask<> HubScene::LoadAsync(std::function<void()> cleanupHandler) {
    return SceneLoader::StartChange(Run(std::move(cleanupHandler)));
}

Smeltry::Task<> HubScene::Run(std::function<void()> cleanupHandler) {
    SceneLoader loader;
    loader.LoadingScreen = Blackscreen::Instance();
    // The caller's handler goes first, so whatever it changes in the save data is part of what
    // Save writes.
    loader.SceneCleanupHandler = [cleanupHandler] {
        if (cleanupHandler) cleanupHandler();
        Save::SaveGameData::Instance()->Save();
    };
    loader.SceneInitializationHandlerAsync = &HubScene::Initialize;
    const Smeltry::Ref<SceneConfig> set(RequireLibrary().HubSceneConfig());
    co_await loader.Change(set);
    // Reached when the change succeeded; a failed one throws out of the await and leaves the state
    // alone.
    Smeltry::AudioEngine::SetState("GamePause", "OFF");
}

Smeltry::Task<> HubScene::Initialize() {
    const Smeltry::Ref<Hub::HubEntryPoint> entryPoint(Smeltry::FindObjectOfType<Hub::HubEntryPoint>());
    // Throwing here fails the change under way, which logs it and starts the fall-back.
    if (entryPoint.Get() == nullptr)
        throw Smeltry::InvalidOperationException("The hub scene has no HubEntryPoint");
    co_await entryPoint->InitializeSceneAsync();
}

}  // namespace Grimhollow::Core::Loading
