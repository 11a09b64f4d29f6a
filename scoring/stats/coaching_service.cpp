/*
 * Joins a coach to its session: the derived class subscribes to what it needs, then the mission's
 * end is routed to its HandleMissionEnded, until the dependencies go.
 */
#include "scoring/stats/coaching_service.h"

#include "core/save/mission_summary_info.h"
#include "engine/reflect/type_registry.h"
#include "mission/flow/end_mission_service.h"
#include "scoring/stats/coaching_rules.h"

namespace Grimhollow::Gameplay::Services {

void CoachingService::Describe(Smeltry::TypeBuilder<CoachingService>& t) {
    t.Inject("dependencyContainer", &CoachingService::dependencyContainer);
}

void CoachingService::HandleDependencyInjectionComplete() {
    if (!IsCoaching()) return;
    // Runs before the mission end is subscribed, so StopJudging called from inside it would find
    // nothing to clear.
    ListenToSession(sessionSubscriptions);
    if (EndMissionService* end = LookUpEndMissionService(dependencyContainer.Get()))
        missionEndSubscriptions.Add(
            end->OnMissionEnded.Subscribe(this, &CoachingService::HandleMissionEnded));
}

void CoachingService::HandleDependenciesDestroyed() {
    sessionSubscriptions.Clear();
    missionEndSubscriptions.Clear();
}

}  // namespace Grimhollow::Gameplay::Services
