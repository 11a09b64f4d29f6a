#pragma once

#include "core/config/mission_config.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Hub {

// One of a mission's tasks on a board, the one at this indicator's own index.
class MissionTaskIndicator : public Smeltry::Cogwork {
    SMELTRY_TYPE(MissionTaskIndicator, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<MissionTaskIndicator>& t) {
        t.Field("taskIndex", &MissionTaskIndicator::taskIndex);
    }

    // With no mission it leaves the indicator as it is.
    void Init(Config::MissionConfig* missionConfig) {
        if (missionConfig == nullptr) return;
        shownMission = missionConfig;
    }
    Config::MissionConfig* ShownMission() const { return shownMission.Get(); }

    int taskIndex = 0;

  private:
    Smeltry::Ref<Config::MissionConfig> shownMission;
};

}  // namespace Grimhollow::Hub
