#pragma once

namespace Grimhollow::LevelSummary {

class MissionSummaryInfo {};

}  // namespace Grimhollow::LevelSummary
