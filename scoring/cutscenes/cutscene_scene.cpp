/*
 * Counts the request and completes at once, using neither the id nor the handler.
 */
#include "scoring/cutscenes/cutscene_scene.h"

namespace Grimhollow::Cutscenes {

Smeltry::Task<> CutsceneScene::LoadAsync(Config::CutsceneId, std::function<void()>) {
    ++loadRequests;
    co_return;
}

}  // namespace Grimhollow::Cutscenes
