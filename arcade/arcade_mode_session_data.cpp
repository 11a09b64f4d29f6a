#include "arcade/arcade_mission_summary_info.h"
#include "core/config/content_library.h"
#include "core/save/current_session_data.h"
#include "core/startup/core_scene.h"

namespace Grimhollow::Save {

void ArcadeModeSessionData::Init() {
    optionsData.Init();
    const Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    if (library == nullptr) return;
    inventory.AddCollectedLoot(library->ArcadeModeStartingTP());
    medPacks = library->ArcadeModeStartingMedPacks();
    remainingTime = static_cast<float>(library->ArcadeModeStartingTime());
}

}  // namespace Grimhollow::Save
