#include "hub/achievements/mission_achievement_icons.h"

namespace Grimhollow::Hub {

void MissionAchievementIcons::Describe(Smeltry::TypeBuilder<MissionAchievementIcons>& /*t*/) {}

}  // namespace Grimhollow::Hub
