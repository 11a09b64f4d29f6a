#pragma once

#include <functional>

#include "engine/object/ref.h"
#include "mission/flow/end_mission_service.h"
#include "mission/session/end_session_service.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

// The clean-up that destroys a session once the next scene change has left it, if it still can.
inline std::function<void()> DestroySessionOnCleanup(Smeltry::Ref<EndSessionService> service) {
    return [service] {
        if (EndSessionService* s = service.Get()) s->RequestDestroySession();
    };
}

// Whether a way out of a scene may still go ahead: not once its session has ended, nor in a mission
// whose end has been decided (the player's death still fading out), whose own way out would
// otherwise find the session gone and lose the run.
inline bool MayLeave(const EndSessionService* service, const EndMissionService* missionEnd = nullptr) {
    if (service == nullptr || service->HasSessionEnded()) return false;
    return missionEnd == nullptr || !missionEnd->HasMissionEnded();
}

// Ends the session unless it may no longer be left (above): a second leave request, or one after
// the mission has ended, is not an error the player should pay for.
inline bool TryEndSession(EndSessionService* service, const EndMissionService* missionEnd = nullptr) {
    if (!MayLeave(service, missionEnd)) return false;
    service->RequestEndSession();
    return true;
}

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
