#pragma once

#include "core/config/perk_type.h"
#include "core/save/i_loadout.h"
#include "foundation/di/dependency_container.h"
#include "mission/flow/end_mission_service.h"
#include "mission/session/loadout_service.h"

namespace Grimhollow::Gameplay::Services {

// Looked up rather than injected: the end of a mission belongs to the level that builds the session.
inline EndMissionService* LookUpEndMissionService(const Sockwell::DependencyContainer* container) {
    return container != nullptr ? container->GetDependency<EndMissionService>() : nullptr;
}

}  // namespace Grimhollow::Gameplay::Services
