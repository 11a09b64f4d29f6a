#pragma once

#include "core/save/current_session_data.h"

namespace Grimhollow::Gameplay::UI {
using MissionSummaryInfo = Save::MissionSummaryInfo;
}
