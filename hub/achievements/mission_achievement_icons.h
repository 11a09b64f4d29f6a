#pragma once

#include "core/config/mission_config.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Hub {

// The achievement ticks of the mission a tile shows.
class MissionAchievementIcons : public Smeltry::Cogwork {
    SMELTRY_TYPE(MissionAchievementIcons, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<MissionAchievementIcons>& t);

    void Init(Config::MissionConfig* missionConfig) { shownMission = missionConfig; }
    Config::MissionConfig* ShownMission() const { return shownMission.Get(); }

  private:
    Smeltry::Ref<Config::MissionConfig> shownMission;
};

}  // namespace Grimhollow::Hub
