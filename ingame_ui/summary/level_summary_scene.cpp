#include "ingame_ui/summary/level_summary_scene.h"

#include <utility>

#include "core/config/content_library.h"
#include "core/loading/blackscreen.h"
#include "core/loading/scene_loader.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/object/exceptions.h"

namespace Grimhollow::Gameplay::UI {

Smeltry::SharedTask<> LevelSummaryScene::LoadAsync(std::function<void()> cleanupHandler) {
    const Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    if (library == nullptr) throw Smeltry::InvalidOperationException("The content library is not loaded");
    Core::Loading::SceneLoader loader;
    loader.LoadingScreen = Core::Loading::Blackscreen::Instance();
    loader.SceneCleanupHandler = std::move(cleanupHandler);
    return loader.Load(Smeltry::Ref<Tarsk::SceneMagic::SceneConfig>(
        Save::SaveGameData::Instance()->IsArcadeMode() ? library->ArcadeLevelSummarySceneConfig()
                                                       : library->LevelSummarySceneConfig()));
}

}  // namespace Grimhollow::Gameplay::UI
