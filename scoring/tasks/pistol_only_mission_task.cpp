/*
 * Registers the task's fields, creates its tracker and builds its menu texts. The name is not
 * stored: it is put together from the display name that the content library gives for gunId, so
 * changing the id changes the title too.
 */
#include "scoring/tasks/pistol_only_mission_task.h"

#include "core/config/content_library.h"
#include "core/config/gun_info.h"
#include "core/startup/core_scene.h"
#include "engine/reflect/type_registry.h"
#include "foundation/game_utils/localization_utils.h"

namespace Grimhollow::Gameplay::MissionTasks {

void PistolOnlyMissionTask::Describe(Smeltry::TypeBuilder<PistolOnlyMissionTask>& t) {
    t.Field("description", &PistolOnlyMissionTask::description);
    t.Field("gunId", &PistolOnlyMissionTask::gunId);
}

std::unique_ptr<IMissionTaskTracker> PistolOnlyMissionTask::CreateTracker() const {
    return std::make_unique<Tracker>(this);
}

std::string PistolOnlyMissionTask::GetName() const {
    const Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    // The library pointer can be null, and the gun lookup must then be skipped.
    const std::string gunName =
        library != nullptr ? library->GunLibrary().GetGunInfo(gunId).DisplayName() : "";
    // The joined text is what gets translated, so the lookup is per gun name and not for the word
    // "Only" alone.
    return Translate(gunName + " Only");
}

std::string PistolOnlyMissionTask::GetDescription() const {
    return Translate(description);
}

}  // namespace Grimhollow::Gameplay::MissionTasks
