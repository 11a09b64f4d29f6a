/*
 * Keeps two callbacks and uses their emptiness as the state: an end callback still held means the
 * session has not ended, and a destroy callback still held means it has not been destroyed.
 */
#include "mission/session/end_session_service.h"

#include <utility>

#include "engine/object/exceptions.h"

namespace Grimhollow::Gameplay {

EndSessionService::EndSessionService(Smeltry::Action endSession, Smeltry::Action destroySession)
    : endSessionFunction(std::move(endSession)), destroySessionFunction(std::move(destroySession)) {
    if (!endSessionFunction) throw Smeltry::ArgumentNullException("endSessionFunction");
    if (!destroySessionFunction) throw Smeltry::ArgumentNullException("destroySessionFunction");
}

void EndSessionService::RequestEndSession() {
    if (!endSessionFunction) throw Smeltry::InvalidOperationException(kAlreadyEndedMessage);
    endSessionFunction();
    // Cleared only after the call returns, so an end handler that throws leaves the step open to
    // be requested again.
    endSessionFunction = nullptr;
}

void EndSessionService::RequestDestroySession() {
    if (endSessionFunction) throw Smeltry::InvalidOperationException(kNotEndedMessage);
    if (!destroySessionFunction) throw Smeltry::InvalidOperationException(kAlreadyDestroyedMessage);
    destroySessionFunction();
    destroySessionFunction = nullptr;
}

}  // namespace Grimhollow::Gameplay
