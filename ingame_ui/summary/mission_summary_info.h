#pragma once

#include "mission/flow/end_mission_reason.h"

namespace Grimhollow::Gameplay::UI {

// The result of one run, as the end of a mission hands it to its listeners.
class MissionSummaryInfo {
  public:
    float thisRunTime = 0.0f;
    float thisRunUnscaledTime = 0.0f;
    EndMissionReason endMissionReason = EndMissionReason::Completed;
    int collectedLoot = 0;
    float previousBestTime = 0.0f;
    float targetTime = 0.0f;
    bool HasPreviousRecord() const { return previousBestTime > 0.0f; }
};

}  // namespace Grimhollow::Gameplay::UI
