#pragma once

#include "engine/event/event.h"
#include "engine/object/type_macro.h"
#include "engine/object/object.h"
#include "ingame_ui/summary/mission_summary_info.h"
#include "mission/flow/end_mission_reason.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Gameplay {

// Ends the mission with a reason; for now it only tells its listeners, with the run's summary.
class EndMissionService final : public Smeltry::Object {
    SMELTRY_TYPE(EndMissionService, Smeltry::Object)

  public:
    static void Describe(Smeltry::TypeBuilder<EndMissionService>&) {}

    void EndMission(EndMissionReason reason) {
        UI::MissionSummaryInfo summary;
        summary.endMissionReason = reason;
        OnMissionEnded.Invoke(summary);
    }

    Smeltry::Event<UI::MissionSummaryInfo&> OnMissionEnded;
};

}  // namespace Grimhollow::Gameplay
