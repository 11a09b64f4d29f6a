#pragma once

#include <functional>

#include "engine/object/ref.h"
#include "mission/session/end_session_service.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

// The clean-up that destroys a session once the next scene change has left it, if it still can.
inline std::function<void()> DestroySessionOnCleanup(Smeltry::Ref<EndSessionService> service) {
    return [service] {
        if (EndSessionService* s = service.Get()) s->RequestDestroySession();
    };
}

// Ends the session unless it already has: a second leave request, or one after the mission has
// ended, is not an error the player should pay for.
inline bool TryEndSession(EndSessionService* service) {
    if (service == nullptr || service->HasSessionEnded()) return false;
    service->RequestEndSession();
    return true;
}

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
