/*
 * Feeds the head shot task's goal into the shared event counter and builds its texts from the same
 * number.
 */
#include "scoring/tasks/headshots_mission_task.h"

#include "engine/reflect/type_registry.h"
#include "foundation/game_utils/localization_utils.h"
#include "scoring/tasks/event_count_tracker.h"

namespace Grimhollow::Gameplay::MissionTasks {

void HeadshotsMissionTask::Describe(Smeltry::TypeBuilder<HeadshotsMissionTask>& t) {
    t.Field("requiredHeadshots", &HeadshotsMissionTask::requiredHeadshots);
    t.Field("description", &HeadshotsMissionTask::description);
}

std::unique_ptr<IMissionTaskTracker> HeadshotsMissionTask::CreateTracker() const {
    // A Headshot event without a number adds one, so a goal of 2 takes two such events; events of
    // other kinds leave the count alone.
    return std::make_unique<EventCountTracker>(this, MissionTaskEvent::Headshot, requiredHeadshots);
}

std::string HeadshotsMissionTask::GetName() const {
    // A goal of 25 reads "25 Headshot Kills" in English, with only the number coloured.
    return ColorKeyInfo(std::to_string(requiredHeadshots)) + " " +
           Grimhollow::Utils::LocalizationUtils::GetTranslation(HEADSHOT_KILLS_LOCALIZATION_ID, false);
}

std::string HeadshotsMissionTask::GetDescription() const {
    return Translate(description);
}

}  // namespace Grimhollow::Gameplay::MissionTasks
