#pragma once

#include "engine/event/event.h"
#include "engine/reflect/type_macro.h"
#include "engine/runtime/object.h"
#include "ingame_ui/summary/mission_summary_info.h"

namespace Grimhollow::Gameplay {

class EndMissionService : public Smeltry::Object {
    SMELTRY_TYPE(EndMissionService, Smeltry::Object)

  public:
    Smeltry::Event<LevelSummary::MissionSummaryInfo&> OnMissionEnded;
};

}  // namespace Grimhollow::Gameplay
