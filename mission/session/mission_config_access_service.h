#pragma once

#include "core/config/mission_config.h"
#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"

namespace Grimhollow::Gameplay {

// The mission being played, for the services and node actions that read its configuration.
class MissionConfigAccessService final : public Smeltry::Object {
    SMELTRY_TYPE(MissionConfigAccessService, Smeltry::Object)

  public:
    explicit MissionConfigAccessService(Config::MissionConfig* missionConfig)
        : missionConfig(missionConfig) {}

    Config::MissionConfig* MissionConfig() const { return missionConfig.Get(); }

  private:
    Smeltry::Ref<Config::MissionConfig> missionConfig;
};

}  // namespace Grimhollow::Gameplay
