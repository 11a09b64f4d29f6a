#pragma once

#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Config {
class MissionConfig;
}

namespace Grimhollow::Hub {

// One row of a mission's task panel. Stands in for the hub's: it shows nothing yet.
class MissionTaskIndicator : public Smeltry::Cogwork {
    SMELTRY_TYPE(MissionTaskIndicator, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<MissionTaskIndicator>&) {}

    void Init(const Config::MissionConfig* missionConfig) { (void)missionConfig; }
};

}  // namespace Grimhollow::Hub
