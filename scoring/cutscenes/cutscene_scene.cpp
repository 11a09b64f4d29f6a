#include "scoring/cutscenes/cutscene_scene.h"

#include <utility>

#include "core/loading/blackscreen.h"
#include "core/loading/scene_loader.h"
#include "core/save/save_game_data.h"

namespace Grimhollow::Cutscenes {

Smeltry::SharedTask<> CutsceneScene::LoadAsync(Config::CutsceneId cutsceneId,
                                               std::function<void()> cleanupHandler) {
    lastRequested = cutsceneId;
    // Until the cutscene scenes come, the change leaves the current scene behind the black screen.
    return Core::Loading::SceneLoader::UnloadCurrentScene(Core::Loading::Blackscreen::Instance(),
                                                          [cleanupHandler = std::move(cleanupHandler)] {
                                                              if (cleanupHandler) cleanupHandler();
                                                              Save::SaveGameData::Instance()->Save();
                                                          });
}

}  // namespace Grimhollow::Cutscenes
